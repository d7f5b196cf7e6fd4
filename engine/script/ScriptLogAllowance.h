// What one script state may write into the log, counting every line logged on its thread
// while one of its calls runs (its "log" and "print", its errors, and what the commands
// it calls log): so many lines per call and so many over its whole life, a level's. A
// script that logs in a loop cannot fill the disk: lines past either bound are dropped
// and one line says how many. Error lines have a bound of their own, so many of each kind
// (each place that logs them), so that neither messages nor a flood of one error crowd
// out why a call failed; the logger counts every error, written or not.
#pragma once

#include "core/Logger.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

class cScriptLogAllowance : public cLogGate
{
public:
    // Far above what a script logs (a line per event), far below a disk filled.
    static constexpr int kLinesPerCall = 100;
    static constexpr int kLinesPerState = 1000;
    static constexpr int kErrorLinesPerKind = 20;
    static constexpr size_t kErrorKinds = 200;

    // The outermost call of the state starts: its lines are counted afresh.
    void BeginCall() { m_callLines = 0; }
    bool Admit(int level, const char* sourceFile, int line, size_t length) override;
    // The outermost call has ended and the gate is off: says what it dropped, while the
    // state may still log; once it may not, says so once.
    // Inline: most calls drop nothing.
    void EndCall(const std::string& scriptName, const char* what)
    {
        if (m_dropped.lines > 0 || m_droppedErrors.lines > 0)
            TellDropped(scriptName, what);
    }
    // The state closes: says what was dropped since the last such line.
    void Close(const std::string& scriptName);

private:
    struct sDropped
    {
        int64_t lines = 0;
        int64_t bytes = 0;
        void Add(size_t length)
        {
            ++lines;
            bytes += int64_t(length);
        }
    };

    void TellDropped(const std::string& scriptName, const char* what);
    void TellDroppedErrors(const std::string& scriptName);

    int m_callLines = 0;
    int m_stateLines = 0;
    // Lines written of each kind of error, by log site.
    std::map<std::pair<const char*, int>, int> m_errorLines;
    sDropped m_dropped;
    sDropped m_droppedErrors;
    bool m_toldFull = false;
    bool m_toldErrorsFull = false;
};
