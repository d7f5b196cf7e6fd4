#include "script/ScriptLogAllowance.h"

bool cScriptLogAllowance::Admit(int, size_t length)
{
    if (m_callLines < kLinesPerCall && m_stateLines < kLinesPerState) {
        ++m_callLines;
        ++m_stateLines;
        return true;
    }
    ++m_droppedLines;
    m_droppedBytes += int64_t(length);
    return false;
}

void cScriptLogAllowance::EndCall(const std::string& scriptName, const char* what)
{
    if (m_droppedLines == 0 || m_toldFull)
        return;
    if (m_stateLines < kLinesPerState) {
        LOG_WARNING("The script \"%s\" logged more than %d lines in %s: %lld more lines (%lld bytes) were dropped",
                    scriptName.c_str(), kLinesPerCall, what, static_cast<long long>(m_droppedLines),
                    static_cast<long long>(m_droppedBytes));
        ++m_stateLines;
    } else {
        LOG_WARNING("The script \"%s\" has logged %d lines: %lld more lines (%lld bytes) were dropped, and so are "
                    "its further lines",
                    scriptName.c_str(), kLinesPerState, static_cast<long long>(m_droppedLines),
                    static_cast<long long>(m_droppedBytes));
        m_toldFull = true;
    }
    m_droppedLines = 0;
    m_droppedBytes = 0;
}

void cScriptLogAllowance::Close(const std::string& scriptName)
{
    if (m_droppedLines == 0)
        return;
    LOG_WARNING("The script \"%s\" dropped %lld more log lines (%lld bytes)", scriptName.c_str(),
                static_cast<long long>(m_droppedLines), static_cast<long long>(m_droppedBytes));
}
