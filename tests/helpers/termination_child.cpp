// Opens the platform window, says "ready" on standard output, and then either never reads
// its events again (stuck), or reads them and, after the quit, takes longer than the
// termination watch's grace to end (answering) or never ends (hung), or reads them between
// calls of a script that stalls every call until something stops it (script; "ready" then
// comes from inside the call, so that a signal sent on it reaches a running call), and says
// "saved" on the quit. For the termination watch tests.
// Usage: termination_child <stuck|answering|hung|script>
#include "platform/Window.h"
#include "script/ScriptInterface.h"

#include <lua.hpp>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

int SayReady(lua_State*)
{
    std::printf("ready\n");
    std::fflush(stdout);
    return 0;
}

} // namespace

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
    // Held to no count and no time of its own, and run outside any update, whose shared
    // budget would stop it: only the termination signal stops the call.
    cScriptInterface script;
    script.SetBudget(int64_t(1) << 60, size_t(64) << 20, int64_t(1) << 60);
    lua_pushcfunction(script.GetState(), &SayReady);
    lua_setglobal(script.GetState(), "SayReady");
    const std::string stall = "t = {} for i = 1, 2^16 do t[i] = i end\n"
                              "function Stall() SayReady() while true do table.sort(t, rawequal) end end";
    script.RunChunk(stall.data(), stall.size());
    if (mode != "script")
        SayReady(nullptr);
    for (;;) {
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
