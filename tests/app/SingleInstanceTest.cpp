#include "platform/FileSystem.h"
#include "platform/SingleInstance.h"
#include "support/LockHolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <filesystem>

namespace {

// Generous: a slow start on a busy machine fails the check, never the run.
constexpr int kProbeMilliseconds = 60000;

// A probe holds the lock in the folder; a second one started then stands aside (3), leaves
// the holder's files alone and asks it to come forward, which the holder answers with 0.
void ExpectASecondCopyStandsAside(const cTempFolder& folder)
{
    const std::unique_ptr<cChildProcess> first = StartLockHolder(folder.Path(), kProbeMilliseconds);
    ASSERT_TRUE(first) << "the first probe did not take the lock";
    const std::string ready = folder / "ready";
    const auto before = std::filesystem::last_write_time(ready);

    cChildProcess second({BuiltProgram("single_instance_probe"), folder.Path()}, sChildOptions{});
    int result = -1;
    ASSERT_TRUE(second.WaitFor(kProbeMilliseconds, result)) << "the second probe did not end";
    EXPECT_EQ(result, 3);
    ASSERT_TRUE(first->WaitFor(kProbeMilliseconds, result)) << "the first probe was not asked forward";
    EXPECT_EQ(result, 0);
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

// A lock file that cannot be opened at all (a link to itself fails for root too): the game
// goes on, the reason is there to be told, and the user's request socket alone still keeps
// a second copy out.
TEST(SingleInstanceTest, ALockFileThatCannotBeOpenedIsReportedAndStillKeepsOutASecondCopy)
{
    cTempFolder folder;
    const std::string lock = (folder / "pzmy_project.lock");
    std::filesystem::create_symlink(lock, lock);
    {
        cSingleInstance instance;
        EXPECT_TRUE(instance.Acquire(folder.Path(), "pzmy_project", nullptr));
        EXPECT_FALSE(instance.IsHeld());
        EXPECT_NE(instance.LockFailure().find(lock), std::string::npos) << instance.LockFailure();
    }
    ExpectASecondCopyStandsAside(folder);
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
