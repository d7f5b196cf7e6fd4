#include "app/EntryPoint.h"
#include "app/Language.h"
#include "app/Shell.h"
#include "platform/FileSystem.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(ShellTest, OnlyPlainWebLinksAreOpenable)
{
    const std::pair<const char*, bool> cases[] = {
        {"http://example.org/page", true},
        {"HTTPS://example.org/?a=1&b=2", true},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"-https://example.org", false},
        {"http://", false},
        {"", false},
    };
    for (const auto& [text, openable] : cases)
        EXPECT_EQ(IsOpenableLink(text), openable) << text;
}

// Working-directory changes are process-wide: each test restores the folder.
struct cFolderGuard
{
    std::string saved = GetWorkingDirectory();
    ~cFolderGuard() { SetWorkingDirectory(saved); }
};

TEST(ShellTest, MissingProgramIsSkipped)
{
    cFolderGuard guard;
    cTempFolder folder;
    SetWorkingDirectory(folder.Path());
    EXPECT_FALSE(StartProgram("fscommand\\lobrun.exe"));
    std::ofstream((folder / "plain.txt")) << "not a program";
    EXPECT_FALSE(StartProgram("plain.txt"));
}

TEST(EntryTest, WorkingDirectoryFollowsTheContent)
{
    cFolderGuard guard;
    cTempFolder withData;
    std::filesystem::create_directories(withData / "data");
    SetWorkingDirectory(withData.Path());
    ChooseWorkingDirectory();
    EXPECT_EQ(GetWorkingDirectory(), withData.Path());

    cTempFolder empty;
    SetWorkingDirectory(empty.Path());
    ChooseWorkingDirectory();
    EXPECT_EQ(GetWorkingDirectory(), GetExecutableFolder());
}

TEST(EntryTest, LanguageNeedsItsLocalisationFolder)
{
    cFolderGuard guard;
    cTempFolder folder;
    SetWorkingDirectory(folder.Path());
    SetLanguage("");
    EXPECT_EQ(GetLanguage(), "en");
    SetLanguage("fr");
    EXPECT_EQ(GetLanguage(), "en");
    std::filesystem::create_directories(folder / "localization.fr");
    EXPECT_EQ(GetLanguage(), "fr");
    SetLanguage("");
}

} // namespace
