// Turns a fault of the program (a fatal signal, a pure virtual call, an unhandled
// exception) into a crash report: a crash file and a crash log in the log folder,
// the report on standard error (and on the log file once it is known), then the
// crash-report program, then the end of the process.
#pragma once

#include <string>

// The crash-report program, relative to the working directory at installation.
constexpr const char* kCrashReportProgram = "bin\\vbz.dll";

// The program installs it from a static initialiser, before anything else of its
// start-up runs, with an empty folder: until the log folder is known a report goes to
// standard error only. Installing again only changes the folder (an engine path, "\"
// or "/" separated) and takes the report program from the working directory of that
// moment. Returns true.
bool InstallCrashHandler(const std::string& logFolder);
