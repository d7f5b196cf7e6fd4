#include "core/CrashHandler.h"

#include "core/Logger.h"
#include "platform/CrashSignals.h"
#include "platform/FileSystem.h"

#include <algorithm>

bool InstallCrashHandler(const std::string& logFolder)
{
    std::string program = kCrashReportProgram;
    std::replace(program.begin(), program.end(), '\\', '/');
    sCrashSettings settings;
    settings.logFolder = logFolder;
    settings.reportProgram = GetWorkingDirectory() + "/" + program;
    if (!InstallCrashSignals(settings))
        LOG_WARNING("Crash handler: some fault signals could not be caught");
    return true;
}
