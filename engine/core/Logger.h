// The engine's one log. Every entry carries a level (0 message, 1 warning,
// 2 error, 3 fatal) and the source file and line of its log site.
#pragma once

#include "core/Delegate.h"
#include "core/Lock.h"
#include "core/Singleton.h"

#include <string>

enum eLogLevel
{
    LOG_LEVEL_MESSAGE = 0,
    LOG_LEVEL_WARNING = 1,
    LOG_LEVEL_ERROR = 2,
    LOG_LEVEL_FATAL = 3,
};

class cLogger : public SingletoneBase, public cSingleton<cLogger>
{
public:
    cLogger();
    ~cLogger() override;

    // Formats and writes one entry; a fatal entry ends the process with a failure code.
    // Content and script text must be passed as an argument, never as the format.
    void Log(int level, const char* sourceFile, int line, const char* format, ...)
        __attribute__((format(printf, 5, 6)));

    // Receives every composed line without file decoration (argument: const char*).
    void SetListener(const cDelegateRef& listener);
    void SetEnabled(bool enabled) { m_enabled = enabled; }

    // Composes the file line and the short text for one entry (exposed for tests).
    static void ComposeLines(int level, const char* sourceFile, int line, const std::string& message,
                             std::string& fileLine, std::string& shortText);

private:
    // Where file lines go once a log file is open.
    void AppendToFile(const std::string& fileLine);
    void Write(int level, const char* sourceFile, int line, const std::string& message);

    cCriticalSection m_lock;
    cDelegateRef m_listener;
    bool m_enabled = true;
};

#define LOG_AT(level, sourceFile, line, ...) cLogger::Instance()->Log((level), (sourceFile), (line), __VA_ARGS__)
#define LOG_MESSAGE(...) LOG_AT(LOG_LEVEL_MESSAGE, __FILE__, __LINE__, __VA_ARGS__)
#define LOG_WARNING(...) LOG_AT(LOG_LEVEL_WARNING, __FILE__, __LINE__, __VA_ARGS__)
#define LOG_ERROR(...) LOG_AT(LOG_LEVEL_ERROR, __FILE__, __LINE__, __VA_ARGS__)
#define LOG_FATAL(...) LOG_AT(LOG_LEVEL_FATAL, __FILE__, __LINE__, __VA_ARGS__)
