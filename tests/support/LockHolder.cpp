#include "support/LockHolder.h"

#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

std::unique_ptr<cChildProcess> StartLockHolder(const std::string& folder, int milliseconds)
{
    auto holder = std::make_unique<cChildProcess>(
        std::vector<std::string>{BuiltProgram("single_instance_probe"), folder}, sChildOptions{});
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
