#include "io/CurrentFolder.h"
#include "profile/ProfileFixture.h"
#include "support/LogCapture.h"
#include "support/ByteStreams.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <set>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::vector<WideString> Names()
{
    std::vector<WideString> names;
    cProfileManager::Instance()->GetProfileNames(names);
    return names;
}

class ProfileManagerTest : public cProfileFixture
{
protected:
    // Creates and selects each profile in turn, so that each gets a file.
    void MakeProfiles(std::initializer_list<const char16_t*> names)
    {
        for (const char16_t* name : names) {
            ASSERT_TRUE(Manager()->CreateProfile(name));
            ASSERT_TRUE(Manager()->SelectProfile(name));
            CurrentTestProfile()->m_generation = name[0];
        }
        GetCurrentProfile()->Store(true);
    }
};

TEST_F(ProfileManagerTest, CreateSelectAndListRoundTrip)
{
    Start();
    std::vector<WideString> none;
    EXPECT_FALSE(Manager()->GetProfileNames(none));
    ASSERT_TRUE(Manager()->CreateProfile(u"Bob"));
    EXPECT_FALSE(Manager()->CreateProfile(u"bOB"));
    EXPECT_FALSE(Manager()->CreateProfile(u""));
    EXPECT_TRUE(Manager()->HasProfile(u"BOB"));
    EXPECT_EQ(GetCurrentProfile(), nullptr);
    EXPECT_EQ(m_global.m_events, std::vector<WideString>{u"created Bob"});

    ASSERT_TRUE(Manager()->CreateProfile(u"Ann"));
    ASSERT_TRUE(Manager()->SelectProfile(u"Bob"));
    cProfile* bob = GetCurrentProfile();
    EXPECT_EQ(Manager()->GetCurrentProfileName(), u"Bob");
    EXPECT_FALSE(Manager()->SelectProfile(u"Bob"));
    EXPECT_EQ(GetCurrentProfile(), bob);
    EXPECT_EQ(CurrentTestProfile()->m_madeCurrent, 1);
    EXPECT_FALSE(Manager()->SelectProfile(u"Nobody"));
    CurrentTestProfile()->m_generation = 42;
    m_global.m_rateCounter = 5;
    m_global.m_otherCounter = 6;
    GlobalBlock().m_value = 0x5150;

    // Selecting another saves the one before; the list names the current one.
    ASSERT_TRUE(Manager()->SelectProfile(u"Ann"));
    ASSERT_TRUE(Manager()->SelectProfile(u"Bob"));
    EXPECT_EQ(CurrentTestProfile()->m_generation, 42u);
    EXPECT_TRUE(CurrentTestProfile()->m_dataIntact);

    m_global = cTestGlobalData();
    GlobalBlock().m_value = 0;
    Restart();
    EXPECT_EQ(Names(), (std::vector<WideString>{u"Ann", u"Bob"}));
    EXPECT_EQ(Manager()->GetCurrentProfileName(), u"Bob");
    EXPECT_EQ(m_global.m_rateCounter, 5u);
    EXPECT_EQ(m_global.m_otherCounter, 6u);
    EXPECT_EQ(GlobalBlock().m_value, 0x5150u);
    EXPECT_TRUE(fs::exists(FileOf(u"Ann")));
}

// The name field takes 16 characters of any script its font draws: three-byte ones give
// the longest file names.
TEST_F(ProfileManagerTest, NamesInEveryTypedScriptSurviveARestart)
{
    Start();
    std::vector<WideString> names = {WideString(16, u'\u1F00'), u"Bart Maximilian",
                                     u"\u0415\u043B\u0435\u043D\u0430 \u0416\u0443\u043A",
                                     u"\u0395\u03BB\u03AD\u03BD\u03B7"};
    for (const WideString& name : names) {
        ASSERT_TRUE(Manager()->CreateProfile(name));
        ASSERT_TRUE(Manager()->SelectProfile(name));
    }
    Restart();
    EXPECT_EQ(Manager()->GetCurrentProfileName(), names.back());
    // Each was written as the next became current.
    for (size_t k = 0; k + 1 < names.size(); ++k)
        EXPECT_TRUE(fs::exists(FileOf(names[k]))) << k;
    std::sort(names.begin(), names.end());
    EXPECT_EQ(Names(), names);
}

TEST_F(ProfileManagerTest, ListFileLayout)
{
    Start();
    m_global.m_rateCounter = 3;
    m_global.m_otherCounter = 4;
    GlobalBlock().m_value = 9;
    ASSERT_TRUE(Manager()->CreateProfile(u"Bob"));
    ASSERT_TRUE(Manager()->SaveProfileList());
    const std::string expected = cBytes()
                                     .Text("PRFL").U32(102).U32(1).U32(1).U8(1)
                                     .U32(102).U32(1).U32(1).U32(kGlobalBlockId).U32(4).U32(9).U32(3).U32(4)
                                     .U32(1).Wide(u"Bob").Wide(u"Bob")
                                     .Wrapped();
    EXPECT_EQ(ReadBytes(ListFile()), expected);

    // Under "-reorder" every 4-byte field is reversed, the magic included; bytes and code units stay.
    {
        cByteSwapScope swapped(true);
        ASSERT_TRUE(Manager()->SaveProfileList());
    }
    const std::string swapped = ReadBytes(ListFile());
    EXPECT_EQ(swapped.substr(8, 4), "LFRP");
    EXPECT_EQ(swapped.substr(12, 4), std::string("\0\0\0\x66", 4));
    EXPECT_EQ(swapped.substr(swapped.size() - 10), std::string("\0\0\0\x03" "B\0o\0b\0", 10));
}

TEST_F(ProfileManagerTest, RenameMovesTheFileAndFollowsTheCurrentProfile)
{
    Start();
    MakeProfiles({u"Ann", u"Bob"});
    EXPECT_FALSE(Manager()->RenameProfile(u"Bob", u"ann"));
    EXPECT_FALSE(Manager()->RenameProfile(u"Cid", u"Dan"));
    ASSERT_TRUE(Manager()->RenameProfile(u"Bob", u"Rob"));
    EXPECT_EQ(Manager()->GetCurrentProfileName(), u"Rob");
    EXPECT_FALSE(fs::exists(FileOf(u"Bob")));
    EXPECT_TRUE(fs::exists(FileOf(u"Rob")));
    EXPECT_EQ(m_global.m_events.back(), u"renamed Bob Rob");

    Restart();
    EXPECT_EQ(Names(), (std::vector<WideString>{u"Ann", u"Rob"}));
    EXPECT_EQ(Manager()->GetCurrentProfileName(), u"Rob");
    EXPECT_EQ(CurrentTestProfile()->m_generation, u'B');
}

TEST_F(ProfileManagerTest, NamesSharingAnotherNamesFileAreRefused)
{
    // "A\v\a" would write the file of "Au".
    Start();
    MakeProfiles({u"Au"});
    EXPECT_FALSE(Manager()->CreateProfile(u"A\v\a"));
    EXPECT_FALSE(Manager()->RenameProfile(u"Au", u"A\v\a"));
    EXPECT_EQ(Names(), (std::vector<WideString>{u"Au"}));

    // A list naming one keeps the others.
    Manager()->Shutdown();
    cBytes list;
    list.Text("PRFL").U32(102).U32(1).U32(1).U8(0).U32(2).Wide(u"A\v\a").Wide(u"Au").Wide(u"A\v\a");
    WriteBytes(ListFile(), list.Wrapped());
    cLogCapture log;
    Start();
    EXPECT_EQ(Names(), (std::vector<WideString>{u"Au"}));
    EXPECT_EQ(Manager()->GetCurrentProfileName(), u"");
    EXPECT_EQ(log.Count("control character"), 1);
}

TEST_F(ProfileManagerTest, DeletingTheCurrentProfileLeavesNoneAndTheFirstIsNextStartsCurrent)
{
    Start();
    MakeProfiles({u"Ann", u"Bob", u"Cid"});
    ASSERT_TRUE(Manager()->DeleteProfile(u"Cid"));
    EXPECT_EQ(GetCurrentProfile(), nullptr);
    EXPECT_FALSE(fs::exists(FileOf(u"Cid")));
    EXPECT_FALSE(Manager()->DeleteProfile(u"Cid"));
    EXPECT_EQ(m_global.m_events.back(), u"deleted Cid");

    Restart();
    EXPECT_EQ(Names(), (std::vector<WideString>{u"Ann", u"Bob"}));
    EXPECT_EQ(Manager()->GetCurrentProfileName(), u"Ann");
    EXPECT_TRUE(fs::exists(FileOf(u"Bob")));
}

TEST_F(ProfileManagerTest, CreateSetsAStaleFileAsideAndResetsTheBlocks)
{
    Start();
    WriteBytes(FileOf(u"Bob"), "stale");
    ProfileBlock().m_value = 5;
    ASSERT_TRUE(Manager()->CreateProfile(u"Bob"));
    EXPECT_FALSE(fs::exists(FileOf(u"Bob")));
    EXPECT_EQ(ReadBytes(FileOf(u"Bob") + ".unlisted"), "stale");
    EXPECT_EQ(ProfileBlock().m_value, 0xDEADu);
}

// Another copy of the game on the same folder may write a list without a player it does
// not know of (one made meanwhile, or all of them when its own list was empty): a
// profile file the list does not name is listed again, and no save deletes it.
TEST_F(ProfileManagerTest, AProfileFileTheListDoesNotNameIsListedAgainNeverDeleted)
{
    Start();
    MakeProfiles({u"Ann", u"Bob"});
    Manager()->Shutdown();
    const std::string ann = ReadBytes(FileOf(u"Ann"));
    const std::string bob = ReadBytes(FileOf(u"Bob"));
    const std::string global =
        cBytes().U32(102).U32(1).U32(1).U32(kGlobalBlockId).U32(4).U32(9).U32(3).U32(4).Raw();
    const std::string lists[] = {
        cBytes().Text("PRFL").U32(102).U32(1).U32(1).U8(1).Text(global).U32(1).Wide(u"Ann").Wide(u"Ann").Wrapped(),
        cBytes().Text("PRFL").U32(102).U32(1).U32(1).U8(1).Text(global).U32(0).Wide(u"").Wrapped(),
    };
    // A file whose name is no player's stays where it is.
    WriteBytes(Folder() + "/junk.profile", "junk");
    for (const std::string& list : lists) {
        SCOPED_TRACE(list.size());
        WriteBytes(ListFile(), list);
        cLogCapture log;
        Start();
        EXPECT_EQ(Names(), (std::vector<WideString>{u"Ann", u"Bob"}));
        EXPECT_GE(log.Count("listed again"), 1);
        // Another copy makes Cid meanwhile: this one's saves keep Cid's file.
        WriteBytes(FileOf(u"Cid"), ReadBytes(FileOf(u"Ann")));
        ASSERT_TRUE(Manager()->SaveProfileList());
        ASSERT_TRUE(Manager()->SelectProfile(u"Bob") || Manager()->GetCurrentProfileName() == u"Bob");
        Manager()->Shutdown();
        EXPECT_EQ(ReadBytes(FileOf(u"Ann")), ann);
        EXPECT_EQ(ReadBytes(FileOf(u"Bob")), bob);
        EXPECT_TRUE(fs::exists(FileOf(u"Cid")));
        EXPECT_EQ(ReadBytes(Folder() + "/junk.profile"), "junk");
        Start();
        EXPECT_EQ(Names(), (std::vector<WideString>{u"Ann", u"Bob", u"Cid"}));
        Manager()->Shutdown();
        fs::remove(FileOf(u"Cid"));
    }
}

// A list that exists but cannot be opened holds the counters and the current player:
// it is left exactly as it is, the player is told, and the players are found from
// their files meanwhile.
TEST_F(ProfileManagerTest, AListThatCannotBeOpenedIsLeftAsItIsAndTold)
{
    Start();
    MakeProfiles({u"Ann", u"Bob"});
    m_global.m_rateCounter = 5;
    ASSERT_TRUE(Manager()->SaveProfileList());
    Manager()->Shutdown();
    const std::string good = ReadBytes(ListFile());
    struct sCase
    {
        const char* label;
        bool folderInItsPlace; // else no read permission, which root does not feel
    };
    for (const sCase& c : {sCase{"a folder in its place", true}, sCase{"no read permission", false}}) {
        SCOPED_TRACE(c.label);
        if (!c.folderInItsPlace && ::geteuid() == 0)
            continue;
        fs::remove_all(ListFile());
        if (c.folderInItsPlace) {
            fs::create_directory(ListFile());
        } else {
            WriteBytes(ListFile(), good);
            fs::permissions(ListFile(), fs::perms::none);
        }
        std::vector<std::string> told;
        static std::vector<std::string>* s_told = nullptr;
        s_told = &told;
        Manager()->SetNoticeHandler(
            MakeDelegate(+[](const sProfileNotice* notice) { s_told->push_back(notice->titleId); }));
        m_global.m_rateCounter = 0;
        Start();
        EXPECT_EQ(told, std::vector<std::string>{"profile_list_unreadable_title"});
        EXPECT_EQ(Names(), (std::vector<WideString>{u"Ann", u"Bob"}));
        ASSERT_TRUE(Manager()->SelectProfile(u"Ann"));
        EXPECT_TRUE(Manager()->SaveProfileList());
        Manager()->Shutdown();
        EXPECT_FALSE(fs::exists(ListFile() + ".damaged"));
        if (c.folderInItsPlace) {
            EXPECT_TRUE(fs::is_directory(ListFile()));
            fs::remove(ListFile());
            WriteBytes(ListFile(), good);
        } else {
            fs::permissions(ListFile(), fs::perms::owner_read | fs::perms::owner_write);
            EXPECT_EQ(ReadBytes(ListFile()), good);
        }
        // Once it can be read again, nothing in it was lost.
        Start();
        EXPECT_EQ(Manager()->GetCurrentProfileName(), u"Bob");
        EXPECT_EQ(m_global.m_rateCounter, 5u);
        Manager()->Shutdown();
    }
}

std::vector<std::string> g_toldTexts;
void RecordNotice(const sProfileNotice* notice)
{
    g_toldTexts.push_back(notice->textId);
}

// A damaged list whose bytes cannot be kept aside (no room, or every numbered copy taken)
// is left as one that cannot be opened is: told, and not written over by this session,
// even once the disk has room again.
TEST_F(ProfileManagerTest, ADamagedListThatCannotBeKeptAsideIsLeftAsItIsAndTold)
{
    Start();
    MakeProfiles({u"Ann", u"Bob"});
    Manager()->Shutdown();
    std::string damaged = ReadBytes(ListFile());
    damaged[damaged.size() / 2] ^= 0x20;
    for (const bool copyLimit : {false, true}) {
        SCOPED_TRACE(copyLimit ? "every copy taken" : "no room");
        for (int number = 0; number < 1000; ++number) {
            const std::string copy = ListFile() + ".damaged" + (number ? "." + std::to_string(number) : "");
            if (copyLimit)
                WriteBytes(copy, "other damage " + std::to_string(number));
            else
                fs::remove(copy);
        }
        if (!copyLimit)
            fs::create_directory(Folder() + "/temp_file");
        WriteBytes(ListFile(), damaged);
        g_toldTexts.clear();
        Manager()->SetNoticeHandler(MakeDelegate(&RecordNotice));
        Start();
        EXPECT_EQ(g_toldTexts, std::vector<std::string>{"profile_list_unreadable_text"});
        EXPECT_EQ(Names(), (std::vector<WideString>{u"Ann", u"Bob"}));
        fs::remove(Folder() + "/temp_file");
        ASSERT_TRUE(Manager()->SelectProfile(u"Ann"));
        EXPECT_TRUE(Manager()->SaveProfileList());
        Manager()->Shutdown();
        EXPECT_EQ(ReadBytes(ListFile()), damaged);
        EXPECT_FALSE(fs::exists(ListFile() + ".damaged.1000"));
    }
    // With a copy free again, the next start keeps the list aside and writes a new one.
    fs::remove(ListFile() + ".damaged.999");
    Start();
    EXPECT_EQ(ReadBytes(ListFile() + ".damaged.999"), damaged);
    ASSERT_TRUE(Manager()->SelectProfile(u"Ann"));
    Restart();
    EXPECT_EQ(Manager()->GetCurrentProfileName(), u"Ann");
}

// A rename or deletion the list cannot record is refused and told, so that the next start
// that reads the list finds neither a name without its file nor a file it does not name,
// even once the game, with room again, has written the list and the player as it ends.
TEST_F(ProfileManagerTest, AChangeTheListCannotRecordIsRefused)
{
    Start();
    MakeProfiles({u"Ann", u"Bob"});
    Manager()->Shutdown();
    const std::string list = ReadBytes(ListFile());
    const std::string bob = ReadBytes(FileOf(u"Bob"));
    enum class eObstacle
    {
        ListUnreadable, // from the start
        DiskFull,       // no write finishes
        ListFull,       // the profile's copy fits, the list does not
    };
    struct sCase
    {
        const char* label;
        eObstacle obstacle;
        bool rename; // else a deletion
        std::vector<std::string> told;
    };
    const std::vector<std::string> locked = {"profile_list_unreadable_text", "profile_list_locked_text"};
    const sCase cases[] = {
        {"rename, list unreadable", eObstacle::ListUnreadable, true, locked},
        {"delete, list unreadable", eObstacle::ListUnreadable, false, locked},
        {"rename, disk full", eObstacle::DiskFull, true, {"profile_rename_failed_text"}},
        {"delete, disk full", eObstacle::DiskFull, false, {"profile_delete_failed_text"}},
        {"rename, no room for the list", eObstacle::ListFull, true, {"profile_rename_failed_text"}},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove(ListFile());
        if (c.obstacle == eObstacle::ListUnreadable)
            fs::create_directory(ListFile());
        else
            WriteBytes(ListFile(), list);
        g_toldTexts.clear();
        Manager()->SetNoticeHandler(MakeDelegate(&RecordNotice));
        Start();
        // Told that the list cannot be read, the player chooses again.
        if (c.obstacle == eObstacle::ListUnreadable) {
            ASSERT_TRUE(Manager()->SelectProfile(u"Bob"));
        }
        if (c.obstacle == eObstacle::DiskFull)
            fs::create_directory(Folder() + "/temp_file");
        // A file cannot be renamed over a folder: only the list's last step fails.
        if (c.obstacle == eObstacle::ListFull) {
            fs::remove(ListFile());
            fs::create_directory(ListFile());
        }
        EXPECT_FALSE(c.rename ? Manager()->RenameProfile(u"Bob", u"Dan") : Manager()->DeleteProfile(u"Bob"));
        EXPECT_EQ(g_toldTexts, c.told);
        EXPECT_TRUE(Manager()->HasProfile(u"Bob"));
        EXPECT_FALSE(Manager()->HasProfile(u"Dan"));
        EXPECT_FALSE(fs::exists(FileOf(u"Dan")));
        if (c.rename) {
            EXPECT_EQ(Manager()->GetCurrentProfileName(), u"Bob");
        }

        // Room again, with the list on the disk as it was.
        fs::remove(Folder() + "/temp_file");
        fs::remove(ListFile());
        WriteBytes(ListFile(), list);
        if (cProfile* current = GetCurrentProfile()) {
            EXPECT_TRUE(current->Save());
        }
        EXPECT_TRUE(Manager()->SaveProfileList());
        Manager()->Shutdown();

        Start();
        EXPECT_EQ(Names(), (std::vector<WideString>{u"Ann", u"Bob"}));
        if (c.rename) {
            EXPECT_EQ(Manager()->GetCurrentProfileName(), u"Bob");
        }
        EXPECT_EQ(ReadBytes(FileOf(u"Bob")), bob);
        EXPECT_FALSE(fs::exists(FileOf(u"Dan")));
        Manager()->Shutdown();
    }
}

// Global data that keep something of every player, as a game's per-player records would.
class cPerPlayerGlobalData : public cTestGlobalData
{
public:
    void SaveGameData(cStream& stream) override
    {
        cTestGlobalData::SaveGameData(stream);
        StreamWriteValue32(stream, static_cast<uint32_t>(m_players.size()));
        for (const WideString& name : m_players)
            StreamWriteWideString(stream, name);
    }
    bool LoadGameData(cStream& stream, int32_t version) override
    {
        uint32_t count = 0;
        if (!cTestGlobalData::LoadGameData(stream, version) || !StreamReadUInt32(stream, count))
            return false;
        m_players.clear();
        for (WideString name; count > 0 && StreamReadWideString(stream, name); --count)
            m_players.insert(name);
        return count == 0;
    }
    void OnProfileCreated(const WideString& name) override { m_players.insert(name); }
    void OnProfileRenamed(const WideString& from, const WideString& to) override
    {
        m_players.erase(from);
        m_players.insert(to);
    }
    void OnProfileDeleted(const WideString& name) override { m_players.erase(name); }

    std::set<WideString> m_players;
};

void SelectCreated(const WideString* name)
{
    cProfileManager::Instance()->SelectProfile(*name);
}

// Everything a refused New, Rename or Delete must leave as it was: in memory and on the disk.
struct sWholeState
{
    std::vector<WideString> names;
    WideString current;
    const cProfile* currentObject = nullptr;
    std::string currentPayload;
    std::string globalPayload;
    std::map<std::string, std::string> files;

    static std::string PayloadOf(cProfileBase& profile)
    {
        cMemoryStream stream;
        profile.WritePayload(stream);
        return std::string(reinterpret_cast<const char*>(stream.Data()), stream.Size());
    }
    static sWholeState Take(cGlobalProfileData& global, const std::string& folder)
    {
        sWholeState state;
        state.names = Names();
        state.current = cProfileManager::Instance()->GetCurrentProfileName();
        state.currentObject = GetCurrentProfile();
        if (GetCurrentProfile())
            state.currentPayload = PayloadOf(*GetCurrentProfile());
        state.globalPayload = PayloadOf(global);
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            state.files[entry.path().string()] = entry.is_regular_file() ? ReadFileText(entry.path().string()) : "";
        return state;
    }
    // Part by part, so that a failure names the part that changed.
    void ExpectSameAs(const sWholeState& before) const
    {
        EXPECT_EQ(names, before.names) << "the players listed";
        EXPECT_EQ(current, before.current) << "the current player";
        EXPECT_EQ(currentObject, before.currentObject) << "the current player's object";
        EXPECT_EQ(currentPayload, before.currentPayload) << "the current player's data";
        EXPECT_EQ(globalPayload, before.globalPayload) << "the global data";
        std::vector<std::string> paths, pathsBefore;
        for (const auto& [path, bytes] : files)
            paths.push_back(path);
        for (const auto& [path, bytes] : before.files)
            pathsBefore.push_back(path);
        EXPECT_EQ(paths, pathsBefore) << "the files in the folder";
        for (const auto& [path, bytes] : before.files) {
            const auto now = files.find(path);
            EXPECT_TRUE(now == files.end() || now->second == bytes)
                << path << " changed: " << bytes.size() << " bytes before, " << now->second.size() << " after";
        }
    }
};

// A New, Rename or Delete that the disk cannot take is refused and changes nothing: the
// same players, the same current player, the same per-player data, the same files; and the
// current player's next save is written once there is room again.
TEST_F(ProfileManagerTest, ARefusedChangeLeavesThePlayersExactlyAsTheyWere)
{
    enum class eOperation
    {
        New,
        Rename,
        Delete,
    };
    struct sCase
    {
        const char* label;
        eOperation operation;
        const char16_t* target;
    };
    // Bob is current throughout.
    const sCase cases[] = {
        {"new player", eOperation::New, u"Eve"},
        {"rename the current player", eOperation::Rename, u"Bob"},
        {"rename another player", eOperation::Rename, u"Ann"},
        {"delete the current player", eOperation::Delete, u"Bob"},
        {"delete another player", eOperation::Delete, u"Ann"},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::error_code ignored;
        fs::remove_all(Folder(), ignored);
        fs::create_directories(Folder());
        cPerPlayerGlobalData global;
        Manager()->Init(&CreateTestProfile, &global, 1, 1);
        Manager()->SetProfileCreatedHandler(MakeDelegate(&SelectCreated));
        ASSERT_TRUE(Manager()->CreateProfile(u"Ann"));
        ASSERT_TRUE(Manager()->CreateProfile(u"Bob"));
        ASSERT_EQ(Manager()->GetCurrentProfileName(), u"Bob");
        global.m_rateCounter = 5;
        ProfileBlock().m_value = 0xB0B;
        ASSERT_TRUE(GetCurrentProfile()->Save());
        // Progress not yet on the disk: it must survive the refusal too.
        CurrentTestProfile()->m_generation = 42;

        // No write finishes: the safe save's temporary file cannot be made.
        fs::create_directory(Folder() + "/temp_file");
        const sWholeState before = sWholeState::Take(global, Folder());
        g_toldTexts.clear();
        Manager()->SetNoticeHandler(MakeDelegate(&RecordNotice));
        switch (c.operation) {
        case eOperation::New:
            EXPECT_FALSE(Manager()->CreateProfile(c.target));
            break;
        case eOperation::Rename:
            EXPECT_FALSE(Manager()->RenameProfile(c.target, u"Dan"));
            break;
        case eOperation::Delete:
            EXPECT_FALSE(Manager()->DeleteProfile(c.target));
            break;
        }
        EXPECT_EQ(g_toldTexts.size(), 1u);
        sWholeState::Take(global, Folder()).ExpectSameAs(before);
        ASSERT_NE(GetCurrentProfile(), nullptr);
        EXPECT_EQ(CurrentTestProfile()->m_generation, 42u);

        fs::remove(Folder() + "/temp_file");
        ASSERT_TRUE(GetCurrentProfile()->Save());
        Manager()->Shutdown();
        Manager()->Init(&CreateTestProfile, &global, 1, 1);
        EXPECT_EQ(Names(), (std::vector<WideString>{u"Ann", u"Bob"}));
        ASSERT_EQ(Manager()->GetCurrentProfileName(), u"Bob");
        EXPECT_EQ(CurrentTestProfile()->m_generation, 42u);
        Manager()->Shutdown();
    }
}

WideString g_createdName;
void OnCreated(const WideString* name)
{
    g_createdName = *name;
}

TEST_F(ProfileManagerTest, CreatedHandlerRunsAndTheListIsSaved)
{
    Start();
    Manager()->SetProfileCreatedHandler(MakeDelegate(&OnCreated));
    ASSERT_TRUE(Manager()->CreateProfile(u"Eve"));
    EXPECT_EQ(g_createdName, u"Eve");
    Restart();
    EXPECT_EQ(Names(), std::vector<WideString>{u"Eve"});
}

// An update must not cost a player anything: another version's list is set aside, its
// names and global data are read, and every profile file stays and stays listed.
TEST_F(ProfileManagerTest, AnotherVersionsListKeepsEveryProfile)
{
    Start();
    MakeProfiles({u"Ann", u"Bob"});
    Manager()->Shutdown();
    const std::string annFile = ReadBytes(FileOf(u"Ann"));
    const std::string bobFile = ReadBytes(FileOf(u"Bob"));
    // The global payload as the fixture's object writes it, with its one block.
    const std::string global =
        cBytes().U32(102).U32(1).U32(1).U32(kGlobalBlockId).U32(4).U32(9).U32(3).U32(4).Raw();
    struct
    {
        std::string list;
        WideString current;
        uint32_t rateCounter, blockValue;
    } cases[] = {
        {cBytes().Text("PRFL").U32(102).U32(7).U32(1).U8(1).Text(global).U32(1).Wide(u"Ann").Wide(u"Ann").Wrapped(),
         u"Ann", 3, 9},
        {cBytes().Text("PRFL").U32(99).U32(1).U32(1).U8(1).Text(global).U32(1).Wide(u"Bob").Wide(u"").Wrapped(),
         u"", 3, 9},
        // The legacy form: the global object's game data alone, no blocks.
        {cBytes().Text("PRFL").U32(7).U32(11).U32(12).U32(1).Wide(u"Ann").Wide(u"Ann").Raw(), u"Ann", 11, 78},
        {cBytes().Text("PRFL").U32(7).U32(11).U32(12).U32(0).Wide(u"").Raw(), u"", 11, 78},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list.size());
        fs::remove(ListFile() + ".damaged");
        WriteBytes(FileOf(u"Ann"), annFile);
        WriteBytes(FileOf(u"Bob"), bobFile);
        WriteBytes(ListFile(), c.list);
        m_global.m_rateCounter = 77;
        GlobalBlock().m_value = 78;
        Start();
        EXPECT_EQ(ReadBytes(ListFile() + ".damaged"), c.list);
        EXPECT_EQ(Names(), (std::vector<WideString>{u"Ann", u"Bob"}));
        EXPECT_EQ(Manager()->GetCurrentProfileName(), c.current);
        EXPECT_EQ(m_global.m_rateCounter, c.rateCounter);
        EXPECT_EQ(GlobalBlock().m_value, c.blockValue);
        // The next start finds a list of its own version naming both.
        Restart();
        EXPECT_EQ(Names(), (std::vector<WideString>{u"Ann", u"Bob"}));
        for (const char16_t* name : {u"Ann", u"Bob"}) {
            if (Manager()->GetCurrentProfileName() != name) {
                ASSERT_TRUE(Manager()->SelectProfile(name));
            }
            EXPECT_TRUE(CurrentTestProfile()->m_dataIntact);
            EXPECT_EQ(CurrentTestProfile()->m_generation, uint32_t(name[0]));
        }
        Manager()->Shutdown();
    }
}

// Over a thousand starts, each writing its list durably: in parts, a test each, so that a
// slow disk does not hold one shard of the tests.
constexpr size_t kDamagedListParts = 4;

class ProfileManagerDamagedListTest : public ProfileManagerTest, public ::testing::WithParamInterface<size_t>
{
};

TEST_P(ProfileManagerDamagedListTest, NeverCostsAProfile)
{
    Start();
    MakeProfiles({u"Ann", u"Bob"});
    Manager()->Shutdown();
    const std::string good = ReadBytes(ListFile());
    const std::pair<WideString, std::string> files[] = {{u"Ann", ReadBytes(FileOf(u"Ann"))},
                                                        {u"Bob", ReadBytes(FileOf(u"Bob"))}};
    std::vector<std::string> lists = {std::string("PRFL\x07\0\0\0", 8)};
    for (size_t bit = 0; bit < good.size() * 8; ++bit) {
        std::string flipped = good;
        flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
        lists.push_back(flipped);
    }
    // Random bytes, as such, as an unchecked list and as a checked one.
    std::mt19937 random(20);
    for (int i = 0; i < 300; ++i) {
        std::string bytes(random() % 80, '\0');
        for (char& byte : bytes)
            byte = static_cast<char>(random());
        const std::string candidates[] = {bytes, "PRFL" + bytes, cBytes().Text("PRFL" + bytes).Wrapped()};
        lists.push_back(candidates[i % 3]);
    }
    // Each list on a folder holding the two files and it alone: a start keeps every damaged
    // list it finds aside, and finding a free name grows with those kept before. This part
    // takes every kDamagedListParts-th list.
    for (size_t i = GetParam(); i < lists.size(); i += kDamagedListParts) {
        fs::remove_all(Folder());
        fs::create_directories(Folder());
        for (const auto& [name, bytes] : files)
            WriteBytes(FileOf(name), bytes);
        WriteBytes(ListFile(), lists[i]);
        Start();
        const std::vector<WideString> names = Names();
        Manager()->Shutdown();
        // Every profile keeps its file and stays listed, so no later save cleans it up.
        for (const auto& [name, bytes] : files) {
            ASSERT_EQ(ReadBytes(FileOf(name)), bytes) << "list " << i;
            ASSERT_NE(std::find(names.begin(), names.end(), name), names.end()) << "list " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, ProfileManagerDamagedListTest, ::testing::Range(size_t(0), kDamagedListParts));

TEST_F(ProfileManagerTest, BytesAfterAGoodListAreIgnored)
{
    Start();
    MakeProfiles({u"Ann", u"Bob"});
    m_global.m_rateCounter = 5;
    ASSERT_TRUE(Manager()->SaveProfileList());
    Manager()->Shutdown();
    const std::string payload = ReadBytes(ListFile()).substr(8);
    WriteBytes(ListFile(), cBytes().Text(payload + "more").Wrapped());
    m_global.m_rateCounter = 0;
    Start();
    EXPECT_EQ(Names(), (std::vector<WideString>{u"Ann", u"Bob"}));
    EXPECT_EQ(Manager()->GetCurrentProfileName(), u"Bob");
    EXPECT_EQ(m_global.m_rateCounter, 5u);
}

TEST_F(ProfileManagerTest, LegacyListIsConvertedWithoutLosingAnyProfile)
{
    fs::create_directories(Folder());
    const WideString names[] = {u"Ann", u"Bob", u"Cid"};
    cBytes legacy;
    legacy.Text("PRFL").U32(1).U32(11).U32(12).U32(3);
    for (const WideString& name : names) {
        legacy.Wide(name);
        WriteBytes(FileOf(name), cBytes().GameData(name[0], 8).Raw());
    }
    legacy.Wide(u"Bob");
    // An unchecked list is taken only when its layout ends exactly where the file does.
    WriteBytes(ListFile(), legacy.Raw() + "x");
    Start();
    EXPECT_FALSE(Manager()->LegacyFilesAllowed());
    EXPECT_EQ(Names().size(), 3u);
    Manager()->Shutdown();
    WriteBytes(ListFile(), legacy.Raw());

    Start();
    EXPECT_TRUE(Manager()->LegacyFilesAllowed());
    EXPECT_EQ(Names(), (std::vector<WideString>{u"Ann", u"Bob", u"Cid"}));
    EXPECT_EQ(Manager()->GetCurrentProfileName(), u"Bob");
    EXPECT_EQ(CurrentTestProfile()->m_generation, u'B');
    EXPECT_EQ(m_global.m_rateCounter, 11u);
    EXPECT_EQ(m_global.m_otherCounter, 12u);
    GetCurrentProfile()->Store(true);

    Restart();
    EXPECT_FALSE(Manager()->LegacyFilesAllowed());
    EXPECT_EQ(Names(), (std::vector<WideString>{u"Ann", u"Bob", u"Cid"}));
    for (const WideString& name : names) {
        ASSERT_TRUE(Manager()->SelectProfile(name) || Manager()->GetCurrentProfileName() == name);
        EXPECT_TRUE(GetCurrentProfile()->IsLoaded());
        EXPECT_EQ(CurrentTestProfile()->m_generation, name[0]);
        EXPECT_EQ(CurrentTestProfile()->m_loadedVersion, 1);
    }
}

TEST_F(ProfileManagerTest, RefusedListNeverCostsAProfileFile)
{
    Start();
    MakeProfiles({u"Ann", u"Bob", u"\u00e9mile"});
    Manager()->Shutdown();
    const std::string good = ReadBytes(ListFile());
    std::string badChecksum = good;
    badChecksum[good.size() - 3] ^= 0x10;
    // The last list counts more names than it has bytes for.
    const std::string foreign[] = {badChecksum, good.substr(0, 7), good.substr(0, good.size() - 2), "JUNK",
                                   cBytes().Text("PRFL").U32(102).U32(1).U32(1).U8(0).U32(0x40000000).Wrapped()};
    for (const std::string& list : foreign) {
        WriteBytes(ListFile(), list);
        cLogCapture log;
        Start();
        EXPECT_EQ(log.Count("profile files are kept"), 1);
        EXPECT_EQ(Names(), (std::vector<WideString>{u"Ann", u"Bob", u"\u00e9mile"}));
        // Saving the list and changing profiles keep every file.
        ASSERT_TRUE(Manager()->SelectProfile(u"Ann"));
        ASSERT_TRUE(Manager()->SaveProfileList());
        Manager()->Shutdown();
        for (const char16_t* name : {u"Ann", u"Bob", u"\u00e9mile"})
            EXPECT_TRUE(fs::exists(FileOf(name))) << list.size();
        Start();
        EXPECT_EQ(Names().size(), 3u);
        EXPECT_TRUE(Manager()->SaveProfileList());
        Manager()->Shutdown();
        for (const char16_t* name : {u"Ann", u"Bob", u"\u00e9mile"})
            EXPECT_TRUE(fs::exists(FileOf(name)));
    }
    // A lost list is rebuilt from the files as well.
    fs::remove(ListFile());
    Start();
    EXPECT_EQ(Names().size(), 3u);
    Manager()->Shutdown();
    // A global object that reads less than was written leaves the names misread and bytes
    // over: the profiles that have files stay listed.
    WriteBytes(ListFile(), good);
    Manager()->Init(&CreateTestProfile, nullptr, 1, 1);
    EXPECT_EQ(Names().size(), 3u);
}

sProfileNotice g_notice{};
void OnNotice(const sProfileNotice* notice)
{
    g_notice = *notice;
}

TEST_F(ProfileManagerTest, DamagedCurrentProfileIsReportedAndStartedAfresh)
{
    Start();
    MakeProfiles({u"Bob"});
    Manager()->SetNoticeHandler(MakeDelegate(&OnNotice));
    EXPECT_TRUE(Manager()->CheckCurrentProfile());
    Manager()->Shutdown();
    std::string bytes = ReadBytes(FileOf(u"Bob"));
    bytes[bytes.size() / 2] ^= 1;
    WriteBytes(FileOf(u"Bob"), bytes);

    Start();
    Manager()->SetNoticeHandler(MakeDelegate(&OnNotice));
    EXPECT_FALSE(GetCurrentProfile()->IsLoaded());
    cLogCapture log;
    EXPECT_FALSE(Manager()->CheckCurrentProfile());
    EXPECT_EQ(std::string(g_notice.titleId), "profile_damaged_title");
    EXPECT_EQ(std::string(g_notice.textId), "profile_damaged_text");
    EXPECT_EQ(log.Count("profile_damaged_text"), 1);
    EXPECT_EQ(Manager()->GetCurrentProfileName(), u"Bob");
    EXPECT_TRUE(GetCurrentProfile()->IsLoaded());
    EXPECT_EQ(CurrentTestProfile()->m_generation, 0u);
}

DelegateWord g_eventValue = 0;
void OnProfileEvent(DelegateWord value)
{
    g_eventValue = value;
}

TEST_F(ProfileManagerTest, NotifyGoesToTheCurrentProfileOrTheHandler)
{
    Start();
    MakeProfiles({u"Bob"});
    Manager()->SetProfileEventHandler(MakeDelegate(&OnProfileEvent));
    Manager()->NotifyProfile(u"Ann", 17);
    EXPECT_EQ(g_eventValue, 17);
    g_eventValue = 0;
    Manager()->NotifyProfile(u"Bob", 18);
    EXPECT_EQ(g_eventValue, 0);
}

class SaveSlotTest : public ProfileManagerTest
{
protected:
    void SetUp() override
    {
        ProfileManagerTest::SetUp();
        PushCurrentFolder(m_user.Root().Path());
        fs::create_directories(SlotFolder());
    }
    void TearDown() override
    {
        PopCurrentFolder();
        ProfileManagerTest::TearDown();
    }
    std::string SlotFolder() const { return m_user.Root().Path() + "/SaveSlots"; }
    std::string SlotList() const { return SlotFolder() + "/saveslots.data"; }
    void WriteSlots(uint32_t gameVersion, std::initializer_list<const char16_t*> names)
    {
        WriteSaveSlots(SlotFolder(), gameVersion, names);
    }
    std::vector<WideString> Slots()
    {
        std::vector<WideString> names;
        Manager()->GetSaveSlotNames(names);
        return names;
    }
};

TEST_F(SaveSlotTest, SlotsLoadOnlyWhenTheCheatFlagIsSetBeforeInit)
{
    WriteSlots(1, {u"Beach", u"Alps"});
    Start();
    Manager()->SetCheatMode(true);
    MakeProfiles({u"Bob"});
    std::vector<WideString> none;
    EXPECT_FALSE(Manager()->GetSaveSlotNames(none));
    EXPECT_FALSE(Manager()->LoadSaveSlot(u"Beach"));
    EXPECT_FALSE(Manager()->DeleteSaveSlot(u"Beach"));
    EXPECT_FALSE(Manager()->RenameSaveSlot(u"Beach", u"Sea"));

    Manager()->Shutdown();
    Manager()->SetCheatMode(true);
    Start();
    EXPECT_EQ(Slots(), (std::vector<WideString>{u"Beach", u"Alps"}));
    ASSERT_TRUE(Manager()->LoadSaveSlot(u"Alps"));
    EXPECT_EQ(CurrentTestProfile()->m_generation, u'A');
    EXPECT_EQ(cConfig::Instance()->GetValue("sound_volume"), "0.200000");
    EXPECT_FALSE(Manager()->LoadSaveSlot(u"Nowhere"));

    EXPECT_FALSE(Manager()->RenameSaveSlot(u"Beach", u"Alps"));
    ASSERT_TRUE(Manager()->RenameSaveSlot(u"Beach", u"Sea"));
    EXPECT_TRUE(fs::exists(SlotFolder() + "/" + ProfileFileName(u"Sea", true)));
    ASSERT_TRUE(Manager()->DeleteSaveSlot(u"Alps"));
    EXPECT_FALSE(fs::exists(SlotFolder() + "/" + ProfileFileName(u"Alps", true)));
    EXPECT_EQ(ReadBytes(SlotList()), cBytes().Text("PRFL").U32(102).U32(1).U32(1).Wide(u"Sea").Raw());
}

TEST_F(SaveSlotTest, MissingListGivesNoSlotsAndAForeignOneLeavesThemUnloaded)
{
    struct Case
    {
        std::string list;
        bool loaded;
    };
    const Case cases[] = {
        {"", true},
        {cBytes().Text("PRFL").U32(102).U32(2).U32(0).Raw(), false},
        {cBytes().Text("PRFL").U32(99).U32(1).U32(0).Raw(), false},
        {cBytes().Text("LFRP").U32(102).U32(1).U32(0).Raw(), false},
        {cBytes().Text("PRFL").U32(102).U32(1).U32(0x10000000).Raw(), false},
        {cBytes().Text("PRFL").U32(102).U32(1).U32(1).U32(0x7FFFFFFF).Raw(), false},
    };
    for (const Case& c : cases) {
        fs::remove(SlotList());
        if (!c.list.empty())
            WriteBytes(SlotList(), c.list);
        Manager()->Shutdown();
        Manager()->SetCheatMode(true);
        Start();
        std::vector<WideString> names;
        EXPECT_EQ(Manager()->GetSaveSlotNames(names), c.loaded) << c.list.size();
    }
}

} // namespace
