/*
 * Checks folder creation, moving and removing files, the per-user data folder and the date text
 * against a real temporary folder. Paths are given with backslashes in many calls and then checked
 * with forward slashes, so separator conversion is covered along the way.
 */
#include "core/DateText.h"
#include "io/FileOperations.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

namespace fs = std::filesystem;

TEST(FileOperations, CreateFolderMakesMissingParents)
{
    cTempFolder folder;
    fs::create_directory(folder / "x");
    EXPECT_TRUE(CreateFolder(folder.Path() + "\\x\\y\\z"));
    EXPECT_TRUE(fs::is_directory(folder / "x/y/z"));
    // A folder that already exists counts as success, and so does an empty path.
    EXPECT_TRUE(CreateFolder(folder.Path() + "\\x\\y\\z"));
    EXPECT_TRUE(CreateFolder(""));
    // A plain file in the way fails the call, both as a parent and as the target itself.
    folder.WriteFile("plain", "");
    EXPECT_FALSE(CreateFolder(folder.Path() + "\\plain\\sub"));
    EXPECT_FALSE(CreateFolder(folder.Path() + "\\plain"));
}

TEST(FileOperations, MoveFileToReplacesTheTarget)
{
    cTempFolder folder;
    folder.WriteFile("new.profile", "new");
    folder.WriteFile("old.profile", "old content");
    MoveFileTo(folder / "new.profile", folder.Path() + "\\old.profile");
    EXPECT_EQ(folder.ReadFile("old.profile"), "new");
    EXPECT_FALSE(fs::exists(folder / "new.profile"));

    // A missing source must leave the target's content alone, so the target may not be removed
    // before the move is known to work.
    MoveFileTo(folder / "missing", folder / "old.profile");
    EXPECT_EQ(folder.ReadFile("old.profile"), "new");
    EXPECT_FALSE(fs::exists(folder / "missing"));

    RemoveFile(folder.Path() + "\\old.profile");
    EXPECT_FALSE(fs::exists(folder / "old.profile"));
    RemoveFile(folder / "old.profile"); // gone already: nothing happens
}

TEST(FileOperations, AppDataFolderIsTheUserDataRootAndIsCreated)
{
    cTempFolder folder;
    const char* previous = std::getenv("XDG_DATA_HOME");
    // Copied because the setenv below may invalidate the pointer from getenv. The pointer itself
    // is later only tested for null, to tell an unset variable from an empty one.
    const std::string saved = previous ? previous : "";
    const std::string root = folder / "share";
    ::setenv("XDG_DATA_HOME", root.c_str(), 1);
    EXPECT_EQ(GetAppDataFolder(), root);
    EXPECT_TRUE(fs::is_directory(root));
    if (previous)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

TEST(FileOperations, DateTextHasTheCtimeForm)
{
    const std::string text = GetDateText();
    // The whole text must match, including the final newline. A day below ten is padded with a
    // space, as in "Jan  5", and the seconds may reach 60 for a leap second.
    EXPECT_TRUE(std::regex_match(text, std::regex("(Sun|Mon|Tue|Wed|Thu|Fri|Sat) "
                                                  "(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
                                                  "[ 123][0-9] [0-2][0-9]:[0-5][0-9]:[0-6][0-9] [0-9]{4}\n")))
        << text;
}
