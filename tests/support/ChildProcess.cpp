/*
 * Starts a program with posix_spawn and collects its end with waitpid. The constructor sets the
 * process id, which stays -1 when nothing started, and the first successful wait stores the
 * result. A child can be reaped only once and its id may then be reused, so the other methods look
 * at the stored result before touching the id.
 */
#include "support/ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// Copies the tests' environment without the names to be changed, then appends those that have a
// value. With A=1 and B=2, setting A to 3 and B to nothing leaves just A=3.
std::vector<std::string> ChildEnvironment(const std::map<std::string, std::optional<std::string>>& changes)
{
    std::vector<std::string> result;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (!changes.count(text.substr(0, text.find('='))))
            result.push_back(text);
    }
    for (const auto& [name, value] : changes) {
        if (value)
            result.push_back(name + "=" + *value);
    }
    return result;
}

// Exit code 3 gives 3, death by SIGKILL gives -9. The value -1000 lies outside both ranges and
// marks no usable result.
int Decode(int status)
{
    return WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? -WTERMSIG(status) : -1000;
}

} // namespace

// File actions run in the order they are added, so relative output paths are opened in the child's
// working folder.
cChildProcess::cChildProcess(const std::vector<std::string>& arguments, const sChildOptions& options)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!options.workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, options.workingFolder.c_str());
    if (!options.stderrFile.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, options.stderrFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!options.stdoutFile.empty())
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, options.stdoutFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // Must outlive the spawn call, as envp points into these strings.
    std::vector<std::string> environment = ChildEnvironment(options.env);
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    // The termination signals act on the child as on a program started from a shell, also
    // when the tests run with one ignored (nohup).
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : {SIGHUP, SIGINT, SIGTERM})
        sigaddset(&defaults, signal);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // Without this flag the signal set above has no effect.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    if (!arguments.empty() && ::posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data()) == 0)
        m_pid = pid;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
}

// Kills and reaps a child still running, so none outlives the test or stays a zombie.
cChildProcess::~cChildProcess()
{
    if (m_pid > 0 && !m_result) {
        ::kill(m_pid, SIGKILL);
        Wait();
    }
}

void cChildProcess::Signal(int signal) const
{
    if (m_pid > 0 && !m_result)
        ::kill(m_pid, signal);
}

int cChildProcess::Wait()
{
    if (m_result)
        return *m_result;
    if (m_pid <= 0)
        return -1000;
    int status = 0;
    // A signal caught by the tests interrupts the wait without ending the child, so it is retried.
    while (::waitpid(m_pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1000;
    }
    m_result = Decode(status);
    return *m_result;
}

// Polls every 20 ms, and once even with a limit of 0. A child that never started returns true with
// -1000.
bool cChildProcess::WaitFor(int milliseconds, int& result)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!m_result && m_pid > 0) {
        int status = 0;
        const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid)
            m_result = Decode(status);
        else if (std::chrono::steady_clock::now() >= end)
            return false;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    result = m_result.value_or(-1000);
    return true;
}

std::string BuiltProgram(const std::string& name)
{
    return std::string(RESORT_TEST_BIN_DIR) + "/" + name;
}

std::string ContentFolder()
{
    return std::string(RESORT_SOURCE_DIR) + "/content";
}
