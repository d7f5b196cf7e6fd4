#include "support/LockHolder.h"

#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

std::vector<std::string> LockProbe(const std::string& folder, const std::string& user)
{
    std::vector<std::string> arguments{BuiltProgram("single_instance_probe"), folder};
    if (!user.empty())
        arguments.push_back(user);
    return arguments;
}

std::unique_ptr<cChildProcess> StartLockHolder(const std::string& folder, int milliseconds, const std::string& user,
                                               const sChildOptions& options)
{
    auto holder = std::make_unique<cChildProcess>(LockProbe(folder, user), options);
    const std::filesystem::path ready = folder + "/ready";
    const auto isReady = [&] {
        std::error_code error;
        return std::filesystem::exists(ready, error);
    };
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    int result = 0;
    while (holder->Started() && !isReady() && !holder->WaitFor(0, result) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return isReady() ? std::move(holder) : nullptr;
}
