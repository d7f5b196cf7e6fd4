// Opens the platform window, says "ready" on standard output, and then either never reads
// its events again (stuck), or reads them and, after the quit, takes longer than the
// termination watch's grace to end (answering) or never ends (hung), or reads them between
// calls of a script that stalls every call until something stops it (script), and says
// "saved" on the quit. For the termination watch tests.
// Usage: termination_child <stuck|answering|hung|script>
#include "platform/Window.h"
#include "script/ScriptInterface.h"
#include "script/ScriptUpdateBudget.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "stuck";
    const bool reading = mode != "stuck";
    std::string failure;
    const auto window = cPlatformWindow::Create("termination_child", "termination", failure);
    if (!window) {
        std::fprintf(stderr, "no window: %s\n", failure.c_str());
        return 2;
    }
    // Held to no count and no time: only the termination signal stops it.
    cScriptInterface script;
    script.SetBudget(int64_t(1) << 60, size_t(64) << 20, int64_t(1) << 60);
    const std::string stall = "t = {} for i = 1, 2^16 do t[i] = i end\n"
                              "function Stall() while true do table.sort(t, rawequal) end end";
    script.RunChunk(stall.data(), stall.size());
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        const cScriptUpdateScope update;
        sWindowEvent event;
        while (reading && window->PollEvent(event))
            if (event.type == eWindowEventType::Terminate) {
                std::printf("saved\n");
                std::fflush(stdout);
                if (mode == "script")
                    return 0;
                if (mode == "hung")
                    for (;;)
                        std::this_thread::sleep_for(std::chrono::seconds(1));
                std::this_thread::sleep_for(std::chrono::seconds(4));
                return 0;
            }
        if (mode == "script")
            script.CallFunction("Stall");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
