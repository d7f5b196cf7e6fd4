/*
 * Checks the log files from outside: a helper program logs in a process of its own, and the test
 * reads the folder after it has exited, when the footer or the abort line is in place. Choosing
 * the file name and counting errors need no second process and are tested directly.
 */
#include "core/LogRotation.h"
#include "core/Logger.h"
#include "io/CurrentFolder.h"
#include "platform/Process.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

namespace fs = std::filesystem;

namespace {

// A set makes the comparison independent of the order in which the folder is listed.
std::set<std::string> Names(const cTempFolder& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        names.insert(entry.path().filename().string());
    return names;
}

int RunLogger(const std::string& folder, const std::string& mode, const std::string& shortName = "pz")
{
    // Waits for the child to end, so its files are finished when this returns its exit code.
    return SpawnProcessAndWait({std::string(RESORT_TEST_BIN_DIR) + "/logger_child", folder, shortName, mode});
}

// The day takes two characters and may begin with a blank, hence the blank in its first class.
const char* const kDate = "[A-Z][a-z]{2} [A-Z][a-z]{2} [ 123][0-9] [0-9:]{8} [0-9]{4}";

} // namespace

TEST(LogRotation, KeepsTheLastFiveFiles)
{
    struct Case
    {
        int existing;
        std::string chosen;
    };
    const Case cases[] = {{0, "pz_0.txt"}, {1, "pz_1.txt"}, {4, "pz_4.txt"}, {5, "pz_4.txt"}, {6, "pz_4.txt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.existing << " existing");
        cTempFolder folder;
        for (int i = 0; i < c.existing; ++i)
            folder.WriteFile("pz_" + std::to_string(i) + ".txt", "file " + std::to_string(i));
        // A file with another prefix must be neither counted, renamed nor deleted.
        folder.WriteFile("other_0.txt", "not ours");
        const std::string chosen = RotateLogFiles(folder.Path(), "pz");
        EXPECT_EQ(chosen, c.chosen);
        // The newest files move down to close the numbers up; the oldest are gone.
        const int kept = std::min(c.existing, 4);
        // With 6 files, 4 are kept and first is 2: pz_2 to pz_5 become pz_0 to pz_3, and the new
        // log gets pz_4.
        const int first = c.existing - kept;
        std::set<std::string> expected = {"other_0.txt"};
        for (int i = 0; i < kept; ++i) {
            const std::string name = "pz_" + std::to_string(i) + ".txt";
            expected.insert(name);
            EXPECT_EQ(folder.ReadFile(name), "file " + std::to_string(first + i));
        }
        // The chosen name is not among the expected ones, because rotation only picks it and does
        // not create the file.
        EXPECT_EQ(Names(folder), expected);
    }
}

TEST(Logger, WritesHeaderLinesAndFooterAfterOpenOnly)
{
    cTempFolder folder;
    ASSERT_EQ(RunLogger(folder.Path(), "plain"), 0);
    ASSERT_EQ(Names(folder), std::set<std::string>{"pz_0.txt"});
    const std::string text = folder.ReadFile("pz_0.txt");
    // This is regex text: four backslashes here are two in the pattern and match one in the log.
    const std::string body = "first line\n"
                             "Warning: Texture missing!\n"
                             "sources\\\\game\\\\cLevel\\(42\\): Error: bad level 7!\n";
    EXPECT_TRUE(std::regex_match(text, std::regex(std::string("======== pz Log: ") + kDate + " ========\n\n" + body +
                                                  "\n======== pz Log end: " + kDate + " ========\n")))
        << text;

    // A second run leaves the first log alone and takes the next number.
    ASSERT_EQ(RunLogger(folder.Path(), "plain"), 0);
    EXPECT_EQ(Names(folder), (std::set<std::string>{"pz_0.txt", "pz_1.txt"}));
}

TEST(Logger, FatalLineIsWrittenAndTheExitCodeIsAFailure)
{
    cTempFolder folder;
    const int code = RunLogger(folder.Path(), "fatal");
    EXPECT_NE(code, 0);
    EXPECT_NE(code, -1);
    const std::string text = folder.ReadFile("pz_0.txt");
    // The site is named relative to the repository, not by the build machine's folders.
    EXPECT_TRUE(std::regex_search(
        text, std::regex("\ntests/helpers/logger_child\\.cpp\\([0-9]+\\): PROGRAM ABORTING! cannot continue\n$")))
        << text;
    // An aborting process does not get as far as writing the footer.
    EXPECT_EQ(text.find("Log end"), std::string::npos);
}

TEST(Logger, WorkingFolderFirstAndNoShortNameNoFile)
{
    cTempFolder folder;
    fs::create_directory(folder / "logs");
    fs::create_directory(folder / "work");
    // The child starts in the current folder, so this decides where its "working" mode can put the
    // log.
    PushCurrentFolder(folder / "work");
    EXPECT_EQ(RunLogger(folder / "logs", "working"), 0);
    // An empty short name gives no file at all, yet the program still ends normally.
    EXPECT_EQ(RunLogger(folder / "logs", "plain", ""), 0);
    PopCurrentFolder();
    EXPECT_TRUE(fs::exists(folder / "work/pz_0.txt"));
    EXPECT_TRUE(fs::is_empty(folder / "logs"));
    // A log folder that does not exist is not created, and logging without a file is no failure.
    EXPECT_EQ(RunLogger(folder / "missing", "plain"), 0);
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

// A scripted run fails on any entry at error level; warnings and messages do not count.
TEST(Logger, CountsEntriesAtErrorLevelOnly)
{
    cLogger* logger = cLogger::Instance();
    // The counter belongs to the process and may already hold other tests' errors, so only the
    // difference is checked.
    const uint32_t before = logger->ErrorCount();
    LOG_MESSAGE("counted %s", "nothing");
    LOG_WARNING("counted %s", "nothing");
    EXPECT_EQ(logger->ErrorCount(), before);
    LOG_ERROR("counted %s", "once");
    EXPECT_EQ(logger->ErrorCount(), before + 1);
}
