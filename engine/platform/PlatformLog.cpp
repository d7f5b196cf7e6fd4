#include "platform/PlatformLog.h"

#include "platform/DebugOutput.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace {
// As long as the logger's own message buffer, so that a line is cut where it would cut it.
constexpr size_t kMessageBufferSize = 1000;
std::atomic<PlatformLogSink> g_sink{nullptr};
} // namespace

void SetPlatformLogSink(PlatformLogSink sink)
{
    g_sink = sink;
}

void PlatformLog(int level, const char* sourceFile, int line, const char* format, ...)
{
    char buffer[kMessageBufferSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (const PlatformLogSink sink = g_sink.load())
        sink(level, sourceFile, line, buffer);
    else
        WriteDebugOutput(std::string(buffer) + "\n");
}
