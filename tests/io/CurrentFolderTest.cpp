/*
 * Checks that relative names are resolved against a stack of current folders kept for each thread,
 * while the process's working directory stays where it was. It also checks that content paths are
 * matched to the names on disk whatever their letter case. The tests enter temporary folders and
 * compare what opening, listing and path conversion see from there. Pushes are paired with pops,
 * because the main thread's stack would otherwise carry a deleted folder into the next test.
 */
#include "io/ContentPath.h"
#include "io/CurrentFolder.h"
#include "io/FileStream.h"
#include "io/FolderListing.h"
#include "platform/FileSystem.h"
#include "platform/Win32File.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Resolves symbolic links, so a temporary folder reached through a link still compares equal to
// the reported one. The path must exist, or fs::canonical throws.
std::string Canonical(const std::string& path)
{
    return fs::canonical(path).string();
}

// What this thread reads and lists under relative names.
std::string SeenHere()
{
    // The text of which.txt tells which folder a relative open reached, and the names appended
    // after it tell which folder a relative listing reached. In the loader folder that gives
    // "loader only_loader.txt which.txt".
    cFileStream file("which.txt", FILE_OPEN_EXISTING, FILE_ACCESS_READ, FILE_SHARE_READ_BIT);
    std::string text(file.Size(), '\0');
    file.Read(text.data(), static_cast<uint32_t>(text.size()));
    const cFolderListing listing("*.*");
    for (const cPathInfo& entry : listing.Files())
        text += " " + entry.FullPath();
    return text;
}
} // namespace

TEST(CurrentFolder, PushAndPopComeBack)
{
    cTempFolder folder;
    fs::create_directories(folder / "a/b");
    const std::string start = GetCurrentFolder();
    PopCurrentFolder(); // empty stack: nothing changes
    EXPECT_EQ(GetCurrentFolder(), start);

    EXPECT_TRUE(PushCurrentFolder(folder / "a"));
    EXPECT_EQ(GetCurrentFolder(), Canonical(folder / "a"));
    EXPECT_TRUE(PushCurrentFolder("b"));
    EXPECT_EQ(GetCurrentFolder(), Canonical(folder / "a/b"));
    PopCurrentFolder();
    EXPECT_EQ(GetCurrentFolder(), Canonical(folder / "a"));
    // A folder that cannot be entered leaves the current one, and still pairs with a pop.
    EXPECT_FALSE(PushCurrentFolder("missing"));
    EXPECT_EQ(GetCurrentFolder(), Canonical(folder / "a"));
    PopCurrentFolder();
    EXPECT_EQ(GetCurrentFolder(), Canonical(folder / "a"));
    PopCurrentFolder();
    EXPECT_EQ(GetCurrentFolder(), start);
    // One pop more than there were pushes: the stack is empty again and the start folder stays.
    PopCurrentFolder();
    EXPECT_EQ(GetCurrentFolder(), start);
}

TEST(CurrentFolder, EachThreadResolvesAgainstItsOwnFolder)
{
    cTempFolder folder;
    folder.WriteFile("main/which.txt", "main");
    folder.WriteFile("loader/which.txt", "loader");
    folder.WriteFile("loader/only_loader.txt", "");
    const std::string process = GetWorkingDirectory();

    ASSERT_TRUE(PushCurrentFolder(folder / "main"));
    // The two promises make the visits overlap: the main thread looks only after the loader has
    // entered its folder, and the loader looks only after the main thread has looked. Without them
    // one thread could finish before the other pushed, and a shared folder would go unnoticed.
    std::promise<void> loaderEntered;
    std::promise<void> mainLooked;
    std::vector<std::string> loaderSaw;
    std::thread loader([&] {
        // A new thread starts at the process's folder, whatever the main thread entered.
        loaderSaw.push_back(GetCurrentFolder());
        PushCurrentFolder(folder / "loader");
        loaderEntered.set_value();
        mainLooked.get_future().wait();
        loaderSaw.push_back(SeenHere());
        // Absolute paths go through as they are.
        loaderSaw.push_back(ToNativePath(folder.Path() + "\\main\\which.txt"));
        PopCurrentFolder();
        loaderSaw.push_back(GetCurrentFolder());
    });
    loaderEntered.get_future().wait();
    EXPECT_EQ(SeenHere(), "main which.txt");
    EXPECT_EQ(GetCurrentFolder(), Canonical(folder / "main"));
    mainLooked.set_value();
    // The join must come before loaderSaw is read, since the loader fills it without a lock.
    loader.join();
    PopCurrentFolder();

    const std::vector<std::string> expected = {process, "loader only_loader.txt which.txt",
                                               folder.Path() + "/main/which.txt", process};
    EXPECT_EQ(loaderSaw, expected);
    // Nothing ever moved the process.
    EXPECT_EQ(GetWorkingDirectory(), process);
    EXPECT_EQ(GetCurrentFolder(), process);
}

TEST(ContentPath, ResolvesEachComponentInAnyCase)
{
    cTempFolder folder;
    folder.WriteFile("data/menus/menu.xml", "");
    folder.WriteFile("data/Menus/MENU.xml", "");
    folder.WriteFile("Fonts/Big.font", "");
    PushCurrentFolder(folder.Path());
    struct Case
    {
        const char* path;
        const char* resolved;
    };
    // For "DATA\MENUS\Menu.XML" both menus and Menus fit, and 'M' sorts before 'm' in bytes, so
    // Menus is taken and then its MENU.xml. Where a component has no match, as in
    // "fonts\missing\Big.font", it and the rest keep the spelling given.
    const Case cases[] = {
        {"data\\menus\\menu.xml", "data/menus/menu.xml"}, // exact wins
        {"DATA\\MENUS\\Menu.XML", "data/Menus/MENU.xml"},  // first in byte order
        {"fonts\\big.FONT", "Fonts/Big.font"},
        {"fonts\\missing\\Big.font", "Fonts/missing/Big.font"},
        {".\\FONTS", "./Fonts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ResolveContentPath(c.path), c.resolved);
    }
    EXPECT_EQ(ResolveContentPath(folder.Path() + "\\FONTS\\big.font"), folder.Path() + "/Fonts/Big.font");
    PopCurrentFolder();
}
