// Turns a fault of the program (a fatal signal, a pure virtual call, an unhandled
// exception) into a crash report: a crash file and a crash log in the log folder,
// the report on standard error (and on the log file once it is known), then the
// crash-report program, then the end of the process.
#pragma once

#include <string>

// The crash-report program, relative to the working directory at installation.
constexpr const char* kCrashReportProgram = "bin\\vbz.dll";

// Installing again only changes the folder. Returns true.
bool InstallCrashHandler(const std::string& logFolder);
