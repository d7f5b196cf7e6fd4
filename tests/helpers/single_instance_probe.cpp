// Takes the single-instance lock in the folder given as the first argument.
// Holder: writes "ready" beside the lock and exits 0 once asked to come forward
// (2 after two minutes without a request). Not the holder: exits 3.
#include "platform/SingleInstance.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    const std::string folder = argv[1];
    std::atomic<bool> raised{false};
    cSingleInstance instance;
    if (!instance.Acquire(folder, "pzmy_project", [&] { raised = true; }))
        return 3;
    // Written aside and renamed, so the file appears whole and never changes afterwards.
    std::ofstream(folder + "/ready.tmp") << "ready";
    std::filesystem::rename(folder + "/ready.tmp", folder + "/ready");
    for (int waited = 0; waited < 12000 && !raised; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return raised ? 0 : 2;
}
