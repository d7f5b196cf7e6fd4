// Takes the single-instance lock in the folder given as the first argument, first becoming
// the user whose number is the second argument when there is one (run as root).
// Holder: writes "ready" beside the lock (with ", without the lock" when it runs without
// one) and exits 0 once asked to come forward (2 after two minutes
// without a request). Not the holder: exits 3 when it reached the holder, else 4.
#include "platform/SingleInstance.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <thread>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    if (argc > 2) {
        const auto user = static_cast<uid_t>(std::strtoul(argv[2], nullptr, 10));
        if (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0)
            return 1;
    }
    const std::string folder = argv[1];
    std::atomic<bool> raised{false};
    cSingleInstance instance;
    if (!instance.Acquire(folder, "pzmy_project", [&] { raised = true; }))
        return instance.HolderAsked() ? 3 : 4;
    // Written aside and renamed, so the file appears whole and never changes afterwards.
    std::ofstream(folder + "/ready.tmp") << "ready" << (instance.IsHeld() ? "" : ", without the lock");
    std::filesystem::rename(folder + "/ready.tmp", folder + "/ready");
    for (int waited = 0; waited < 12000 && !raised; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return raised ? 0 : 2;
}
