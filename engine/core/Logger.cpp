#include "core/Logger.h"

#include "platform/DebugOutput.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr size_t kMessageBufferSize = 1000;
}

cLogger::cLogger() = default;

cLogger::~cLogger()
{
    m_listener.Release();
}

void cLogger::SetListener(const cDelegateRef& listener)
{
    cCriticalSectionLock lock(&m_lock);
    m_listener = listener;
}

void cLogger::Log(int level, const char* sourceFile, int line, const char* format, ...)
{
    if (!m_enabled)
        return;
    char buffer[kMessageBufferSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    Write(level, sourceFile, line, buffer);
}

void cLogger::ComposeLines(int level, const char* sourceFile, int line, const std::string& message,
                           std::string& fileLine, std::string& shortText)
{
    const std::string site = std::string(sourceFile ? sourceFile : "") + "(" + std::to_string(line) + "): ";
    switch (level) {
    case LOG_LEVEL_MESSAGE:
        shortText = message;
        fileLine = message + "\n";
        break;
    case LOG_LEVEL_WARNING:
        shortText = "Warning: " + message;
        fileLine = shortText + "!\n";
        break;
    case LOG_LEVEL_ERROR:
        shortText = site + "Error: " + message;
        fileLine = shortText + "!\n";
        break;
    default:
        shortText = site + "PROGRAM ABORTING! " + message;
        fileLine = shortText + "\n";
        break;
    }
}

void cLogger::Write(int level, const char* sourceFile, int line, const std::string& message)
{
    cCriticalSectionLock lock(&m_lock);
    std::string fileLine;
    std::string shortText;
    ComposeLines(level, sourceFile, line, message, fileLine, shortText);
    AppendToFile(fileLine);
    WriteDebugOutput(shortText + "\n");
    if (m_listener.get())
        m_listener->Invoke(reinterpret_cast<DelegateWord>(shortText.c_str()));
    if (level >= LOG_LEVEL_FATAL) {
        // An orderly stop for a condition the engine cannot continue from; it is a
        // failure, so the exit code says so.
        std::_Exit(EXIT_FAILURE);
    }
}

void cLogger::AppendToFile(const std::string&)
{
}
