#include "GameMain.h"

#include "app/EntryPoint.h"
#include "core/CrashHandler.h"

namespace {
// Before anything else of the start-up runs, so that its faults are reported too.
[[maybe_unused]] const bool g_crashHandlerInstalled = InstallCrashHandler(std::string());
} // namespace

int main(int argc, char** argv)
{
    return RunEntryPoint(argc, argv, GameMain, RESORT_BUILT_IN_DATA_FOLDER);
}
