#include "core/Logger.h"

#include "core/DateText.h"
#include "core/LogRotation.h"
#include "platform/CrashSignals.h"
#include "platform/DebugOutput.h"
#include "platform/FileSystem.h"
#include "platform/PlatformLog.h"
#include "platform/Win32File.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
constexpr size_t kMessageBufferSize = 1000;

thread_local cLogGate* t_gate = nullptr;

static_assert(int(PLATFORM_LOG_LEVEL_MESSAGE) == LOG_LEVEL_MESSAGE &&
              int(PLATFORM_LOG_LEVEL_WARNING) == LOG_LEVEL_WARNING && int(PLATFORM_LOG_LEVEL_ERROR) == LOG_LEVEL_ERROR);

void LogPlatformLine(int level, const char* sourceFile, int line, const char* text)
{
    LOG_AT(level, sourceFile, line, "%s", text);
}

// The platform logs through this log from the start, wherever the logger is linked in.
[[maybe_unused]] const bool g_platformSinkSet = (SetPlatformLogSink(&LogPlatformLine), true);
} // namespace

cLogger::cLogger() = default;

cLogger::~cLogger()
{
    {
        cCriticalSectionLock lock(&m_lock);
        AppendToFile(std::string("\n").append(BannerLine("Log end")));
        SetCrashLogFile(std::string());
        m_file.reset();
        m_writing = false;
    }
    m_listener.Release();
}

void cLogger::SetLogLocation(const std::string& logFolder, const std::string& shortName)
{
    cCriticalSectionLock lock(&m_lock);
    m_logFolder = logFolder;
    m_shortName = shortName;
}

std::string cLogger::BannerLine(const char* what) const
{
    std::string date = GetDateText();
    if (!date.empty() && date.back() == '\n')
        date.pop_back();
    return "======== " + m_shortName + " " + what + ": " + date + " ========\n";
}

bool cLogger::CreateLogFile(const std::string& folder)
{
    // Rotation deletes files: it must run in the log folder or not at all.
    if (!IsFolder(folder.empty() ? std::string(".") : folder))
        return false;
    const std::string name = RotateLogFiles(folder, m_shortName);
    m_logFileName = (folder.empty() ? std::string(".") : folder) + "\\" + name;
    m_file.reset(cWin32File::Open(m_logFileName, FILE_CREATE_ALWAYS, FILE_ACCESS_READ | FILE_ACCESS_WRITE,
                                  FILE_SHARE_READ_BIT));
    if (!m_file->IsOpen()) {
        m_file.reset();
        return false;
    }
    // A crash report also goes into the log.
    SetCrashLogFile(m_logFileName);
    return true;
}

void cLogger::Open(bool fileOutput, bool useLogDirectory)
{
    cCriticalSectionLock lock(&m_lock);
    m_fileOutput = fileOutput;
    if (fileOutput) {
        if (m_shortName.empty()) {
            m_enabled = false;
            return;
        }
        const bool inWorkingFolder = !useLogDirectory && CreateLogFile(std::string());
        // Without a log folder (the per-user folder could not be made) there is no file.
        if (!inWorkingFolder && (m_logFolder.empty() || !CreateLogFile(m_logFolder))) {
            // Lines still reach the debugger output; the file is lost for this run.
            m_file.reset();
        }
    }
    m_writing = true;
    AppendToFile(BannerLine("Log") + "\n");
}

cLogGate* cLogger::SetThreadGate(cLogGate* gate)
{
    cLogGate* previous = t_gate;
    t_gate = gate;
    return previous;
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
    // An error counts whether or not its line is written.
    if (level >= LOG_LEVEL_ERROR)
        ++m_errors;
    if (t_gate && level < LOG_LEVEL_FATAL && !t_gate->Admit(level, sourceFile, line, std::strlen(buffer)))
        return;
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

void cLogger::AppendToFile(const std::string& fileLine)
{
    if (fileLine.empty() || !m_writing || !m_fileOutput || !m_file)
        return;
    // One write per line and no buffering of our own: a crash loses nothing logged.
    m_file->Write(fileLine.data(), static_cast<uint32_t>(fileLine.size()));
}
