#include "io/ContentPath.h"
#include "io/CurrentFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {
std::string Canonical(const std::string& path)
{
    return fs::canonical(path).string();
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
    PopCurrentFolder();
    EXPECT_EQ(GetCurrentFolder(), start);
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
