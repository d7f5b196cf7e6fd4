// Runs a program (the game itself or a test helper) as a child process with its own
// environment, working folder and captured standard error, for tests that look at it
// from outside.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

struct sChildOptions
{
    std::string workingFolder;                               // empty: the test's own
    std::map<std::string, std::optional<std::string>> env;   // set, or removed when empty
    std::string stderrFile;                                  // empty: the test's own stderr
    std::string stdoutFile;                                  // empty: the test's own stdout
};

class cChildProcess
{
public:
    cChildProcess(const std::vector<std::string>& arguments, const sChildOptions& options);
    ~cChildProcess();
    cChildProcess(const cChildProcess&) = delete;
    cChildProcess& operator=(const cChildProcess&) = delete;

    bool Started() const { return m_pid > 0; }
    void Signal(int signal) const;
    // The exit code, or minus the number of the signal that ended it.
    int Wait();
    // Waits at most this long; false when the child still runs.
    bool WaitFor(int milliseconds, int& result);

private:
    pid_t m_pid = -1;
    std::optional<int> m_result;
};

// The path of a program built beside the tests.
std::string BuiltProgram(const std::string& name);
// The repository's demo content folder.
std::string ContentFolder();
