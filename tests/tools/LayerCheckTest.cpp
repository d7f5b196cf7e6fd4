// tools/check_layers.sh over a small tree of its own: the floors of game/ (the simulation,
// the menus, the screens with the start-up at the root) include only downward, and one
// include that runs upward fails the check with its file named.
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every include here runs downward or stays on its floor.
void WriteOrderlyTree(const cTempFolder& tree)
{
    // Includes are written relative to engine/ or game/, so "core/Log.h" means the file in
    // engine/core.
    tree.WriteFile("engine/core/Log.h", "#pragma once\n");
    tree.WriteFile("engine/framework/Widget.h", "#include \"core/Log.h\"\n");
    tree.WriteFile("game/sim/Level.h", "#include \"core/Log.h\"\n");
    tree.WriteFile("game/sim/Level.cpp", "#include \"sim/Level.h\"\n");
    tree.WriteFile("game/menu/Menu.h", "#include \"sim/Level.h\"\n#include \"framework/Widget.h\"\n");
    tree.WriteFile("game/screens/Screen.h", "#include \"menu/Menu.h\"\n#include \"sim/Level.h\"\n");
    tree.WriteFile("game/screens/Screen.cpp", "#include \"screens/Screen.h\"\n#include \"Start.h\"\n");
    tree.WriteFile("game/Start.h", "#include \"screens/Screen.h\"\n");
}

struct sCheck
{
    int exitCode;
    std::string output;
};

// The script gets the tree's root as its argument. Only its standard output is kept, so the
// messages the tests look for must be printed there, and the file is read after Wait, when it is
// complete.
sCheck CheckLayers(const cTempFolder& tree)
{
    sChildOptions options;
    options.stdoutFile = tree / "check.txt";
    cChildProcess check({"/bin/bash", std::string(RESORT_SOURCE_DIR) + "/tools/check_layers.sh", tree.Path()}, options);
    const int exitCode = check.Wait();
    return {exitCode, ReadFileText(options.stdoutFile)};
}

TEST(LayerCheckTest, PassesATreeWhoseIncludesRunDownward)
{
    const cTempFolder tree;
    WriteOrderlyTree(tree);
    const sCheck check = CheckLayers(tree);
    EXPECT_EQ(check.exitCode, 0) << check.output;
}

TEST(LayerCheckTest, FailsOnAnIncludeOfAHigherFloorAndNamesIt)
{
    struct sCase
    {
        const char* file;
        const char* include;
    };
    // The target need not exist: no test writes support/Fake.h, so an include is judged by its
    // path alone.
    const sCase cases[] = {
        {"game/sim/Level.cpp", "screens/Screen.h"},
        {"game/sim/Level.h", "menu/Menu.h"},
        {"game/menu/Menu.h", "screens/Screen.h"},
        {"game/sim/Level.cpp", "Start.h"},
        {"game/menu/Menu.h", "support/Fake.h"},
        {"engine/core/Log.h", "sim/Level.h"},
    };
    for (const sCase& upward : cases) {
        SCOPED_TRACE(std::string(upward.file) + " includes " + upward.include);
        // A new tree for each case leaves the added include as the only thing that can fail.
        const cTempFolder tree;
        WriteOrderlyTree(tree);
        tree.WriteFile(upward.file, ReadFileText(tree / upward.file) + "#include \"" + upward.include + "\"\n");
        const sCheck check = CheckLayers(tree);
        // Exactly 1 is expected, since bash ends with other codes, such as 127 for a script it
        // cannot find, and those must not count as a finding.
        EXPECT_EQ(check.exitCode, 1);
        EXPECT_NE(check.output.find(std::string(upward.file) + ":"), std::string::npos) << check.output;
    }
}

TEST(LayerCheckTest, FailsOnAGameFolderThatHasNoFloor)
{
    const cTempFolder tree;
    WriteOrderlyTree(tree);
    // The include itself runs downward, so the folder's lack of a floor is the only cause of
    // failure.
    tree.WriteFile("game/extras/Extra.cpp", "#include \"sim/Level.h\"\n");
    const sCheck check = CheckLayers(tree);
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_NE(check.output.find("game/extras has no floor"), std::string::npos) << check.output;
}

} // namespace
