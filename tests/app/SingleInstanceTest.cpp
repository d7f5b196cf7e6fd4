#include "platform/FileSystem.h"
#include "platform/SingleInstance.h"
#include "support/LockHolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Generous: a slow start on a busy machine fails the check, never the run.
constexpr int kProbeMilliseconds = 60000;

// Sets an environment variable, or removes it, until the scope ends.
class cEnvScope
{
public:
    cEnvScope(const char* name, const std::optional<std::string>& value) : m_name(name)
    {
        if (const char* before = std::getenv(name))
            m_before = before;
        Set(value);
    }
    ~cEnvScope() { Set(m_before); }
    cEnvScope(const cEnvScope&) = delete;
    cEnvScope& operator=(const cEnvScope&) = delete;

private:
    void Set(const std::optional<std::string>& value) const
    {
        if (value)
            setenv(m_name, value->c_str(), 1);
        else
            unsetenv(m_name);
    }

    const char* m_name;
    std::optional<std::string> m_before;
};

// A probe holds the lock in the folder; a second one started then, on the folder or on
// another path to it, stands aside (3), leaves the holder's files alone and asks it to come
// forward, which the holder answers with 0. Both run as the user of that number when one
// is given.
void ExpectASecondCopyStandsAside(const cTempFolder& folder, const std::string& secondPath = {},
                                  const std::string& user = {})
{
    const std::unique_ptr<cChildProcess> first = StartLockHolder(folder.Path(), kProbeMilliseconds, user);
    ASSERT_TRUE(first) << "the first probe did not take the lock";
    const std::string ready = folder / "ready";
    const auto before = std::filesystem::last_write_time(ready);

    cChildProcess second(LockProbe(secondPath.empty() ? folder.Path() : secondPath, user), sChildOptions{});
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
        EXPECT_FALSE(instance.LockHeldElsewhere());
    }
    ExpectASecondCopyStandsAside(folder);
}

// The lock file, usable or not: the same folder reached through a link is one lock.
TEST(SingleInstanceTest, TheSameFolderThroughALinkIsOneLock)
{
    for (const bool lockFileOpens : {true, false}) {
        SCOPED_TRACE(lockFileOpens ? "lock file opens" : "lock file cannot be opened");
        cTempFolder folder;
        cTempFolder elsewhere;
        if (!lockFileOpens)
            std::filesystem::create_symlink(folder / "pzmy_project.lock", folder / "pzmy_project.lock");
        std::filesystem::create_directory_symlink(folder.Path(), elsewhere / "link");
        ExpectASecondCopyStandsAside(folder, elsewhere / "link");
    }
}

// An abstract socket named after the lock file: any local user can bind any such name.
socklen_t AbstractNameOfTheLock(const std::string& lockPath, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    const std::string name = "resort-instance:" + std::to_string(std::hash<std::string>{}(lockPath)) + ":" +
                             std::to_string(::getuid());
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
}

int BindAndListen(const sockaddr_un& address, socklen_t length)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && (::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0 || ::listen(fd, 4) != 0)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A socket name held by another process, whoever it is, keeps no copy from starting: the
// lock decides, and where the lock file cannot be opened the private lock does.
TEST(SingleInstanceTest, ASocketNameHeldElsewhereKeepsNoCopyOut)
{
    for (const bool lockFileOpens : {true, false}) {
        SCOPED_TRACE(lockFileOpens ? "lock file opens" : "lock file cannot be opened");
        cTempFolder folder;
        const std::string lock = folder / "pzmy_project.lock";
        if (!lockFileOpens)
            std::filesystem::create_symlink(lock, lock);
        sockaddr_un address;
        const socklen_t length = AbstractNameOfTheLock(lock, address);
        const int squatter = BindAndListen(address, length);
        ASSERT_GE(squatter, 0) << std::strerror(errno);
        {
            cSingleInstance instance;
            EXPECT_TRUE(instance.Acquire(folder.Path(), "pzmy_project", nullptr));
            EXPECT_EQ(instance.IsHeld(), lockFileOpens);
        }
        ::close(squatter);
    }
}

// The private folder: the runtime folder only when it is the user's and closed to others,
// else a folder of the user's own beside the lock file, closed to others.
TEST(SingleInstanceTest, TheRequestSocketLivesWhereOnlyTheUserReaches)
{
    for (const std::filesystem::perms mode : {std::filesystem::perms::owner_all, std::filesystem::perms::all,
                                              std::filesystem::perms::owner_all | std::filesystem::perms::group_exec |
                                                  std::filesystem::perms::others_exec}) {
        cTempFolder folder;
        cTempFolder runtime;
        std::filesystem::permissions(runtime.Path(), mode);
        const cEnvScope runtimeFolder("XDG_RUNTIME_DIR", runtime.Path());
        const bool runtimeIsPrivate = mode == std::filesystem::perms::owner_all;
        SCOPED_TRACE(runtimeIsPrivate ? "private runtime folder" : "runtime folder others reach");
        cSingleInstance instance;
        ASSERT_TRUE(instance.Acquire(folder.Path(), "pzmy_project", nullptr));
        const std::string own = folder / ("pzmy_project." + std::to_string(::geteuid()));
        const std::string used = runtimeIsPrivate ? runtime.Path() : own;
        const auto sockets = [](const std::string& path) {
            int count = 0;
            std::error_code error;
            for (const auto& entry : std::filesystem::directory_iterator(path, error))
                count += entry.is_socket() ? 1 : 0;
            return count;
        };
        EXPECT_EQ(sockets(used), 1);
        EXPECT_EQ(sockets(runtime.Path()) + sockets(own), 1);
        EXPECT_EQ(std::filesystem::status(used).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_all);
    }
}

// Another user (a real second account: run as root) takes what it can before the game
// starts: the abstract name of the lock, and the lock file itself where it can read it. The
// game still starts, kept apart from its other copies by its private lock, told that the
// lock file failed, and that user can reach neither its requests nor its private lock.
TEST(SingleInstanceTest, AnotherUserNeitherKeepsTheGameOutNorReachesItsRequests)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can run a process as another user";
    constexpr uid_t kOtherUser = 65534;
    for (const bool lockFileTaken : {false, true}) {
        SCOPED_TRACE(lockFileTaken ? "the lock file locked too" : "the abstract name only");
        cTempFolder folder;
        cTempFolder runtime;
        std::filesystem::permissions(runtime.Path(), std::filesystem::perms::owner_all);
        const cEnvScope runtimeFolder("XDG_RUNTIME_DIR", runtime.Path());
        const std::string lock = folder.WriteFile("pzmy_project.lock", "");
        sockaddr_un squatted;
        const socklen_t squattedLength = AbstractNameOfTheLock(lock, squatted);
        // The children make system calls only: this process may have other threads.
        const auto asOtherUser = [] {
            return ::setgroups(0, nullptr) == 0 && ::setgid(kOtherUser) == 0 && ::setuid(kOtherUser) == 0;
        };

        int ready[2];
        int hold[2];
        ASSERT_EQ(::pipe2(ready, O_CLOEXEC), 0);
        ASSERT_EQ(::pipe2(hold, O_CLOEXEC), 0);
        const pid_t squatter = ::fork();
        ASSERT_GE(squatter, 0);
        if (squatter == 0) {
            ::close(hold[1]);
            bool taken = asOtherUser() && BindAndListen(squatted, squattedLength) >= 0;
            if (lockFileTaken) {
                const int fd = ::open(lock.c_str(), O_RDONLY);
                taken = taken && fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
            }
            const char answer = taken ? 'y' : 'n';
            (void)::write(ready[1], &answer, 1);
            char ignored;
            (void)::read(hold[0], &ignored, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(hold[0]);
        char taken = 0;
        EXPECT_EQ(::read(ready[0], &taken, 1), 1);
        EXPECT_EQ(taken, 'y') << "the other user could not take its names";
        {
            cSingleInstance instance;
            EXPECT_TRUE(instance.Acquire(folder.Path(), "pzmy_project", nullptr));
            EXPECT_EQ(instance.IsHeld(), !lockFileTaken);
            EXPECT_EQ(instance.LockFailure().empty(), !lockFileTaken) << instance.LockFailure();
            EXPECT_EQ(instance.LockHeldElsewhere(), lockFileTaken);
            std::string socketPath;
            std::string privateLock;
            for (const auto& entry : std::filesystem::directory_iterator(runtime.Path()))
                (entry.is_socket() ? socketPath : privateLock) = entry.path().string();
            ASSERT_FALSE(socketPath.empty());
            ASSERT_FALSE(privateLock.empty());
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            ASSERT_LT(socketPath.size(), sizeof address.sun_path);
            std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
            const pid_t prober = ::fork();
            ASSERT_GE(prober, 0);
            if (prober == 0) {
                if (!asOtherUser())
                    ::_exit(2);
                const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                const bool reached = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
                const bool opened = ::open(privateLock.c_str(), O_RDONLY) >= 0;
                ::_exit(reached || opened ? 1 : 0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(prober, &status, 0), prober);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other user reached the instance";
        }
        // A second copy of this user still stands aside.
        if (lockFileTaken) {
            ExpectASecondCopyStandsAside(folder);
        }
        ::close(hold[1]);
        ::close(ready[0]);
        ::waitpid(squatter, nullptr, 0);
    }
}

// A lock on the lock file that no copy of this user holds keeps no copy out, whoever holds
// it and whether or not the holder can be told: another user's process that ended and left
// the lock to its child (the kernel's list names a process that is gone), and root (another
// user's su waiting for its password) while the game runs as another user. The game starts,
// knowing the lock file is held elsewhere, and its private lock keeps its second copy out.
TEST(SingleInstanceTest, ALockFileHeldByAnyoneButACopyOfThisUserKeepsNoCopyOut)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can hold a lock as another user or run the game as one: the orphaned holder of "
                        "another user and the holder that is root are not tried";
    constexpr uid_t kOtherUser = 65534;
    for (const bool orphan : {true, false}) {
        SCOPED_TRACE(orphan ? "another user's orphaned holder" : "root holds it, the game is another user's");
        cTempFolder folder;
        const cEnvScope runtime("XDG_RUNTIME_DIR", std::nullopt);
        const std::string lock = folder.WriteFile("pzmy_project.lock", "");
        int keep[2];
        ASSERT_EQ(::pipe2(keep, O_CLOEXEC), 0);
        int rootsLock = -1;
        if (orphan) {
            // System calls only: this process may have other threads.
            const pid_t taker = ::fork();
            ASSERT_GE(taker, 0);
            if (taker == 0) {
                ::close(keep[1]);
                const bool other = ::setgroups(0, nullptr) == 0 && ::setgid(kOtherUser) == 0 &&
                                   ::setuid(kOtherUser) == 0;
                const int fd = other ? ::open(lock.c_str(), O_RDONLY) : -1;
                if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0)
                    ::_exit(1);
                // The child keeps the lock until the test lets it go; the taker ends.
                const pid_t keeper = ::fork();
                if (keeper == 0) {
                    char ignored;
                    (void)::read(keep[0], &ignored, 1);
                    ::_exit(0);
                }
                ::_exit(keeper > 0 ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(taker, &status, 0), taker);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other user could not take the lock";
        } else {
            ASSERT_EQ(::chown(folder.Path().c_str(), kOtherUser, kOtherUser), 0) << std::strerror(errno);
            rootsLock = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_EQ(::flock(rootsLock, LOCK_EX | LOCK_NB), 0) << std::strerror(errno);
        }
        ::close(keep[0]);
        ExpectASecondCopyStandsAside(folder, {}, orphan ? std::string() : std::to_string(kOtherUser));
        EXPECT_EQ(folder.ReadFile("ready"), "ready, lock file held elsewhere");
        ::close(keep[1]);
        if (rootsLock >= 0)
            ::close(rootsLock);
    }
}

// A copy of this user whose private folder differs (one started from another session) is
// kept out by the lock file alone: the later start stands aside, knowing that it could not
// ask the first to come forward (4), and the first is not asked.
TEST(SingleInstanceTest, ACopyWithAnotherPrivateFolderIsKeptOutByTheLockFile)
{
    cTempFolder folder;
    cTempFolder runtime;
    std::filesystem::permissions(runtime.Path(), std::filesystem::perms::owner_all);
    sChildOptions firstSession;
    firstSession.env["XDG_RUNTIME_DIR"] = runtime.Path();
    const std::unique_ptr<cChildProcess> first = StartLockHolder(folder.Path(), kProbeMilliseconds, {}, firstSession);
    ASSERT_TRUE(first) << "the first probe did not take the lock";
    EXPECT_EQ(folder.ReadFile("ready"), "ready");
    sChildOptions secondSession;
    secondSession.env["XDG_RUNTIME_DIR"] = std::nullopt;
    cChildProcess second(LockProbe(folder.Path()), secondSession);
    int result = -1;
    ASSERT_TRUE(second.WaitFor(kProbeMilliseconds, result)) << "the second probe did not end";
    EXPECT_EQ(result, 4);
    EXPECT_FALSE(first->WaitFor(0, result)) << "the first probe ended";
}

// Without a per-user folder the lock goes to the user's runtime folder, else to the
// temporary folder: never to the file-system root.
TEST(SingleInstanceTest, WithoutAUserFolderTheLockGoesToAFolderOfTheRun)
{
    cTempFolder runtimeFolder;
    cTempFolder tempFolder;
    const cEnvScope temp("TMPDIR", tempFolder.Path());
    for (const bool withRuntimeFolder : {true, false}) {
        const cEnvScope runtime("XDG_RUNTIME_DIR",
                                withRuntimeFolder ? std::optional<std::string>(runtimeFolder.Path()) : std::nullopt);
        cSingleInstance instance;
        EXPECT_TRUE(instance.Acquire("", "nofoldermy_project", nullptr));
        EXPECT_TRUE(instance.IsHeld());
        const cTempFolder& expected = withRuntimeFolder ? runtimeFolder : tempFolder;
        EXPECT_TRUE(EntryExists(expected / "nofoldermy_project.lock")) << withRuntimeFolder;
    }
}

} // namespace
