#include "platform/FileSystem.h"
#include "platform/SingleInstance.h"
#include "platform/Process.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <filesystem>
#include <thread>

namespace {

// A probe holds the lock in the folder; a second one started then stands aside (3), leaves
// the holder's files alone and asks it to come forward, which the holder answers with 0.
void ExpectASecondCopyStandsAside(const cTempFolder& folder)
{
    const std::string probe = std::string(RESORT_TEST_BIN_DIR) + "/single_instance_probe";
    const std::string ready = folder / "ready";
    int firstResult = -1;
    std::thread first([&] { firstResult = SpawnProcessAndWait({probe, folder.Path()}); });
    for (int waited = 0; waited < 500 && !EntryExists(ready); ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(EntryExists(ready));
    const auto before = std::filesystem::last_write_time(ready);

    EXPECT_EQ(SpawnProcessAndWait({probe, folder.Path()}), 3);
    first.join();
    EXPECT_EQ(firstResult, 0);
    EXPECT_EQ(std::filesystem::last_write_time(ready), before);
}

TEST(SingleInstanceTest, SecondStartRaisesTheFirstAndLeavesItsFilesAlone)
{
    cTempFolder folder;
    ExpectASecondCopyStandsAside(folder);
}

// A lock file another user made (a copy once started with sudo) can be opened only for
// reading; a folder in its place fails the same way, even for root. The lock is taken
// through it all the same: a second copy still stands aside.
TEST(SingleInstanceTest, ALockFileThatOnlyReadsStillKeepsOutASecondCopy)
{
    cTempFolder folder;
    std::filesystem::create_directory(folder / "pzmy_project.lock");
    ExpectASecondCopyStandsAside(folder);
}

// A lock file that cannot be opened at all leaves nothing to tell whether another copy
// runs: the game goes on, and the reason is there to be told.
TEST(SingleInstanceTest, ALockFileThatCannotBeOpenedIsReported)
{
    cTempFolder folder;
    const std::string lock = (folder / "pzmy_project.lock");
    std::filesystem::create_symlink(lock, lock);
    cSingleInstance instance;
    EXPECT_TRUE(instance.Acquire(folder.Path(), "pzmy_project", nullptr));
    EXPECT_FALSE(instance.IsHeld());
    EXPECT_NE(instance.LockFailure().find(lock), std::string::npos) << instance.LockFailure();
}

// Without a per-user folder the lock goes to the user's runtime folder, else to the
// temporary folder: never to the file-system root.
TEST(SingleInstanceTest, WithoutAUserFolderTheLockGoesToAFolderOfTheRun)
{
    const auto saved = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const std::optional<std::string> runtime = saved("XDG_RUNTIME_DIR");
    const std::optional<std::string> temp = saved("TMPDIR");
    cTempFolder runtimeFolder;
    cTempFolder tempFolder;
    setenv("TMPDIR", tempFolder.Path().c_str(), 1);
    for (const bool withRuntimeFolder : {true, false}) {
        if (withRuntimeFolder)
            setenv("XDG_RUNTIME_DIR", runtimeFolder.Path().c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        cSingleInstance instance;
        EXPECT_TRUE(instance.Acquire("", "nofoldermy_project", nullptr));
        EXPECT_TRUE(instance.IsHeld());
        const cTempFolder& expected = withRuntimeFolder ? runtimeFolder : tempFolder;
        EXPECT_TRUE(EntryExists(expected / "nofoldermy_project.lock")) << withRuntimeFolder;
    }
    for (const auto& [name, value] : {std::pair{"XDG_RUNTIME_DIR", runtime}, std::pair{"TMPDIR", temp}}) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
}

} // namespace
