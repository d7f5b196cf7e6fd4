/*
 * Builds the probe's command line, runs it as a child process and polls for the file "ready" in
 * its folder to learn that it has the lock. A launcher command, such as the one InOwnPidNamespace
 * finds, is simply put in front of the probe's own.
 */
#include "support/LockHolder.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <thread>

std::vector<std::string> LockProbe(const std::string& folder, const std::string& user)
{
    std::vector<std::string> arguments{BuiltProgram("single_instance_probe"), folder};
    if (!user.empty())
        arguments.push_back(user);
    return arguments;
}

std::vector<std::string> Launched(std::vector<std::string> launcher, const std::vector<std::string>& command)
{
    launcher.insert(launcher.end(), command.begin(), command.end());
    return launcher;
}

std::unique_ptr<cChildProcess> StartLockHolder(const std::string& folder, int milliseconds, const std::string& user,
                                               const sChildOptions& options, const std::vector<std::string>& launcher)
{
    auto holder = std::make_unique<cChildProcess>(Launched(launcher, LockProbe(folder, user)), options);
    const std::filesystem::path ready = folder + "/ready";
    // The error code overload does not throw; a failed look counts as not ready. The file must not
    // be there before the probe starts, since its presence is the only sign.
    const auto isReady = [&] {
        std::error_code error;
        return std::filesystem::exists(ready, error);
    };
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    int result = 0;
    while (holder->Started() && !isReady() && !holder->WaitFor(0, result) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Looked at once more, so a file that appeared as the loop ended still counts.
    return isReady() ? std::move(holder) : nullptr;
}

std::vector<std::string> InOwnPidNamespace()
{
    // Searched on the first call only; later calls get the same answer, even an empty one.
    static const std::vector<std::string> command = [] {
        std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
        for (std::string folder; std::getline(path, folder, ':');) {
            const std::vector<std::string> unshare{folder + "/unshare", "--pid", "--fork", "--kill-child",
                                                   "--mount-proc"};
            std::vector<std::string> trial = unshare;
            trial.push_back("/bin/true");
            sChildOptions quiet;
            quiet.stderrFile = "/dev/null";
            std::error_code error;
            // Finding the program is not enough, as the system may refuse the namespace: a trial
            // run must exit with 0.
            if (!folder.empty() && std::filesystem::exists(unshare[0], error) && cChildProcess(trial, quiet).Wait() == 0)
                return unshare;
        }
        return std::vector<std::string>{};
    }();
    return command;
}
