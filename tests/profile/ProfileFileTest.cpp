/*
 * Pins the profile file format byte by byte, from the name on disk to the settings a loaded
 * profile hands to the game. The first tests need no running game: they check the name coding, the
 * size and checksum wrapper and the block records on memory streams. The fixture tests then write
 * hand-built bytes to Bob's file, load them into a profile of their own and look at its fields, or
 * save one and compare the file. They share the settings store and the block behind
 * ProfileBlock(), so each sets the values it relies on first. The display tests go one step
 * further and apply a loaded profile to a live graphics device.
 */
#include "app/Win32Application.h"
#include "graphics/DirectXGraphics.h"
#include "graphics/GraphicsDevice.h"
#include "profile/ProfileFixture.h"
#include "profile/SaveBlockRegistry.h"
#include "support/LogCapture.h"
#include "support/ByteStreams.h"

#include <algorithm>
#include <filesystem>
#include <limits>

namespace fs = std::filesystem;

namespace {

// Each UTF-8 byte is written as a signed number with nothing between: C3 is 195, and 195 - 256
// gives -61. The way back still works because plain characters run from 32 to 127: a number
// starting with 1 has three digits, any other has two, so 6611198 can only be 66, 111, 98.
TEST(ProfileFileName, IsTheSignedUtf8BytesInDecimal)
{
    const std::pair<WideString, std::string> cases[] = {
        {u"Bob", "6611198.profile"},
        {u"\u00e9", "-61-87.profile"},       // UTF-8 C3 A9
        {u"A b", "653298.profile"},
        {u"\u042F", "-48-81.profile"},      // Cyrillic: D0 AF
        {u"\u1F00", "-31-68-128.profile"},  // Greek Extended: E1 BC 80
        {u"{", "123.profile"},
    };
    for (const auto& [name, file] : cases) {
        EXPECT_EQ(ProfileFileName(name, true), file);
        // The 8 is the length of ".profile"; the reverse function takes the name without it.
        EXPECT_EQ(ProfileFileName(name, false), file.substr(0, file.size() - 8));
        EXPECT_EQ(NameFromProfileFileName(file.substr(0, file.size() - 8)), name);
    }
    // None of these can come from a real name: 5 is below 32, a byte is never written as -0 or
    // with a leading zero, and 66- ends in a sign without digits.
    for (const char* notAName : {"", "5", "abc", "-0", "0656", "66-"})
        EXPECT_FALSE(NameFromProfileFileName(notAName)) << notAName;
}

// A, \v and \a are 65, 11 and 7, while A and u are 65 and 117, so both names come out as 65117 and
// would share one file. Such names must be refused before they reach the disk.
TEST(ProfileFileName, IsOwnedOnlyByNamesWithoutControlCharacters)
{
    // Control characters are written as numbers below 32, which run into their neighbours.
    EXPECT_EQ(ProfileFileName(u"A\v\a", false), ProfileFileName(u"Au", false));
    // The explicit length 3 keeps the zero character inside the name; without it the string would
    // end at "a", which is an acceptable name.
    for (const WideString& name : {WideString(u"A\v\a"), WideString(u"\t"), WideString(u"a\0b", 3), WideString()})
        EXPECT_FALSE(HasOwnProfileFileName(name));
    for (const WideString& name : {WideString(u"Au"), WideString(u"A b"), WideString(u"\u5C9B")})
        EXPECT_TRUE(HasOwnProfileFileName(name));
}

// The wrapper is 8 bytes, payload size and checksum, in front of the payload, so the good file
// here has 8 + 13 = 21 bytes.
TEST(ProfileWrapper, RoundTripsAndRefusesShortDamagedOrOverlongFiles)
{
    cMemoryStream payload;
    payload.Write("payload bytes", 13);
    cMemoryStream file;
    ASSERT_TRUE(WriteWrappedPayload(payload, file));
    const std::string good(reinterpret_cast<const char*>(file.Data()), file.Size());
    EXPECT_EQ(good, cBytes().Text("payload bytes").Wrapped());

    // Writing leaves the stream at its end, hence the seek back to 0. The content is taken from
    // the output's position onwards, so the comparison below also requires the reader to leave
    // that position on the first payload byte.
    auto read = [](const std::string& bytes, std::string* out = nullptr) {
        cMemoryStream input;
        input.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
        input.Seek(0, STREAM_SEEK_BEGIN);
        cMemoryStream output;
        const bool ok = ReadWrappedPayload(input, output);
        if (ok && out)
            *out = std::string(reinterpret_cast<const char*>(output.Data()) + output.Position(),
                               output.Size() - output.Position());
        return ok;
    };
    std::string content;
    ASSERT_TRUE(read(good + "trailing bytes are ignored", &content));
    EXPECT_EQ(content, "payload bytes");

    std::string badChecksum = good;
    // Index 10 is the third payload byte, after the 8 of the header: the stored checksum stays as
    // it was and the data no longer matches it.
    badChecksum[10] ^= 1;
    EXPECT_FALSE(read(badChecksum));
    // One byte short, the header still promises 13 payload bytes where 12 are left.
    EXPECT_FALSE(read(good.substr(0, good.size() - 1)));
    for (size_t size = 0; size <= 7; ++size)
        EXPECT_FALSE(read(good.substr(0, size))) << size;
    // An empty payload is 8 bytes and readable; a huge length allocates nothing.
    EXPECT_TRUE(read(cBytes().Wrapped()));
    EXPECT_FALSE(read(cBytes().U32(0xFFFFFFFFu).U32(1).Text("abc").Raw()));
}

// The block data is a count followed by id, size and bytes for each record. Two blocks ask for id
// 3 and the first keeps it; the one registered as global is neither written nor reset along with
// Bob's blocks.
TEST(SaveBlockRegistry, FirstRegistrationWinsUnknownIdsSkipUnreadBlocksReset)
{
    cSaveBlockRegistry registry;
    cTestBlock first, second, third, global;
    registry.Register(3, &first, false, true);
    registry.Register(3, &second, false, true);
    registry.Register(9, &third, false, true);
    registry.Register(1, &global, true, false);
    first.m_value = 0x1111;
    third.m_value = 0x3333;

    cMemoryStream written;
    registry.WriteBlocks(u"Bob", written);
    const std::string expected = cBytes().U32(2).U32(3).U32(4).U32(0x1111).U32(9).U32(4).U32(0x3333).Raw();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(written.Data()), written.Size()), expected);

    // An unknown id between known ones is skipped; block 9 has no record and is reset.
    const std::string records = cBytes().U32(2).U32(42).U32(3).Text("xyz").U32(3).U32(4).U32(0x2222).Raw();
    cMemoryStream input;
    input.Write(records.data(), static_cast<uint32_t>(records.size()));
    input.Seek(0, STREAM_SEEK_BEGIN);
    registry.ReadBlocks(u"Bob", input, 102);
    EXPECT_EQ(first.m_value, 0x2222u);
    // The sum is zero when the losing block was neither filled nor reset, so it is not in the
    // registry at all.
    EXPECT_EQ(second.m_resets + second.m_value, 0u);
    EXPECT_EQ(third.m_value, 0xDEADu);
    EXPECT_EQ(global.m_resets, 0);

    // Counts and sizes beyond the bytes left end the reading; what was not read is reset.
    for (const std::string& cut : {cBytes().U32(1000000).Raw(), cBytes().U32(1).U32(3).U32(0x7FFFFFFF).Raw()}) {
        // Cleared for each input, so that the count of 1 belongs to this reading alone. The first
        // input promises a million records and has none; the second has one record whose size runs
        // far past the end.
        first.m_resets = 0;
        cMemoryStream damaged;
        damaged.Write(cut.data(), static_cast<uint32_t>(cut.size()));
        damaged.Seek(0, STREAM_SEEK_BEGIN);
        registry.ReadBlocks(u"Bob", damaged, 102);
        EXPECT_EQ(first.m_resets, 1);
    }
    registry.ResetBlocks(u"");
    // The global block was left alone by all the readings above; this direct reset is what reaches
    // it.
    EXPECT_EQ(global.m_resets, 1);
}

class ProfileFileTest : public cProfileFixture
{
protected:
    void SetUp() override
    {
        cProfileFixture::SetUp();
        Start();
        // Assigned after Start() so that nothing the start did to the block counts in a test.
        // Assigning in place also keeps the block's address, which is what a registry holds.
        ProfileBlock() = cTestBlock();
    }
    // Loads a profile named Bob from the bytes.
    std::unique_ptr<cTestProfile> LoadBob(const std::string& bytes)
    {
        WriteBytes(FileOf(u"Bob"), bytes);
        // This profile is separate from any the manager holds. Load() reports nothing here, so
        // callers ask IsLoaded() whether the bytes were accepted.
        auto profile = std::make_unique<cTestProfile>();
        profile->SetName(u"Bob");
        profile->Load();
        return profile;
    }
};

TEST_F(ProfileFileTest, PayloadVersionsReadTheirOwnFields)
{
    // Version 101 adds the hardware cursor and window bytes, and 102 adds the block records.
    // Reading a field too many or too few would shift the game data behind it, which the
    // m_dataIntact and m_generation checks would show.
    struct Case
    {
        int32_t version;
        std::string settingsAndBlocks;
        bool hardwareCursor;
        bool windowMode;
        uint32_t blockValue;
        int blockResets;
    };
    const cBytes settings = cBytes().F32(0.25f).F32(0.5f).U8(1);
    // In the 101 case the window byte is 2: any value but zero counts as true. The first 102 case
    // puts an unknown record, id 99 with one byte, before the known one, which must still get its
    // 77. The last has no records, so the block is reset to 0xDEAD; before 102 the block is not
    // touched at all.
    const Case cases[] = {
        // Version 100 stops after the system cursor; the later bytes are game data.
        {100, settings.Raw(), false, false, 0, 0},
        {101, cBytes(settings).U8(1).U8(2).Raw(), true, true, 0, 0},
        {102, cBytes(settings).U8(0).U8(1).U32(2).U32(99).U32(1).U8(5).U32(kProfileBlockId).U32(4).U32(77).Raw(),
         false, true, 77, 0},
        {102, cBytes(settings).U8(1).U8(0).U32(0).Raw(), true, false, 0xDEAD, 1},
    };
    for (const Case& c : cases) {
        ProfileBlock() = cTestBlock();
        auto profile = LoadBob(cBytes().U32(c.version).U32(5).Text(c.settingsAndBlocks).GameData(9, 20).Wrapped());
        SCOPED_TRACE(c.version);
        EXPECT_TRUE(profile->IsLoaded());
        EXPECT_FLOAT_EQ(profile->GetSoundVolume(), 0.25f);
        EXPECT_FLOAT_EQ(profile->GetMusicVolume(), 0.5f);
        EXPECT_TRUE(profile->GetSystemCursor());
        EXPECT_EQ(profile->GetHardwareCursor(), c.hardwareCursor);
        EXPECT_EQ(profile->GetWindowMode(), c.windowMode);
        EXPECT_EQ(ProfileBlock().m_value, c.blockValue);
        EXPECT_EQ(ProfileBlock().m_resets, c.blockResets);
        EXPECT_EQ(profile->m_loadedVersion, 5);
        EXPECT_TRUE(profile->m_dataIntact);
        EXPECT_EQ(profile->m_generation, 9u);
    }
}

// The settings are put in the store and not in the profile, so the expected bytes match only if
// Save() fetches them from there.
TEST_F(ProfileFileTest, SaveTakesTheSettingsFromTheStoreAndReadsBack)
{
    cConfig* config = cConfig::Instance();
    config->SetValue("sound_volume", "0.3");
    config->SetValue("music_volume", "0.6");
    config->SetValue("system_cursor", "true");
    config->SetValue("hardware_cursor", "false");
    config->SetValue("video.window", "true");
    cTestProfile saved;
    saved.SetName(u"Bob");
    saved.m_generation = 4;
    ProfileBlock().m_value = 1234;
    ASSERT_TRUE(saved.Save());
    // The data goes through this temporary file, which must be gone once the save has succeeded.
    EXPECT_FALSE(fs::exists(Folder() + "/temp_file"));

    const std::string expected = cBytes()
                                     .U32(102).U32(1).F32(0.3f).F32(0.6f).U8(1).U8(0).U8(1)
                                     .U32(1).U32(kProfileBlockId).U32(4).U32(1234)
                                     .GameData(4, 16).Wrapped();
    EXPECT_EQ(ReadBytes(FileOf(u"Bob")), expected);

    auto loaded = LoadBob(expected);
    EXPECT_TRUE(loaded->m_dataIntact);
    EXPECT_FLOAT_EQ(loaded->GetSoundVolume(), 0.3f);
    EXPECT_TRUE(loaded->GetWindowMode());
}

TEST_F(ProfileFileTest, ReorderReversesEveryFourByteFieldAndNothingElse)
{
    const char* const settings[][2] = {{"sound_volume", "0.3"}, {"music_volume", "0.7"},
                                       {"system_cursor", "true"}, {"hardware_cursor", "false"},
                                       {"video.window", "false"}};
    for (const auto& setting : settings)
        cConfig::Instance()->SetValue(setting[0], setting[1]);
    cTestProfile profile;
    profile.SetName(u"Bob");
    // Four different bytes, so that a reversed field cannot look like an unreversed one.
    ProfileBlock().m_value = 0x01020304;
    {
        // The inner braces destroy the scope right after Save(), before the expected bytes are
        // built.
        cByteSwapScope swapped(true);
        ASSERT_TRUE(profile.Save());
    }
    const std::string plain = cBytes()
                                  .U32(102).U32(1).F32(0.3f).F32(0.7f).U8(1).U8(0).U8(0)
                                  .U32(1).U32(kProfileBlockId).U32(4).U32(0x01020304)
                                  .GameData(0, 16).Raw();
    std::string swapped = plain;
    // Versions, volumes, block count, id, size, the block's own field, then the game data's two.
    for (size_t at : {0, 4, 8, 12, 19, 23, 27, 31, 35, 39})
        std::reverse(swapped.begin() + at, swapped.begin() + at + 4);
    cBytes header;
    // The checksum covers the payload as it lies in the file, already swapped, so it has to be
    // computed after the reversals above.
    header.U32(static_cast<uint32_t>(swapped.size())).U32(Adler32(swapped.data(), swapped.size()));
    std::string expected = header.Raw();
    // Size and checksum are reversed separately; reversing all eight bytes at once would also
    // exchange the two fields.
    std::reverse(expected.begin(), expected.begin() + 4);
    std::reverse(expected.begin() + 4, expected.end());
    EXPECT_EQ(ReadBytes(FileOf(u"Bob")), expected + swapped);
}

TEST_F(ProfileFileTest, DamagedFileMarksTheProfileNotLoadedAndKeepsItsValues)
{
    const std::string good = cBytes().U32(102).U32(1).F32(0.1f).F32(0.1f).U8(1).U8(1).U8(1).U32(0)
                                 .GameData(3, 4).Wrapped();
    std::string badChecksum = good;
    badChecksum.back() ^= 0x40;
    // The 20-byte cut holds the header and 12 payload bytes, which include an intact sound volume
    // of 0.1. The profile must still say 0.7: a file that fails the check gives none of its
    // values, not even those before the damage.
    for (const std::string& bytes : {badChecksum, good.substr(0, 7), std::string(), good.substr(0, 20)}) {
        auto profile = LoadBob(bytes);
        EXPECT_FALSE(profile->IsLoaded()) << bytes.size();
        EXPECT_FLOAT_EQ(profile->GetSoundVolume(), 0.7f);
        EXPECT_FALSE(profile->GetSystemCursor());
        EXPECT_EQ(ReadBytes(FileOf(u"Bob")), bytes);
    }
    // A missing file is not a damaged one: a profile that was never saved counts as loaded.
    fs::remove(FileOf(u"Bob"));
    cTestProfile fresh;
    fresh.SetName(u"Bob");
    fresh.Load();
    EXPECT_TRUE(fresh.IsLoaded());
}

TEST_F(ProfileFileTest, VolumesFromTheFileAreClampedBeforeTheyReachTheStore)
{
    const float infinity = std::numeric_limits<float>::infinity();
    // NaN gets the default 0.7 and not a limit, since every ordering comparison with it is false
    // and a plain clamp could let it through. The expected values are text because the store holds
    // strings, here with six decimals.
    const std::pair<float, const char*> cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), "0.700000"}, {3e38f, "1.000000"}, {infinity, "1.000000"},
        {-infinity, "0.000000"}, {-0.25f, "0.000000"}, {0.25f, "0.250000"},
    };
    for (const auto& [stored, applied] : cases) {
        SCOPED_TRACE(applied);
        auto profile = LoadBob(cBytes().U32(102).U32(1).F32(stored).F32(stored).U8(0).U8(0).U8(0).U32(0)
                                   .GameData(3, 4).Wrapped());
        // An absurd volume does not make the file damaged; the profile still loads.
        ASSERT_TRUE(profile->IsLoaded());
        profile->ApplySettings(false);
        EXPECT_EQ(cConfig::Instance()->GetValue("sound_volume"), applied);
        EXPECT_EQ(cConfig::Instance()->GetValue("music_volume"), applied);
    }
}

TEST_F(ProfileFileTest, FailedWriteLeavesTheOldFile)
{
    cTestProfile profile;
    profile.SetName(u"Bob");
    ASSERT_TRUE(profile.Save());
    const std::string before = ReadBytes(FileOf(u"Bob"));
    fs::create_directory(Folder() + "/temp_file");
    // Changes what a save would write, so that a write getting through despite the blocked
    // temporary file would show in the comparison.
    profile.m_generation = 99;
    cLogCapture log;
    EXPECT_FALSE(profile.Save());
    EXPECT_EQ(ReadBytes(FileOf(u"Bob")), before);
}

// Counts the device resets that reach device resources.
class cResetCounter : public cDeviceResource
{
public:
    // Joining the list is what makes the device's loss notices reach this object.
    cResetCounter() { DeviceResourceList::Add(this); }
    void OnLostDevice() override { ++m_resets; }
    int m_resets = 0;
};

// Profiles applied while the game's device runs on the offscreen window.
class ProfileDisplayTest : public ProfileFileTest
{
protected:
    // The mode the device is created in and put back to after each test.
    static constexpr VideoMode kWindowed{0, 0, 1024, 768, 32, true};

    // The window and the device belong to shared instances and outlive a test, so they are created
    // only when absent. The window comes first, then the desktop description and the design size,
    // then the device.
    void SetUp() override
    {
        ProfileFileTest::SetUp();
        cWin32Application* application = cWin32Application::Instance();
        if (!application->GetWindow()) {
            cLaunchParams params;
            params.singleInstance = false;
            ASSERT_TRUE(application->CreateMainWindow(params, "pz-test", "Loading...", "/nonexistent"));
        }
        m_graphics = cDirectXGraphics::Instance();
        DesktopInfo desktop;
        desktop.width = 1920;
        desktop.height = 1080;
        desktop.workArea = {0, 0, 1920, 1040};
        desktop.modes = {{1024, 768, 60, 32}};
        m_graphics->SetDesktop(desktop);
        if (!m_graphics->GetDevice()) {
            m_graphics->SetDesignRect(0, 0, 1024, 768);
            ASSERT_TRUE(m_graphics->CreateDevice(kWindowed));
        }
        SetGraphicsDevice(m_graphics->GetDevice());
    }
    void TearDown() override
    {
        // Without this, a test that stops early in fullscreen would leave the device that way for
        // the next one.
        m_graphics->Reset(kWindowed);
        ProfileFileTest::TearDown();
    }

    cDirectXGraphics* m_graphics = nullptr;
};

TEST_F(ProfileDisplayTest, ApplySettingsFillsTheStoreAndResetsTheDeviceOnlyOnAWindowChange)
{
    cConfig* config = cConfig::Instance();
    // Stored is the window setting and device mode before the profile is applied. A reset is
    // expected just where the profile differs from it: stored false with profile 1 gives one,
    // stored true with profile 1 gives none.
    struct
    {
        bool stored;
        uint8_t profileWindow;
        int resets;
    } cases[] = {{false, 0, 0}, {true, 0, 1}, {false, 1, 1}, {true, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " " << int(c.profileWindow));
        // Brings the device into the stored mode first, so that store and device agree before the
        // profile is applied.
        VideoMode running = kWindowed;
        running.windowed = c.stored;
        ASSERT_TRUE(m_graphics->Reset(running));
        config->SetValue("video.window", c.stored ? "true" : "false");
        auto profile = LoadBob(cBytes().U32(102).U32(1).F32(0.25f).F32(0.5f).U8(1).U8(0).U8(c.profileWindow).U32(0)
                                   .GameData(3, 4).Wrapped());
        // Created after the Reset() above, so the count covers only what ApplySettings() causes.
        cResetCounter counter;
        profile->ApplySettings(false);
        EXPECT_EQ(config->GetValue("sound_volume"), "0.250000");
        EXPECT_EQ(config->GetValue("music_volume"), "0.500000");
        EXPECT_EQ(config->GetValue("system_cursor"), "true");
        EXPECT_EQ(config->GetValue("hardware_cursor"), "false");
        EXPECT_EQ(config->GetValue("video.window"), c.profileWindow ? "true" : "false");
        EXPECT_EQ(counter.m_resets, c.resets);
        // The device runs in the profile's mode, at the size it had.
        EXPECT_EQ(m_graphics->GetCurrentMode().windowed, c.profileWindow != 0);
        EXPECT_EQ(cWin32Application::Instance()->IsFullscreen(), c.profileWindow == 0);
        EXPECT_EQ(m_graphics->GetCurrentMode().width, 1024);
        EXPECT_EQ(profile->m_madeCurrent, 1);
    }
    config->SetValue("sound_volume", "0.9");
    // Five bytes cannot even hold the 8-byte header, so the profile is not loaded. Applying it
    // must leave the store at 0.9 and must not make it current.
    auto damaged = LoadBob("short");
    damaged->ApplySettings(false);
    EXPECT_EQ(config->GetValue("sound_volume"), "0.9");
    EXPECT_EQ(damaged->m_madeCurrent, 0);
}

} // namespace
