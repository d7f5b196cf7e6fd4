#include "io/CurrentFolder.h"
#include "profile/ProfileFixture.h"

#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> g_toldTitles;
void RecordDamageNotice(const sProfileNotice* notice)
{
    g_toldTitles.push_back(notice->titleId);
}

// Ann and Bob with files, Bob current, and one prepared save slot "Beach", in a per-user
// folder and a working folder of their own; the game is then damaged and played.
class ProfileDamageTest : public cProfileFixture
{
protected:
    void SetUp() override
    {
        cProfileFixture::SetUp();
        PushCurrentFolder(m_user.Root().Path());
        fs::create_directories(SlotFolder());
        g_toldTitles.clear();
    }
    void TearDown() override
    {
        PopCurrentFolder();
        cProfileFixture::TearDown();
    }

    std::string SlotFolder() const { return m_user.Root().Path() + "/SaveSlots"; }
    std::string SlotFile() const { return SlotFolder() + "/" + ProfileFileName(u"Beach", true); }

    void StartPlaying()
    {
        Manager()->SetCheatMode(true);
        Start();
        Manager()->SetNoticeHandler(MakeDelegate(&RecordDamageNotice));
    }
    void PrepareGame()
    {
        WriteBytes(SlotFolder() + "/saveslots.data",
                   cBytes().Text("PRFL").U32(102).U32(1).U32(1).Wide(u"Beach").Raw());
        WriteBytes(SlotFile(), cBytes().U32(102).U32(1).F32(0.2f).F32(0.2f).U8(0).U8(0).U8(0).U32(0)
                                   .GameData('S', 4).Wrapped());
        StartPlaying();
        for (const char16_t* name : {u"Ann", u"Bob"}) {
            ASSERT_TRUE(Manager()->CreateProfile(name));
            ASSERT_TRUE(Manager()->SelectProfile(name));
            CurrentTestProfile()->m_generation = name[0];
        }
        GetCurrentProfile()->Store(true);
        ASSERT_TRUE(Manager()->SaveProfileList());
        Manager()->Shutdown();
    }
    // The names of the files in the profile folder and the slot folder.
    std::set<std::string> Files() const
    {
        std::set<std::string> names;
        for (const std::string& folder : {Folder(), SlotFolder()}) {
            for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
                if (entry.is_regular_file())
                    names.insert(entry.path().filename().string());
            }
        }
        return names;
    }
};

const std::string kAnn = ProfileFileName(u"Ann", true);
const std::string kBob = ProfileFileName(u"Bob", true);
const std::string kBeach = ProfileFileName(u"Beach", true);

std::string FlipByte(std::string bytes)
{
    bytes[bytes.size() / 2] ^= 0x20;
    return bytes;
}

// Each damage, then a session: the check of the current profile, a slot load, a switch
// to Ann and back. What the player is told, and which files the folders hold after it.
TEST_F(ProfileDamageTest, EachDamageIsToldAndNoGoodFileIsLost)
{
    enum class eDamage { FlippedByte, SevenBytes, MissingFile, DamagedList, DamagedSlot, UnwritableFolder };
    struct sCase
    {
        const char* label;
        eDamage damage;
        bool checkPasses;
        bool slotLoads;
        std::vector<std::string> told;
        std::set<std::string> files;
    };
    const std::set<std::string> usual = {kAnn, kBob, "profiles.data", "saveslots.data", kBeach};
    auto with = [&](std::initializer_list<std::string> more) {
        std::set<std::string> files = usual;
        files.insert(more);
        return files;
    };
    const sCase cases[] = {
        {"flipped byte", eDamage::FlippedByte, false, true, {"profile_damaged_title"}, with({kBob + ".damaged"})},
        {"7 bytes", eDamage::SevenBytes, false, true, {"profile_damaged_title"}, with({kBob + ".damaged"})},
        {"missing file", eDamage::MissingFile, true, true, {}, usual},
        // The rebuilt list names no current profile, so there is none to load a slot into.
        {"damaged list", eDamage::DamagedList, true, false, {}, with({"profiles.data.damaged"})},
        {"damaged slot", eDamage::DamagedSlot, true, false, {"slot_damaged_title"}, with({kBeach + ".damaged"})},
        {"unwritable folder", eDamage::UnwritableFolder, true, true, {"profile_save_failed_title"}, usual},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The per-user folder itself is the configuration's: only its content goes.
        for (const std::string& folder : {Folder(), SlotFolder()}) {
            for (const fs::directory_entry& entry : fs::directory_iterator(folder))
                fs::remove_all(entry.path());
        }
        g_toldTitles.clear();
        PrepareGame();
        const std::string goodBob = ReadBytes(FileOf(u"Bob"));
        std::string damagedBytes;
        std::string damagedPath;
        switch (c.damage) {
        case eDamage::FlippedByte:
            damagedPath = FileOf(u"Bob");
            damagedBytes = FlipByte(goodBob);
            break;
        case eDamage::SevenBytes:
            damagedPath = FileOf(u"Bob");
            damagedBytes = goodBob.substr(0, 7);
            break;
        case eDamage::MissingFile:
            fs::remove(FileOf(u"Bob"));
            break;
        case eDamage::DamagedList:
            damagedPath = ListFile();
            damagedBytes = FlipByte(ReadBytes(ListFile()));
            break;
        case eDamage::DamagedSlot:
            damagedPath = SlotFile();
            damagedBytes = FlipByte(ReadBytes(SlotFile()));
            break;
        case eDamage::UnwritableFolder:
            // A folder where the temporary file goes: no write can finish, even as root.
            fs::create_directory(Folder() + "/temp_file");
            break;
        }
        if (!damagedPath.empty())
            WriteBytes(damagedPath, damagedBytes);

        StartPlaying();
        EXPECT_EQ(Manager()->CheckCurrentProfile(), c.checkPasses);
        const WideString before = Manager()->GetCurrentProfileName();
        EXPECT_EQ(Manager()->LoadSaveSlot(u"Beach"), c.slotLoads);
        if (c.slotLoads) {
            EXPECT_EQ(CurrentTestProfile()->m_generation, uint32_t('S'));
        } else if (!before.empty()) {
            // A refused slot leaves the player's game loaded as it was.
            EXPECT_EQ(Manager()->GetCurrentProfileName(), before);
            EXPECT_TRUE(GetCurrentProfile()->IsLoaded());
            EXPECT_EQ(CurrentTestProfile()->m_generation, uint32_t('B'));
        }
        // With nowhere to write, Bob's game stays current rather than being dropped unsaved.
        const bool switches = c.damage != eDamage::UnwritableFolder;
        EXPECT_EQ(Manager()->SelectProfile(u"Ann"), switches);
        if (switches) {
            ASSERT_TRUE(Manager()->SelectProfile(u"Bob"));
        } else {
            EXPECT_EQ(Manager()->GetCurrentProfileName(), u"Bob");
        }
        Manager()->Shutdown();

        EXPECT_EQ(g_toldTitles, c.told);
        fs::remove(Folder() + "/temp_file");
        EXPECT_EQ(Files(), c.files);
        if (!damagedPath.empty()) {
            EXPECT_EQ(ReadBytes(damagedPath + ".damaged"), damagedBytes);
        }
        if (c.damage == eDamage::UnwritableFolder) {
            EXPECT_EQ(ReadBytes(FileOf(u"Bob")), goodBob);
        }
        // Every listed profile reads back whole.
        Start();
        std::vector<WideString> names;
        Manager()->GetProfileNames(names);
        EXPECT_EQ(names, (std::vector<WideString>{u"Ann", u"Bob"}));
        for (const WideString& name : names) {
            if (Manager()->GetCurrentProfileName() != name) {
                ASSERT_TRUE(Manager()->SelectProfile(name));
            }
            EXPECT_TRUE(GetCurrentProfile()->IsLoaded());
        }
        Manager()->Shutdown();
    }
}

// A profile file that cannot be read, or a damaged one that cannot be set aside, is
// not the player's to lose: it stays as it is, the player is told, and nothing plays as
// that profile (its defaults would be written over it).
TEST_F(ProfileDamageTest, AFileThatCannotBeReadOrSetAsideIsLeftAsItIs)
{
    struct sCase
    {
        const char* label;
        bool unreadable; // else damaged with no room to set it aside
        std::vector<std::string> told;
    };
    const sCase cases[] = {
        // A folder in the file's place fails the read as EACCES or EIO would, even as root.
        {"cannot be read", true, {"profile_unreadable_title"}},
        {"damaged, no room aside", false, {"profile_save_failed_title", "profile_unreadable_title"}},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.label);
        for (const std::string& folder : {Folder(), SlotFolder()}) {
            for (const fs::directory_entry& entry : fs::directory_iterator(folder))
                fs::remove_all(entry.path());
        }
        g_toldTitles.clear();
        PrepareGame();
        const std::string bob = FileOf(u"Bob");
        const std::string damaged = FlipByte(ReadBytes(bob));
        if (c.unreadable) {
            fs::remove(bob);
            fs::create_directory(bob);
        } else {
            WriteBytes(bob, damaged);
            fs::create_directory(Folder() + "/temp_file");
        }
        Manager()->SetNoticeHandler(MakeDelegate(&RecordDamageNotice));
        Start();
        EXPECT_FALSE(Manager()->CheckCurrentProfile());
        EXPECT_EQ(Manager()->GetCurrentProfileName(), u"");
        Manager()->Shutdown();
        EXPECT_EQ(g_toldTitles, c.told);
        EXPECT_FALSE(fs::exists(bob + ".damaged"));
        if (c.unreadable) {
            EXPECT_TRUE(fs::is_directory(bob));
        } else {
            EXPECT_EQ(ReadBytes(bob), damaged);
        }

        // Once it can be read again, nothing of it was lost and it is still listed.
        if (c.unreadable) {
            fs::remove(bob);
            WriteBytes(bob, cBytes().U32(102).U32(1).F32(0.2f).F32(0.2f).U8(0).U8(0).U8(0).U32(0)
                                .GameData('B', 16).Wrapped());
        }
        fs::remove(Folder() + "/temp_file");
        Start();
        std::vector<WideString> names;
        Manager()->GetProfileNames(names);
        EXPECT_EQ(names, (std::vector<WideString>{u"Ann", u"Bob"}));
        if (Manager()->GetCurrentProfileName() != u"Bob") {
            ASSERT_TRUE(Manager()->SelectProfile(u"Bob"));
        }
        EXPECT_EQ(GetCurrentProfile()->IsLoaded(), c.unreadable);
        Manager()->Shutdown();
    }
}

// Each damage of one profile keeps its own copy: a later one never writes over the
// copy of an earlier one, and the same damaged bytes found again are kept only once.
TEST_F(ProfileDamageTest, EveryDamagedOriginalIsKeptUnderItsOwnName)
{
    PrepareGame();
    const std::string bob = FileOf(u"Bob");
    const std::string first = FlipByte(ReadBytes(bob));
    const std::string second = ReadBytes(bob).substr(0, 7);
    for (const std::string& damaged : {first, second, first}) {
        WriteBytes(bob, damaged);
        StartPlaying();
        EXPECT_FALSE(Manager()->CheckCurrentProfile());
        EXPECT_EQ(Manager()->GetCurrentProfileName(), u"Bob");
        Manager()->Shutdown();
    }
    EXPECT_EQ(g_toldTitles, std::vector<std::string>(3, "profile_damaged_title"));
    EXPECT_EQ(ReadBytes(bob + ".damaged"), first);
    EXPECT_EQ(ReadBytes(bob + ".damaged.1"), second);
    EXPECT_FALSE(fs::exists(bob + ".damaged.2"));
}

// Switching players with a full disk keeps the previous player current, unsaved progress
// and all, and tells the player; once there is room the switch goes through.
TEST_F(ProfileDamageTest, ASwitchThatCannotSaveKeepsThePreviousPlayer)
{
    PrepareGame();
    StartPlaying();
    ASSERT_EQ(Manager()->GetCurrentProfileName(), u"Bob");
    CurrentTestProfile()->m_generation = 'Z';
    fs::create_directory(Folder() + "/temp_file");
    Manager()->SetNoticeHandler(
        MakeDelegate(+[](const sProfileNotice* notice) { g_toldTitles.push_back(notice->textId); }));
    EXPECT_FALSE(Manager()->SelectProfile(u"Ann"));
    EXPECT_EQ(Manager()->GetCurrentProfileName(), u"Bob");
    EXPECT_EQ(CurrentTestProfile()->m_generation, uint32_t('Z'));
    EXPECT_EQ(g_toldTitles, std::vector<std::string>{"profile_switch_failed_text"});

    fs::remove(Folder() + "/temp_file");
    ASSERT_TRUE(Manager()->SelectProfile(u"Ann"));
    ASSERT_TRUE(Manager()->SelectProfile(u"Bob"));
    EXPECT_EQ(CurrentTestProfile()->m_generation, uint32_t('Z'));
}

TEST_F(ProfileDamageTest, SlotRenameKeepsTheListWhenTheFileCannotMove)
{
    PrepareGame();
    StartPlaying();
    const std::string slotList = ReadBytes(SlotFolder() + "/saveslots.data");
    fs::create_directory(SlotFolder() + "/temp_file");
    EXPECT_FALSE(Manager()->RenameSaveSlot(u"Beach", u"Sea"));
    std::vector<WideString> slots;
    ASSERT_TRUE(Manager()->GetSaveSlotNames(slots));
    EXPECT_EQ(slots, std::vector<WideString>{u"Beach"});
    EXPECT_EQ(ReadBytes(SlotFolder() + "/saveslots.data"), slotList);
    EXPECT_TRUE(fs::exists(SlotFile()));
    EXPECT_FALSE(fs::exists(SlotFolder() + "/" + ProfileFileName(u"Sea", true)));

    fs::remove(SlotFolder() + "/temp_file");
    ASSERT_TRUE(Manager()->RenameSaveSlot(u"Beach", u"Sea"));
    EXPECT_FALSE(fs::exists(SlotFile()));
    ASSERT_TRUE(Manager()->LoadSaveSlot(u"Sea"));
    EXPECT_EQ(CurrentTestProfile()->m_generation, uint32_t('S'));
}

} // namespace
