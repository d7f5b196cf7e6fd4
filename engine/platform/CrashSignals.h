// Catches fatal signals (segmentation fault, bus error, arithmetic fault, illegal
// instruction, abort), pure virtual calls and unhandled C++ exceptions, and reports
// them: a crash file and a crash log named after the local time in the log folder,
// the report lines also on standard error and on the log descriptor, then the
// crash-report program, then the process ends with the signal's default action.
// The handler runs on an alternate stack of the installing thread and uses only
// async-signal-safe calls; everything it needs is prepared at installation.
#pragma once

#include <string>

struct sCrashSettings
{
    std::string logFolder;     // the crash file and the crash log go here; empty: none are written
    std::string reportProgram; // started after the report; skipped with a line when missing
};

// A second installation only replaces the settings. False when the handlers could
// not be set.
bool InstallCrashSignals(const sCrashSettings& settings);

// Gives the calling thread an alternate stack of its own, so that a stack overflow
// on it is still reported. Every worker thread calls it once when it starts.
void PrepareThreadForCrashReports();

// The log file that also receives the report lines, opened now for appending (the
// handler may not open files); an empty path stops that.
void SetCrashLogFile(const std::string& path);
