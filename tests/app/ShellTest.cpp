/*
 * Checks which links may be opened, that a file which cannot be run is refused, which folder
 * becomes the working folder at start, and when a chosen language takes effect. All but the link
 * test change the working folder, so they hold a cFolderGuard and work in temporary folders. The
 * start-folder test lays out the data entries anew for each case, runs ChooseWorkingDirectory,
 * then compares the folder it ends in with the fields it filled in cLaunchParams.
 */
#include "app/EntryPoint.h"
#include "app/Shell.h"
#include "framework/Language.h"
#include "platform/FileSystem.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(ShellTest, OnlyPlainWebLinksAreOpenable)
{
    // A link passes with http or https in either case at its very start, something after the
    // slashes, and no space or line break anywhere.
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
    // Read when the guard is made, so the guard must stand before a test's first
    // SetWorkingDirectory.
    std::string saved = GetWorkingDirectory();
    ~cFolderGuard() { SetWorkingDirectory(saved); }
};

TEST(ShellTest, MissingProgramIsSkipped)
{
    cFolderGuard guard;
    cTempFolder folder;
    SetWorkingDirectory(folder.Path());
    EXPECT_FALSE(StartProgram("fscommand\\lobrun.exe"));
    // The unnamed stream closes at the end of this statement, so the file is complete, but not
    // executable, when it is tried.
    std::ofstream((folder / "plain.txt")) << "not a program";
    EXPECT_FALSE(StartProgram("plain.txt"));
}

TEST(EntryTest, WorkingDirectoryIsTheFirstFolderWithGameData)
{
    cFolderGuard guard;
    cTempFolder start;      // the working folder at start
    cTempFolder content;    // content folders, as in the source tree
    cTempFolder packs;      // what the pack builder wrote: "data" is a file
    cTempFolder empty;
    cTempFolder prefix;     // an installed program: bin/resort and share/resort
    std::filesystem::create_directories(content / "data");
    packs.WriteFile("data", "pack");
    const std::string exe = prefix.Path() + "/bin";
    const std::string installed = prefix.Path() + "/share/resort";
    std::filesystem::create_directories(exe);
    std::filesystem::create_directories(installed);
    // The second case finds no data in start, bin or share/resort, so all four folders are listed
    // and the built-in one wins. In the fourth the built-in is empty: it is not listed, and the
    // run ends in bin with nothing found. A data option is searched alone: when it has no data,
    // the working folder stays at start, although start has data.
    struct
    {
        bool startHasData;
        bool installedHasData;
        std::string dataOption;
        std::string builtIn;
        std::string expectedFolder;
        bool found;
        std::vector<std::string> searched;
    } cases[] = {
        {true, true, "", content.Path(), start.Path(), true, {start.Path()}},
        {false, false, "", content.Path(), content.Path(), true, {start.Path(), exe, installed, content.Path()}},
        {false, true, "", content.Path(), installed, true, {start.Path(), exe, installed}},
        {false, false, "", "", exe, false, {start.Path(), exe, installed}},
        {true, true, packs.Path(), content.Path(), packs.Path(), true, {packs.Path()}},
        {true, true, empty.Path(), content.Path(), start.Path(), false, {empty.Path()}},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(start / "data");
        std::filesystem::remove_all(installed + "/data");
        if (c.startHasData)
            std::filesystem::create_directories(start / "data");
        if (c.installedHasData)
            std::ofstream(installed + "/data") << "pack";
        // The previous case moved the working folder, and the search begins from it.
        SetWorkingDirectory(start.Path());
        cLaunchParams params;
        ChooseWorkingDirectory(c.dataOption, exe, c.builtIn, params);
        EXPECT_EQ(GetWorkingDirectory(), c.expectedFolder) << c.dataOption;
        EXPECT_EQ(params.hasGameData, c.found) << c.dataOption;
        EXPECT_EQ(params.searchedDataFolders, c.searched) << c.dataOption;
    }
    // A relative --data folder is taken from the working folder at start.
    SetWorkingDirectory(std::filesystem::path(packs.Path()).parent_path().string());
    cLaunchParams params;
    ChooseWorkingDirectory(std::filesystem::path(packs.Path()).filename().string(), exe, "", params);
    EXPECT_EQ(GetWorkingDirectory(), packs.Path());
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
    // No second SetLanguage is needed: the earlier choice is kept and counts once its folder
    // exists.
    EXPECT_EQ(GetLanguage(), "fr");
    // The guard restores only the folder, so the language is reset by hand.
    SetLanguage("");
}

} // namespace
