// The game as a player starts it: the real program, its real start-up, looked at from
// outside (exit code, standard error, the files in the per-user folder).
#include "support/ChildProcess.h"
#include "support/LockHolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kStartTimeoutMs = 60000;

class GameStartupTest : public ::testing::Test
{
protected:
    std::string UserFolder() const { return m_home.Path() + "/Quillmoor's games/pz"; }
    std::string Stderr() const { return ReadFileText(m_output / "stderr"); }
    std::string Stdout() const { return ReadFileText(m_output / "stdout"); }

    // The game started in the folder with the given arguments (through the launcher's
    // command when one is given); the environment names the per-user folders of this test
    // and keeps the offscreen driver of the tests.
    std::unique_ptr<cChildProcess> StartGame(const std::string& folder, std::vector<std::string> arguments = {},
                                             std::map<std::string, std::optional<std::string>> env = {},
                                             const std::vector<std::string>& launcher = {})
    {
        arguments.insert(arguments.begin(), BuiltProgram("resort"));
        arguments = Launched(launcher, arguments);
        sChildOptions options;
        options.workingFolder = folder;
        options.env = {{"XDG_DATA_HOME", m_home.Path()}, {"XDG_RUNTIME_DIR", m_runtime.Path()},
                       // The GL driver keeps allocations of its own until the process ends.
                       {"ASAN_OPTIONS", std::string("detect_leaks=0")}};
        for (const auto& [name, value] : env)
            options.env[name] = value;
        options.stderrFile = m_output / "stderr";
        options.stdoutFile = m_output / "stdout";
        return std::make_unique<cChildProcess>(arguments, options);
    }

    // Runs the game to its end; fails the test when it is still running after the timeout.
    int RunGame(const std::string& folder, const std::vector<std::string>& arguments = {},
                const std::map<std::string, std::optional<std::string>>& env = {},
                const std::vector<std::string>& launcher = {})
    {
        auto game = StartGame(folder, arguments, env, launcher);
        int result = 0;
        if (!game->WaitFor(kStartTimeoutMs, result)) {
            ADD_FAILURE() << "the game did not end; stderr:\n" << Stderr();
            return -1000;
        }
        return result;
    }

    // The files of the user folder whose names match the pattern.
    std::vector<std::string> UserFiles(const std::string& pattern) const
    {
        std::vector<std::string> names;
        if (!fs::is_directory(UserFolder()))
            return names;
        for (const auto& entry : fs::directory_iterator(UserFolder())) {
            const std::string name = entry.path().filename().string();
            if (std::regex_match(name, std::regex(pattern)))
                names.push_back(name);
        }
        return names;
    }

    cTempFolder m_home;
    cTempFolder m_runtime;
    cTempFolder m_output;
    cTempFolder m_elsewhere; // a folder without game data
};

bool WaitForText(const std::string& path, const std::string& text)
{
    for (int waited = 0; waited < kStartTimeoutMs / 20; ++waited) {
        if (ReadFileText(path).find(text) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TEST_F(GameStartupTest, HelpPrintsTheOptionsAndStartsNothing)
{
    EXPECT_EQ(RunGame(m_elsewhere.Path(), {"--help"}), 0);
    for (const char* option :
         {"--data DIR", "-lang CODE", "-loc CODE", "-pack", "-o DIR", "-no_compress", "--quit-at-menu", "--help"})
        EXPECT_NE(Stdout().find(option), std::string::npos) << option;
    EXPECT_FALSE(fs::exists(UserFolder()));
}

// Started where there is no game data, the game plays on the content it was built with;
// a crash then leaves its files beside the log, although the log folder is kept in the
// engine's "\" form.
TEST_F(GameStartupTest, StartedElsewhereItFindsItsContentAndACrashLeavesItsFilesBesideTheLog)
{
    auto game = StartGame(m_elsewhere.Path());
    const std::string log = UserFolder() + "/pz_0.txt";
    ASSERT_TRUE(WaitForText(log, "Engine is initialized.")) << Stderr();
    game->Signal(SIGSEGV);
    EXPECT_EQ(game->Wait(), -SIGSEGV);

    EXPECT_EQ(UserFiles(R"(crash_log_\d{8}-\d{6}\.dmp)").size(), 1u);
    const std::vector<std::string> reports = UserFiles(R"(crash_log_\d{8}-\d{6}\.txt)");
    ASSERT_EQ(reports.size(), 1u);
    const std::string report = ReadFileText(UserFolder() + "/" + reports[0]);
    EXPECT_EQ(report.rfind("==========CRASH==========\n", 0), 0u);
    EXPECT_NE(ReadFileText(log).find(report), std::string::npos);
}

// Without game data the fatal message names every folder looked in, on standard error and,
// when there is a log folder, in the log; without a per-user folder the log keeps its
// name, its output and its fatal stop, and the instance lock goes to the runtime folder.
TEST_F(GameStartupTest, WithoutGameDataTheFatalMessageNamesTheFoldersSearched)
{
    for (const bool userFolderUsable : {true, false}) {
        SCOPED_TRACE(userFolderUsable);
        cTempFolder blocked;
        const std::string home = userFolderUsable ? m_home.Path() : blocked.WriteFile("file", "not a folder");
        EXPECT_EQ(RunGame(m_elsewhere.Path(), {"--data", m_elsewhere.Path()}, {{"XDG_DATA_HOME", home}}), 1);
        const std::string fatal = "PROGRAM ABORTING! game_config.xml is missing! No game data (\"data\" or "
                                  "\"resources.dat\") in " + m_elsewhere.Path() + ";";
        EXPECT_NE(Stderr().find(fatal), std::string::npos) << Stderr();
        if (userFolderUsable) {
            EXPECT_NE(ReadFileText(UserFolder() + "/pz_0.txt").find(fatal), std::string::npos);
        } else {
            EXPECT_NE(Stderr().find("Can not create profile folder: "), std::string::npos);
            EXPECT_TRUE(fs::exists(m_runtime / "pzmy_project.instance/lock"));
        }
    }
}

TEST_F(GameStartupTest, WithoutADisplayItSaysSoOnceAndLeavesTheSettingsAlone)
{
    const std::string settings = "<?xml version=\"1.0\"?>\n<config><item id=\"video.window\" value=\"true\"/></config>\n";
    cTempFolder written;
    fs::create_directories(UserFolder());
    const std::string config = UserFolder() + "/pz.xml";
    fs::copy_file(written.WriteFile("pz.xml", settings), config);

    EXPECT_EQ(RunGame(ContentFolder(), {},
                      {{"SDL_VIDEODRIVER", std::nullopt}, {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}}),
              1);
    const std::string message = "no usable display";
    const std::string errors = Stderr();
    EXPECT_NE(errors.find(message), std::string::npos) << errors;
    EXPECT_EQ(errors.find(message), errors.rfind(message)) << errors;
    EXPECT_NE(ReadFileText(UserFolder() + "/pz_0.txt").find(message), std::string::npos);
    EXPECT_EQ(ReadFileText(config), settings);
}

// A second copy stands aside for the first, says whether it could ask that one to come
// forward, and writes nothing: started from the same session, or from another one in a
// process namespace of its own (as sandboxed launches are), it asks the first forward; a
// holder that does not listen cannot be asked.
TEST_F(GameStartupTest, ASecondCopyStandsAsideSaysWhatItDidAndWritesNothing)
{
    cTempFolder otherRuntime;
    fs::permissions(otherRuntime.Path(), fs::perms::owner_all);
    const char* asked = "pz is already running for this user: it was asked to bring its window to the front";
    const struct
    {
        const char* label;
        std::optional<std::string> firstRuntime; // none: the test holds the lock itself
        std::vector<std::string> launcher;
        const char* said;
    } cases[] = {
        {"the same session", m_runtime.Path(), {}, asked},
        {"another session in its own process namespace", otherRuntime.Path(), InOwnPidNamespace(), asked},
        {"a holder that does not listen", std::nullopt, {}, "pz is already running for this user, and could not "
                                                            "be asked to bring its window to the front"},
    };
    fs::create_directories(UserFolder());
    const std::string settings = "<config><item id=\"music_volume\" value=\"0.2\"/></config>";
    cTempFolder written;
    fs::copy_file(written.WriteFile("pz.xml", settings), UserFolder() + "/pz.xml");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.firstRuntime == otherRuntime.Path() && c.launcher.empty())
            continue; // no process namespace of its own can be made here
        std::unique_ptr<cChildProcess> holder;
        int heldByTest = -1;
        if (c.firstRuntime) {
            // The first copy: a stand-in that holds the lock in the game's folder.
            sChildOptions first;
            first.env["XDG_RUNTIME_DIR"] = c.firstRuntime;
            holder = StartLockHolder(UserFolder(), kStartTimeoutMs, {}, first);
            ASSERT_TRUE(holder) << "the stand-in did not take the lock";
        } else {
            const std::string lockFolder = UserFolder() + "/pzmy_project.instance";
            fs::create_directory(lockFolder);
            fs::permissions(lockFolder, fs::perms::owner_all);
            heldByTest = ::open((lockFolder + "/lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            ASSERT_EQ(::flock(heldByTest, LOCK_EX | LOCK_NB), 0) << std::strerror(errno);
        }

        EXPECT_EQ(RunGame(ContentFolder(), {}, {}, c.launcher), 0);
        EXPECT_NE(Stderr().find(c.said), std::string::npos) << Stderr();
        if (holder) {
            int firstResult = -1;
            ASSERT_TRUE(holder->WaitFor(kStartTimeoutMs, firstResult)) << "the stand-in was not asked forward";
            EXPECT_EQ(firstResult, 0);
        }
        if (heldByTest >= 0)
            ::close(heldByTest);
        EXPECT_EQ(ReadFileText(UserFolder() + "/pz.xml"), settings);
        EXPECT_TRUE(UserFiles(R"(pz_\d\.txt)").empty());
        fs::remove(UserFolder() + "/ready");
    }
}

// A fault during the start-up is reported, before the log has a folder too: without a per-user
// folder (its path runs through a file), the game's settings of its data are a pipe that
// holds the start-up inside their opening while the fault arrives.
TEST_F(GameStartupTest, AFaultDuringStartUpIsReported)
{
    cTempFolder blocked;
    fs::create_directory(m_elsewhere / "data");
    const std::string pipe = m_elsewhere / "data/game_config.xml";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    auto game = StartGame(m_elsewhere.Path(), {"--data", m_elsewhere.Path()},
                          {{"XDG_DATA_HOME", blocked.WriteFile("file", "not a folder")}});
    // A writer can open the pipe once the game has opened it for reading.
    int writer = -1;
    for (int waited = 0; waited < kStartTimeoutMs / 10 && writer < 0; ++waited) {
        writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer < 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_GE(writer, 0);
    game->Signal(SIGSEGV);
    EXPECT_EQ(game->Wait(), -SIGSEGV);
    ::close(writer);
    const std::string errors = Stderr();
    EXPECT_NE(errors.find("==========CRASH==========\n"), std::string::npos) << errors;
    EXPECT_NE(errors.find("resort caused an EXCEPTION_ACCESS_VIOLATION in module "), std::string::npos) << errors;
    // The log had no folder: no crash files anywhere.
    for (const cTempFolder* folder : {&m_home, &m_elsewhere, &blocked})
        for (const auto& entry : fs::recursive_directory_iterator(folder->Path()))
            EXPECT_EQ(entry.path().filename().string().find("crash_log_"), std::string::npos) << entry.path();
}

// A termination signal at each stage of the start (during the logos, once the screens
// are loaded) ends the game at once, without the quit question, with exit code 0, a
// complete log and the profile list written; a first start makes no profile of its own.
TEST_F(GameStartupTest, ATerminationSignalAtAnyStageEndsTheGameAndKeepsTheProfileList)
{
    const struct
    {
        const char* stage;
        const char* waitFor;
    } cases[] = {
        {"logos", "Engine is initialized."},
        {"main menu", "The game's screens are loaded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        cTempFolder home;
        auto game = StartGame(ContentFolder(), {}, {{"XDG_DATA_HOME", home.Path()}});
        const std::string folder = home.Path() + "/Quillmoor's games/pz";
        const std::string log = folder + "/pz_0.txt";
        ASSERT_TRUE(WaitForText(log, c.waitFor)) << Stderr();
        game->Signal(SIGTERM);
        int result = 0;
        ASSERT_TRUE(game->WaitFor(kStartTimeoutMs, result)) << "the game did not end; stderr:\n" << Stderr();
        EXPECT_EQ(result, 0) << Stderr();
        const std::string written = ReadFileText(log);
        EXPECT_NE(written.find("A termination signal arrived: the game quits"), std::string::npos) << written;
        EXPECT_NE(written.find("Log end:"), std::string::npos) << written;
        EXPECT_TRUE(fs::exists(folder + "/profiles.data"));
        EXPECT_FALSE(fs::exists(folder + "/Player.data"));
    }
}

// Building the packs opens no window, says nothing at error level about a good content
// folder and leaves the per-user files alone: no settings, no profile list.
TEST_F(GameStartupTest, BuildingThePacksIsQuietAndWritesNothingOfThePlayers)
{
    cTempFolder packs;
    EXPECT_EQ(RunGame(ContentFolder(), {"-pack", "-o", packs.Path()}), 0) << Stderr();
    EXPECT_EQ(Stderr().find("Error: "), std::string::npos) << Stderr();
    EXPECT_FALSE(fs::exists(UserFolder() + "/pz.xml"));
    EXPECT_FALSE(fs::exists(UserFolder() + "/profiles.data"));
    EXPECT_FALSE(fs::is_empty(packs.Path())) << Stderr();
}

// A pack cut short (a broken download or copy) ends the start with a message naming the
// file and a failed exit, whichever pack it is.
TEST_F(GameStartupTest, ATruncatedPackEndsTheStartNamingIt)
{
    cTempFolder built;
    ASSERT_EQ(RunGame(ContentFolder(), {"-pack", "-o", built.Path()}), 0) << Stderr();
    for (const char* pack : {"data", "localization.en"}) {
        SCOPED_TRACE(pack);
        cTempFolder packs;
        fs::copy(built.Path(), packs.Path(), fs::copy_options::recursive);
        const fs::path cut = packs / pack;
        fs::resize_file(cut, fs::file_size(cut) - 1);
        EXPECT_EQ(RunGame(m_elsewhere.Path(), {"--data", packs.Path()}), 1);
        const std::string errors = Stderr();
        const size_t message = errors.find("The game data is damaged: the pack file ");
        ASSERT_NE(message, std::string::npos) << errors;
        EXPECT_NE(errors.find(cut.string() + " could not be read", message), std::string::npos) << errors;
    }
}

// A per-user folder that cannot be made (its path runs through a file) or, for a user
// other than root, one that cannot be written: the game says so and still reaches its
// main menu, whose first frame ends it as asked.
TEST_F(GameStartupTest, AnUnusablePerUserFolderIsReportedAndTheMenuStillShows)
{
    cTempFolder blocked;
    const std::string underAFile = blocked.WriteFile("file", "not a folder") + "/home";
    const struct
    {
        const char* name;
        std::string home;
        bool readOnly;
        const char* message;
    } cases[] = {
        {"under a file", underAFile, false, "Can not create profile folder: "},
        {"read-only", m_home.Path(), true, "Can not write "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.readOnly) {
            // Last in the table: the skip ends the test after the cases before it ran.
            if (::geteuid() == 0)
                GTEST_SKIP() << c.name << ": root writes into read-only folders";
            fs::create_directories(UserFolder());
            fs::permissions(UserFolder(), fs::perms::owner_read | fs::perms::owner_exec);
        }
        const int result = RunGame(ContentFolder(), {"--quit-at-menu"}, {{"XDG_DATA_HOME", c.home}});
        if (c.readOnly)
            fs::permissions(UserFolder(), fs::perms::owner_all);
        EXPECT_EQ(result, 0) << Stderr();
        EXPECT_NE(Stderr().find(c.message), std::string::npos) << Stderr();
    }
}

// Renames the main menu's scene, with every resolution's variant.
void RemoveMainMenuScene(const fs::path& data)
{
    const fs::path menus = data / "scenes/menus.resource";
    const std::string text = std::regex_replace(ReadFileText(menus), std::regex("name=\"mainmenu"), "name=\"gonemenu");
    std::ofstream(menus, std::ios::binary) << text;
}

// Content with a part missing: without its main menu "--quit-at-menu" fails and says why;
// without its scripts or sounds the menu still shows and the log says what is missing.
struct sMissingContent
{
    const char* name;
    std::function<void(const fs::path&)> damage;
    int exitCode;
    const char* message;
};

const sMissingContent kMissingContent[] = {
    {"no main menu scene", RemoveMainMenuScene, 1, "The main menu was not built"},
    {"no scripts", [](const fs::path& data) { fs::remove_all(data / "scripts"); }, 0, "The game data has no scripts"},
    {"no sounds", [](const fs::path& data) { fs::remove_all(data / "sounds"); }, 0, "The game data has no sounds"},
};

// Each a test of its own: a game started on a copy of the content.
class GameStartupMissingContentTest : public GameStartupTest, public ::testing::WithParamInterface<sMissingContent>
{
};

TEST_P(GameStartupMissingContentTest, IsLoggedAndAMenuThatWasNotBuiltFailsTheCheck)
{
    const sMissingContent& c = GetParam();
    SCOPED_TRACE(c.name);
    cTempFolder content;
    fs::copy(ContentFolder(), content.Path(), fs::copy_options::recursive);
    c.damage(fs::path(content.Path()) / "data");
    fs::remove(UserFolder() + "/pz_0.txt");
    EXPECT_EQ(RunGame(content.Path(), {"--quit-at-menu"}), c.exitCode) << Stderr();
    const std::string log = ReadFileText(UserFolder() + "/pz_0.txt");
    EXPECT_NE(log.find(c.message), std::string::npos) << log;
    EXPECT_EQ(log.find("The main menu is shown") != std::string::npos, c.exitCode == 0) << log;
}

INSTANTIATE_TEST_SUITE_P(Missing, GameStartupMissingContentTest, ::testing::ValuesIn(kMissingContent));

// Played rather than checked, a game without its main menu does not stay on a black screen:
// it shows the window system's box and ends with a failure. The offscreen driver has no
// box to show, so the log says that the player could not be told.
TEST_F(GameStartupTest, APlayedGameWithoutItsMainMenuTriesToTellThePlayerAndEnds)
{
    cTempFolder content;
    fs::copy(ContentFolder(), content.Path(), fs::copy_options::recursive);
    RemoveMainMenuScene(fs::path(content.Path()) / "data");
    EXPECT_EQ(RunGame(content.Path(), {}, {{"DISPLAY", std::nullopt}}), 1) << Stderr();
    const std::string log = ReadFileText(UserFolder() + "/pz_0.txt");
    EXPECT_NE(log.find("The main menu was not built"), std::string::npos) << log;
    EXPECT_NE(log.find("The player could not be told that the main menu is missing"), std::string::npos) << log;
}

} // namespace

namespace {

constexpr uid_t kPlayer = 65534;

// What another account's copy finds planted in the player's folders: the shared names a
// copy used to open and the files it writes, made links, hard links or pipes to an outside
// file of root's; an existing data folder or only the player's home; a folder others can
// change, or one its owner's own private group can write (umask 002).
struct sPlanted
{
    const char* label;
    std::function<void(const std::string& dataFolder, const std::string& outsideFile)> plant;
    bool dataFolderMade = true;
    mode_t dataFolderMode = 0755;
    bool playerRefused = false;
};

void PrintTo(const sPlanted& planted, std::ostream* out)
{
    *out << planted.label;
}

void PlantLink(const std::string& target, const std::string& link)
{
    fs::create_symlink(target, link);
    ASSERT_EQ(::lchown(link.c_str(), kPlayer, kPlayer), 0) << std::strerror(errno);
}

const sPlanted kPlanted[] = {
    {"the shared lock file a link to an outside file",
     [](const std::string& data, const std::string& outside) { PlantLink(outside, data + "/pzmy_project.lock"); }},
    {"the shared lock file a dangling link",
     [](const std::string& data, const std::string& outside) {
         PlantLink(outside + ".made", data + "/pzmy_project.lock");
     }},
    {"the shared lock file a hard link",
     [](const std::string& data, const std::string& outside) {
         fs::create_hard_link(outside, data + "/pzmy_project.lock");
     }},
    {"the temporary file a link",
     [](const std::string& data, const std::string& outside) { PlantLink(outside, data + "/temp_file"); }},
    {"the inner lock a hard link",
     [](const std::string& data, const std::string& outside) {
         const std::string folder = data + "/pzmy_project.instance";
         fs::create_directory(folder);
         ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
         ASSERT_EQ(::chown(folder.c_str(), kPlayer, kPlayer), 0);
         fs::create_hard_link(outside, folder + "/lock");
     }},
    {"a pipe as the shared lock file",
     [](const std::string& data, const std::string&) {
         const std::string pipe = data + "/pzmy_project.lock";
         ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
         ASSERT_EQ(::chown(pipe.c_str(), kPlayer, kPlayer), 0);
     }},
    {"no data folder yet, in the player's home", [](const std::string&, const std::string&) {}, false},
    {"a data folder others can change", [](const std::string&, const std::string&) {}, true, 0777, true},
    {"a data folder its owner's private group can write", [](const std::string&, const std::string&) {}, true,
     0775},
};

// Every entry under the folder, links not followed: its type, owner, mode, and its content or
// target.
std::string TreeState(const std::string& folder)
{
    std::string state;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        struct stat info{};
        const std::string path = entry.path().string();
        ::lstat(path.c_str(), &info);
        state += path + " " + std::to_string(info.st_mode) + " " + std::to_string(info.st_uid) + ":" +
                 std::to_string(info.st_gid);
        if (S_ISLNK(info.st_mode))
            state += " -> " + fs::read_symlink(path).string();
        else if (S_ISREG(info.st_mode))
            state += " [" + ReadFileText(path) + "]";
        state += "\n";
    }
    return state;
}

class ForeignDataFolderTest : public GameStartupTest, public ::testing::WithParamInterface<sPlanted>
{
};

// Root starts the game with HOME at a player's home (as sudo keeping HOME does): whatever the
// player's folders hold, the copy says whose they are, writes nothing anywhere and ends;
// nothing outside changes. The player's own copy then starts and saves, never writing through
// what was planted (only where others can change its folder is it refused too, and told).
TEST_P(ForeignDataFolderTest, AnotherAccountsCopyTouchesNothingAndThePlayersOwnPlays)
{
    const sPlanted& planted = GetParam();
    if (::geteuid() != 0 || !fs::exists("/usr/bin/setpriv"))
        GTEST_SKIP() << "only root can run a copy on another account's folder, and setpriv starts the player's";
    cTempFolder home;
    cTempFolder outside;
    ASSERT_EQ(::chown(home.Path().c_str(), kPlayer, kPlayer), 0) << std::strerror(errno);
    ASSERT_EQ(::chmod(home.Path().c_str(), 0755), 0);
    const std::string outsideFile = outside.WriteFile("root's", "root's own");
    ASSERT_EQ(::chmod(outsideFile.c_str(), 0600), 0);
    const std::string data = home / ".local/share/Quillmoor's games/pz";
    if (planted.dataFolderMade) {
        fs::create_directories(data);
        for (std::string folder = data; folder != home.Path(); folder = fs::path(folder).parent_path().string())
            ASSERT_EQ(::chown(folder.c_str(), kPlayer, kPlayer), 0);
        ASSERT_EQ(::chmod(data.c_str(), planted.dataFolderMode), 0);
        planted.plant(data, outsideFile);
    }
    const std::map<std::string, std::optional<std::string>> homeOnly{
        {"XDG_DATA_HOME", std::nullopt}, {"XDG_RUNTIME_DIR", std::nullopt}, {"HOME", home.Path()}};

    const std::string homeBefore = TreeState(home.Path());
    const std::string outsideBefore = TreeState(outside.Path());
    EXPECT_EQ(RunGame(ContentFolder(), {"--quit-at-menu"}, homeOnly), 1);
    const std::string told = "The game's data folder \"" + data + "\" " +
                             (planted.dataFolderMade ? "is in \"" + home / ".local/share"
                                                     : "would be made in \"" + home.Path()) +
                             "\", which belongs to the account \"nobody\", not to \"root\"";
    EXPECT_NE(Stderr().find(told), std::string::npos) << Stderr();
    EXPECT_NE(Stderr().find("Start it from the account \"nobody\"."), std::string::npos) << Stderr();
    EXPECT_EQ(TreeState(home.Path()), homeBefore);
    EXPECT_EQ(TreeState(outside.Path()), outsideBefore);

    const std::vector<std::string> asPlayer{"/usr/bin/setpriv", "--reuid=" + std::to_string(kPlayer),
                                            "--regid=" + std::to_string(kPlayer), "--clear-groups", "--"};
    if (planted.playerRefused) {
        EXPECT_EQ(RunGame(ContentFolder(), {"--quit-at-menu"}, homeOnly, asPlayer), 1);
        EXPECT_NE(Stderr().find("can be changed by other accounts (its mode is 0777)"), std::string::npos)
            << Stderr();
        ASSERT_EQ(::chmod(data.c_str(), 0755), 0);
    }
    EXPECT_EQ(RunGame(ContentFolder(), {"--quit-at-menu"}, homeOnly, asPlayer), 0) << Stderr();
    EXPECT_EQ(Stderr().find("Can not write"), std::string::npos) << Stderr();
    struct stat settings{};
    ASSERT_EQ(::lstat((data + "/pz.xml").c_str(), &settings), 0) << Stderr();
    EXPECT_TRUE(S_ISREG(settings.st_mode));
    EXPECT_EQ(settings.st_uid, kPlayer);
    EXPECT_NE(ReadFileText(data + "/pz.xml").find("<config"), std::string::npos);
    EXPECT_FALSE(fs::exists(fs::symlink_status(data + "/temp_file")));
    EXPECT_EQ(TreeState(outside.Path()), outsideBefore);
}

INSTANTIATE_TEST_SUITE_P(Planted, ForeignDataFolderTest, ::testing::ValuesIn(kPlanted),
                         [](const ::testing::TestParamInfo<sPlanted>& info) {
                             std::string name;
                             for (const char* c = info.param.label; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

} // namespace
