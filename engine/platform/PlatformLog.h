// How platform code logs. The engine's logger sits above the platform: it registers a
// sink here, and platform code never names it. Without a sink (a program that has no
// logger) lines go to the debugger output.
#pragma once

// The logger's levels, in its numbering.
enum ePlatformLogLevel
{
    PLATFORM_LOG_LEVEL_MESSAGE = 0,
    PLATFORM_LOG_LEVEL_WARNING = 1,
    PLATFORM_LOG_LEVEL_ERROR = 2,
};

// text is the formatted message.
using PlatformLogSink = void (*)(int level, const char* sourceFile, int line, const char* text);
void SetPlatformLogSink(PlatformLogSink sink);

// Content text must be passed as an argument, never as the format.
void PlatformLog(int level, const char* sourceFile, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

#define PLATFORM_LOG_AT(level, sourceFile, line, ...) PlatformLog((level), (sourceFile), (line), __VA_ARGS__)
#define PLATFORM_LOG_MESSAGE(...) PLATFORM_LOG_AT(PLATFORM_LOG_LEVEL_MESSAGE, __FILE__, __LINE__, __VA_ARGS__)
#define PLATFORM_LOG_WARNING(...) PLATFORM_LOG_AT(PLATFORM_LOG_LEVEL_WARNING, __FILE__, __LINE__, __VA_ARGS__)
#define PLATFORM_LOG_ERROR(...) PLATFORM_LOG_AT(PLATFORM_LOG_LEVEL_ERROR, __FILE__, __LINE__, __VA_ARGS__)
