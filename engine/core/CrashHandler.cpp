#include "core/CrashHandler.h"

#include "core/Logger.h"
#include "platform/CrashSignals.h"
#include "platform/FileSystem.h"

bool InstallCrashHandler(const std::string& logFolder)
{
    sCrashSettings settings;
    // The handler opens these paths at signal time as they are: convert them now.
    settings.logFolder = ToNativePath(logFolder);
    settings.reportProgram = GetWorkingDirectory() + "/" + ToNativePath(kCrashReportProgram);
    if (!InstallCrashSignals(settings))
        LOG_WARNING("Crash handler: some fault signals could not be caught");
    return true;
}
