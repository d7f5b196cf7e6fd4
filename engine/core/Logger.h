// The engine's one log. Every entry carries a level (0 message, 1 warning,
// 2 error, 3 fatal) and the source file and line of its log site.
#pragma once

#include "core/Delegate.h"
#include "core/Lock.h"
#include "core/Singleton.h"

#include <atomic>
#include <memory>
#include <string>

class cWin32File;

// Decides whether an entry logged on one thread is written, so that a caller can bound
// what runs on that thread may log (a script's call). Fatal entries are always written.
class cLogGate
{
public:
    // The entry's level, its log site and the length of its text.
    virtual bool Admit(int level, const char* sourceFile, int line, size_t length) = 0;

protected:
    ~cLogGate() = default;
};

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

    // Where Open puts the log files and the short name that starts their names and heads
    // them; the configuration's "log_directory" and "short_name" once it is loaded.
    void SetLogLocation(const std::string& logFolder, const std::string& shortName);
    // Chooses and creates the log file (keeping the last five) and writes the header. Lines
    // logged before reach the debugger output only. Without useLogDirectory the working
    // folder is tried first. An empty short name turns logging off.
    void Open(bool fileOutput, bool useLogDirectory);

    // Formats and writes one entry; a fatal entry ends the process with a failure code.
    // Content and script text must be passed as an argument, never as the format.
    void Log(int level, const char* sourceFile, int line, const char* format, ...)
        __attribute__((format(printf, 5, 6)));

    // Receives every composed line without file decoration (argument: const char*).
    void SetListener(const cDelegateRef& listener);
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    // Sets the calling thread's gate (null: every entry is written); returns the one before.
    static cLogGate* SetThreadGate(cLogGate* gate);
    // Entries at error level or above logged so far, written or held back by a gate: a
    // scripted run fails on any.
    uint32_t ErrorCount() const { return m_errors.load(); }

    // Composes the file line and the short text for one entry (exposed for tests).
    static void ComposeLines(int level, const char* sourceFile, int line, const std::string& message,
                             std::string& fileLine, std::string& shortText);

private:
    // Where file lines go once a log file is open.
    void AppendToFile(const std::string& fileLine);
    void Write(int level, const char* sourceFile, int line, const std::string& message);
    // Rotates in the folder and creates the chosen file there; false when it could not.
    bool CreateLogFile(const std::string& folder);
    std::string BannerLine(const char* what) const;

    cCriticalSection m_lock;
    std::string m_shortName;
    std::string m_logFolder;
    std::string m_logFileName;
    cDelegateRef m_listener;
    std::atomic<bool> m_enabled{true};
    std::atomic<uint32_t> m_errors{0};
    bool m_writing = false;
    bool m_fileOutput = false;
    std::unique_ptr<cWin32File> m_file;
};

#define LOG_AT(level, sourceFile, line, ...) cLogger::Instance()->Log((level), (sourceFile), (line), __VA_ARGS__)
#define LOG_MESSAGE(...) LOG_AT(LOG_LEVEL_MESSAGE, __FILE__, __LINE__, __VA_ARGS__)
#define LOG_WARNING(...) LOG_AT(LOG_LEVEL_WARNING, __FILE__, __LINE__, __VA_ARGS__)
#define LOG_ERROR(...) LOG_AT(LOG_LEVEL_ERROR, __FILE__, __LINE__, __VA_ARGS__)
#define LOG_FATAL(...) LOG_AT(LOG_LEVEL_FATAL, __FILE__, __LINE__, __VA_ARGS__)
