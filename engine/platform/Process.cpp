/*
 * Starts programs through posix_spawnp and asks the system about files and memory use. Both
 * starters share Spawn, which builds the argument vector and chooses the folder; they differ in
 * who collects the ended child, a detached thread or the caller.
 */
#include "platform/Process.h"

#include "platform/FileSystem.h"

#include <cerrno>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

bool Spawn(const std::vector<std::string>& arguments, pid_t& pid)
{
    if (arguments.empty() || arguments[0].empty())
        return false;
    // The pointers lead into the caller's strings, which outlive the call; the list must end with
    // a null.
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // The program starts in the calling thread's folder, as its relative paths would.
    const std::string& folder = GetThreadFolder();
    if (folder.empty())
        return ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_t actions;
    if (::posix_spawn_file_actions_init(&actions) != 0)
        return false;
    // The folder is changed in the child alone. Changing it here would move the relative paths of
    // every thread that uses the process's working directory.
    bool started = ::posix_spawn_file_actions_addchdir_np(&actions, folder.c_str()) == 0 &&
                   ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    ::posix_spawn_file_actions_destroy(&actions);
    return started;
}

} // namespace

bool SpawnProcess(const std::vector<std::string>& arguments)
{
    pid_t pid = 0;
    if (!Spawn(arguments, pid))
        return false;
    // Nobody waits for a started program; a detached reaper keeps it from lingering as a zombie.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

int SpawnProcessAndWait(const std::vector<std::string>& arguments)
{
    pid_t pid = 0;
    if (!Spawn(arguments, pid))
        return -1;
    int status = 0;
    // A signal handler can interrupt the wait, which is then repeated; any other error means there
    // is no status to read.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    // A child ended by a signal has no exit code and gives -1, the same as one that never started.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool IsExecutableFile(const std::string& path)
{
    struct stat info;
    const std::string native = ToNativePath(path);
    // Folders can carry the execute permission too, as the right to enter them, so the plain-file
    // test is needed beside it.
    return ::stat(native.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(native.c_str(), X_OK) == 0;
}

uint64_t PeakResidentBytes()
{
    rusage usage{};
    if (::getrusage(RUSAGE_SELF, &usage) != 0)
        return 0;
    // Linux counts it in kibibytes.
    return uint64_t(usage.ru_maxrss) * 1024u;
}
