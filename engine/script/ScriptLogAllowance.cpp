/*
 * Decides line by line whether a script's log output is written, and tallies what it refuses.
 * Errors are bounded per log site, other lines per call and per state, and the two are tallied
 * apart. When a call ends with refusals tallied, a warning sums them up; closing the state reports
 * what is still untold.
 */
#include "script/ScriptLogAllowance.h"

bool cScriptLogAllowance::Admit(int level, const char* sourceFile, int line, size_t length)
{
    if (level >= LOG_LEVEL_ERROR) {
        // Sites compare by the address of the file name and the line number, not by the name's
        // text.
        const auto site = std::make_pair(sourceFile, line);
        auto found = m_errorLines.find(site);
        // With 200 sites known, an error from a new one gets no entry and is dropped, while known
        // sites still write up to their 20 lines.
        if (found == m_errorLines.end() && m_errorLines.size() < kErrorKinds)
            found = m_errorLines.emplace(site, 0).first;
        if (found != m_errorLines.end() && found->second < kErrorLinesPerKind) {
            ++found->second;
            return true;
        }
        m_droppedErrors.Add(length);
        return false;
    }
    // A refused line raises neither count.
    if (m_callLines < kLinesPerCall && m_stateLines < kLinesPerState) {
        ++m_callLines;
        ++m_stateLines;
        return true;
    }
    m_dropped.Add(length);
    return false;
}

void cScriptLogAllowance::TellDroppedErrors(const std::string& scriptName)
{
    if (m_droppedErrors.lines == 0)
        return;
    LOG_WARNING("The script \"%s\" logged more than %d error lines of one kind: %lld more error lines (%lld bytes) "
                "were not written",
                scriptName.c_str(), kErrorLinesPerKind, static_cast<long long>(m_droppedErrors.lines),
                static_cast<long long>(m_droppedErrors.bytes));
    m_droppedErrors = {};
}

void cScriptLogAllowance::TellDropped(const std::string& scriptName, const char* what)
{
    // Once while the state lives; its closing tells the rest.
    if (m_droppedErrors.lines > 0 && !m_toldErrorsFull) {
        TellDroppedErrors(scriptName);
        m_toldErrorsFull = true;
    }
    if (m_dropped.lines == 0 || m_toldFull)
        return;
    // The warning itself takes a place in the state's bound. At 999 lines it makes 1000, so the
    // next report takes the other branch, which sets m_toldFull; later drops then add up until
    // Close.
    if (m_stateLines < kLinesPerState) {
        LOG_WARNING("The script \"%s\" logged more than %d lines in %s: %lld more lines (%lld bytes) were dropped",
                    scriptName.c_str(), kLinesPerCall, what, static_cast<long long>(m_dropped.lines),
                    static_cast<long long>(m_dropped.bytes));
        ++m_stateLines;
    } else {
        LOG_WARNING("The script \"%s\" has logged %d lines: %lld more lines (%lld bytes) were dropped, and so are "
                    "its further lines",
                    scriptName.c_str(), kLinesPerState, static_cast<long long>(m_dropped.lines),
                    static_cast<long long>(m_dropped.bytes));
        m_toldFull = true;
    }
    m_dropped = {};
}

void cScriptLogAllowance::Close(const std::string& scriptName)
{
    TellDroppedErrors(scriptName);
    if (m_dropped.lines == 0)
        return;
    LOG_WARNING("The script \"%s\" dropped %lld more log lines (%lld bytes)", scriptName.c_str(),
                static_cast<long long>(m_dropped.lines), static_cast<long long>(m_dropped.bytes));
}
