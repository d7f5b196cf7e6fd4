// Opens the platform window, says "ready" on standard output, and then either never reads
// its events again (stuck), or reads them and, after the quit, takes longer than the
// termination watch's grace to end (answering) or never ends (hung). For the termination
// watch tests.
// Usage: termination_child <stuck|answering|hung>
#include "platform/Window.h"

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
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        sWindowEvent event;
        while (reading && window->PollEvent(event))
            if (event.type == eWindowEventType::Terminate) {
                if (mode == "hung")
                    for (;;)
                        std::this_thread::sleep_for(std::chrono::seconds(1));
                std::this_thread::sleep_for(std::chrono::seconds(4));
                return 0;
            }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
