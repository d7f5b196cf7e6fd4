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
#include <sys/stat.h>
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

constexpr uid_t kOtherUser = 65534;

// The folder of the lock inside the data folder, for its owner and root.
std::string LockFolder(const cTempFolder& folder)
{
    return folder / "pzmy_project.instance";
}

void MakePrivateLockFolder(const cTempFolder& folder)
{
    std::filesystem::create_directory(LockFolder(folder));
    std::filesystem::permissions(LockFolder(folder), std::filesystem::perms::owner_all);
}

// How a copy is started: on which path to the folder (empty: the folder itself), as which
// user (empty: this test's), with which environment, and whether in a process namespace
// of its own.
struct sStart
{
    std::string path;
    std::string user;
    sChildOptions session;
    bool ownPidNamespace = false;
};

// A probe holds the lock in the folder; a second one started then stands aside and leaves
// the holder's files alone. Where it can reach the holder (a copy of the same user) it asks
// it to come forward (3), which the holder answers with 0; else (4) the holder runs on.
void ExpectASecondCopyStandsAside(const cTempFolder& folder, const sStart& first = {}, const sStart& second = {},
                                  bool asks = true)
{
    const auto launcher = [](const sStart& start) {
        return start.ownPidNamespace ? InOwnPidNamespace() : std::vector<std::string>{};
    };
    const std::unique_ptr<cChildProcess> holder =
        StartLockHolder(folder.Path(), kProbeMilliseconds, first.user, first.session, launcher(first));
    ASSERT_TRUE(holder) << "the first probe did not take the lock";
    const std::string ready = folder / "ready";
    const auto before = std::filesystem::last_write_time(ready);

    cChildProcess later(
        Launched(launcher(second), LockProbe(second.path.empty() ? folder.Path() : second.path, second.user)),
        second.session);
    int result = -1;
    ASSERT_TRUE(later.WaitFor(kProbeMilliseconds, result)) << "the second probe did not end";
    EXPECT_EQ(result, asks ? 3 : 4);
    if (asks) {
        ASSERT_TRUE(holder->WaitFor(kProbeMilliseconds, result)) << "the first probe was not asked forward";
        EXPECT_EQ(result, 0);
    } else {
        EXPECT_FALSE(holder->WaitFor(0, result)) << "the first probe ended";
    }
    EXPECT_EQ(std::filesystem::last_write_time(ready), before);
}

TEST(SingleInstanceTest, SecondStartRaisesTheFirstAndLeavesItsFilesAlone)
{
    cTempFolder folder;
    ExpectASecondCopyStandsAside(folder);
}

// A lock folder that is not one only the folder's owner reaches, or a lock that cannot be
// opened: the game goes on without the lock, the reason is there to be told, and what is
// there is left as it was.
TEST(SingleInstanceTest, ALockThatCannotBeTakenIsReportedAndLeftAsItWas)
{
    const struct
    {
        const char* label;
        std::function<void(const cTempFolder&, const cTempFolder&)> make;
        bool needsRoot;
    } cases[] = {
        {"a link to a private folder",
         [](const cTempFolder& folder, const cTempFolder& elsewhere) {
             std::filesystem::permissions(elsewhere.Path(), std::filesystem::perms::owner_all);
             std::filesystem::create_directory_symlink(elsewhere.Path(), LockFolder(folder));
         },
         false},
        {"open to others",
         [](const cTempFolder& folder, const cTempFolder&) {
             std::filesystem::create_directory(LockFolder(folder));
             std::filesystem::permissions(LockFolder(folder), std::filesystem::perms::owner_all |
                                                                  std::filesystem::perms::others_exec);
         },
         false},
        {"another user's",
         [](const cTempFolder& folder, const cTempFolder&) {
             std::filesystem::create_directory(LockFolder(folder));
             std::filesystem::permissions(LockFolder(folder), std::filesystem::perms::owner_all);
             ASSERT_EQ(::chown(LockFolder(folder).c_str(), kOtherUser, kOtherUser), 0) << std::strerror(errno);
         },
         true},
        {"a lock file that is a link",
         [](const cTempFolder& folder, const cTempFolder& elsewhere) {
             MakePrivateLockFolder(folder);
             std::filesystem::create_symlink(elsewhere.WriteFile("lock", ""), LockFolder(folder) + "/lock");
         },
         false},
        {"a lock file that is a hard link",
         [](const cTempFolder& folder, const cTempFolder& elsewhere) {
             MakePrivateLockFolder(folder);
             std::filesystem::create_hard_link(elsewhere.WriteFile("lock", ""), LockFolder(folder) + "/lock");
         },
         false},
        {"a pipe in place of the lock file",
         [](const cTempFolder& folder, const cTempFolder&) {
             MakePrivateLockFolder(folder);
             ASSERT_EQ(::mkfifo((LockFolder(folder) + "/lock").c_str(), 0600), 0) << std::strerror(errno);
         },
         false},
        {"a folder in place of the lock file",
         [](const cTempFolder& folder, const cTempFolder&) {
             MakePrivateLockFolder(folder);
             std::filesystem::create_directory(LockFolder(folder) + "/lock");
         },
         false},
        {"a lock file of another user's",
         [](const cTempFolder& folder, const cTempFolder&) {
             MakePrivateLockFolder(folder);
             const std::string lock = folder.WriteFile("pzmy_project.instance/lock", "");
             ASSERT_EQ(::chown(lock.c_str(), kOtherUser, kOtherUser), 0) << std::strerror(errno);
         },
         true},
        {"a data folder of another user's",
         [](const cTempFolder& folder, const cTempFolder&) {
             ASSERT_EQ(::chown(folder.Path().c_str(), kOtherUser, kOtherUser), 0) << std::strerror(errno);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.needsRoot && ::geteuid() != 0)
            continue;
        cTempFolder folder;
        cTempFolder elsewhere;
        c.make(folder, elsewhere);
        const auto state = [&] {
            std::string text;
            for (const std::string& path : {folder.Path(), LockFolder(folder), LockFolder(folder) + "/lock",
                                            elsewhere / "lock"}) {
                struct stat entry{};
                text += ::lstat(path.c_str(), &entry) == 0
                            ? std::to_string(entry.st_mode) + ":" + std::to_string(entry.st_uid) + ":" +
                                  std::to_string(entry.st_nlink) + " "
                            : "none ";
            }
            for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
                text += entry.path().string() + " ";
            return text;
        };
        const std::string before = state();
        {
            cSingleInstance instance;
            EXPECT_TRUE(instance.Acquire(folder.Path(), "pzmy_project", nullptr));
            EXPECT_FALSE(instance.IsHeld());
            EXPECT_NE(instance.LockFailure().find(LockFolder(folder)), std::string::npos) << instance.LockFailure();
        }
        EXPECT_EQ(state(), before);
    }
}

// The same folder reached through a link is one lock.
TEST(SingleInstanceTest, TheSameFolderThroughALinkIsOneLock)
{
    cTempFolder folder;
    cTempFolder elsewhere;
    std::filesystem::create_directory_symlink(folder.Path(), elsewhere / "link");
    sStart throughTheLink;
    throughTheLink.path = elsewhere / "link";
    ExpectASecondCopyStandsAside(folder, {}, throughTheLink);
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
// lock decides.
TEST(SingleInstanceTest, ASocketNameHeldElsewhereKeepsNoCopyOut)
{
    cTempFolder folder;
    sockaddr_un address;
    const socklen_t length = AbstractNameOfTheLock(folder / "pzmy_project.lock", address);
    const int squatter = BindAndListen(address, length);
    ASSERT_GE(squatter, 0) << std::strerror(errno);
    {
        cSingleInstance instance;
        EXPECT_TRUE(instance.Acquire(folder.Path(), "pzmy_project", nullptr));
        EXPECT_TRUE(instance.IsHeld());
    }
    ::close(squatter);
}

// The lock and its request socket live in a folder inside the data folder that only its
// owner reaches, whatever the runtime folder: nothing of the lock goes to the runtime folder.
TEST(SingleInstanceTest, TheLockAndItsRequestsLiveInTheDataFolderWhereOnlyItsOwnerReaches)
{
    for (const std::optional<std::filesystem::perms> mode :
         {std::optional(std::filesystem::perms::owner_all), std::optional(std::filesystem::perms::all),
          std::optional<std::filesystem::perms>()}) {
        SCOPED_TRACE(!mode ? "no runtime folder"
                           : *mode == std::filesystem::perms::all ? "a runtime folder others reach"
                                                                  : "a private runtime folder");
        cTempFolder folder;
        cTempFolder runtime;
        if (mode)
            std::filesystem::permissions(runtime.Path(), *mode);
        const cEnvScope runtimeFolder("XDG_RUNTIME_DIR", mode ? std::optional(runtime.Path()) : std::nullopt);
        cSingleInstance instance;
        ASSERT_TRUE(instance.Acquire(folder.Path(), "pzmy_project", nullptr));
        EXPECT_TRUE(instance.IsHeld());
        EXPECT_TRUE(std::filesystem::is_socket(LockFolder(folder) + "/requests"));
        EXPECT_TRUE(std::filesystem::is_regular_file(LockFolder(folder) + "/lock"));
        EXPECT_TRUE(std::filesystem::is_empty(runtime.Path()));
        struct stat lockFolder{};
        ASSERT_EQ(::lstat(LockFolder(folder).c_str(), &lockFolder), 0);
        EXPECT_TRUE(S_ISDIR(lockFolder.st_mode));
        EXPECT_EQ(lockFolder.st_mode & 0777, 0700u);
        EXPECT_EQ(lockFolder.st_uid, ::geteuid());
    }
}

// Another user (a real second account: run as root) takes the abstract name of the lock
// before the game starts. The game still starts, holding its lock, and that user can reach
// neither its requests nor its lock.
TEST(SingleInstanceTest, AnotherUserNeitherKeepsTheGameOutNorReachesItsRequests)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can run a process as another user";
    {
        cTempFolder folder;
        sockaddr_un squatted;
        const socklen_t squattedLength = AbstractNameOfTheLock(folder / "pzmy_project.lock", squatted);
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
            const bool taken = asOtherUser() && BindAndListen(squatted, squattedLength) >= 0;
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
            EXPECT_TRUE(instance.IsHeld());
            EXPECT_TRUE(instance.LockFailure().empty()) << instance.LockFailure();
            const std::string socketPath = LockFolder(folder) + "/requests";
            const std::string privateLock = LockFolder(folder) + "/lock";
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
        ::close(hold[1]);
        ::close(ready[0]);
        ::waitpid(squatter, nullptr, 0);
    }
}

// Sessions of one user: each with its own runtime folder (or none).
struct sSessions
{
    sSessions()
    {
        for (const cTempFolder* folder : {&runtime, &otherRuntime})
            std::filesystem::permissions(folder->Path(), std::filesystem::perms::owner_all);
        first.session.env["XDG_RUNTIME_DIR"] = runtime.Path();
        other.session.env["XDG_RUNTIME_DIR"] = otherRuntime.Path();
        none.session.env["XDG_RUNTIME_DIR"] = std::nullopt;
    }
    static sStart InOwnPidNamespace(sStart start)
    {
        start.ownPidNamespace = true;
        return start;
    }

    cTempFolder runtime;
    cTempFolder otherRuntime;
    sStart first;
    sStart other;
    sStart none;
};

// A copy started from another session (another runtime folder or none) meets the first at
// its lock: it stands aside and asks the first forward.
TEST(SingleInstanceTest, ACopyFromAnotherSessionStandsAsideAndAsksTheFirstForward)
{
    const sSessions sessions;
    for (const sStart* second : {&sessions.other, &sessions.none}) {
        SCOPED_TRACE(second == &sessions.none ? "no runtime folder" : "another runtime folder");
        cTempFolder folder;
        ExpectASecondCopyStandsAside(folder, sessions.first, *second);
    }
}

// So does a copy in a process namespace of its own, as sandboxed and container launches
// start it, where the first copy's process cannot be seen; and the first copy in one.
TEST(SingleInstanceTest, ACopyInItsOwnProcessNamespaceStandsAsideAndAsksTheFirstForward)
{
    if (InOwnPidNamespace().empty())
        GTEST_SKIP() << "no process namespace of its own can be made here";
    const sSessions sessions;
    const struct
    {
        const char* label;
        sStart first;
        sStart second;
    } cases[] = {
        {"the second, without a runtime folder", sessions.first, sSessions::InOwnPidNamespace(sessions.none)},
        {"the second, with another runtime folder", sessions.first, sSessions::InOwnPidNamespace(sessions.other)},
        {"the first", sSessions::InOwnPidNamespace(sessions.other), sessions.first},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        cTempFolder folder;
        ExpectASecondCopyStandsAside(folder, c.first, c.second);
    }
}

// Root running a copy on a player's folder makes nothing there and runs without the lock;
// the player's own copy then takes its lock in a folder of the player's.
TEST(SingleInstanceTest, RootMakesNothingInAPlayersFolder)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can run a copy as another user";
    cTempFolder folder;
    ASSERT_EQ(::chown(folder.Path().c_str(), kOtherUser, kOtherUser), 0) << std::strerror(errno);
    {
        cSingleInstance instance;
        EXPECT_TRUE(instance.Acquire(folder.Path(), "pzmy_project", nullptr));
        EXPECT_FALSE(instance.IsHeld());
        EXPECT_NE(instance.LockFailure().find("another account's"), std::string::npos) << instance.LockFailure();
        EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
    }
    const std::unique_ptr<cChildProcess> player =
        StartLockHolder(folder.Path(), kProbeMilliseconds, std::to_string(kOtherUser));
    ASSERT_TRUE(player) << "the player's copy did not take the lock";
    EXPECT_EQ(folder.ReadFile("ready"), "ready");
    for (const std::string& made : {LockFolder(folder), LockFolder(folder) + "/lock"}) {
        struct stat entry{};
        ASSERT_EQ(::lstat(made.c_str(), &entry), 0) << made;
        EXPECT_EQ(entry.st_uid, kOtherUser) << made;
    }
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
        EXPECT_TRUE(EntryExists(expected / "nofoldermy_project.instance/lock")) << withRuntimeFolder;
    }
}

} // namespace
