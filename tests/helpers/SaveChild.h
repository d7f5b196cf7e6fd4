// What the children that save until they are killed share: their command line (per-user
// data root, delay in microseconds), the settings read from that root, and the kill.
#pragma once

#include "config/Config.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

// The delay from the command line, with the settings read from the per-user root given;
// false when the arguments or the settings are missing.
inline bool StartSaveChild(int argc, char** argv, long& delay)
{
    if (argc < 3)
        return false;
    setenv("XDG_DATA_HOME", argv[1], 1);
    delay = std::strtol(argv[2], nullptr, 10);
    cConfig::Instance()->SetValue("short_name", "pz");
    return cConfig::Instance()->Load();
}

// SIGKILL after the delay, like a crash or a power cut at a random point. Started once
// the saving begins, so a slow start never uses up the delay.
inline void KillAfter(long delay)
{
    std::thread killer([delay] {
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        std::raise(SIGKILL);
    });
    killer.detach();
}
