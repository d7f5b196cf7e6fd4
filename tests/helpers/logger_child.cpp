// Runs the process-wide logger the way the game does, for tests that read its files.
// Arguments: log folder, short name, and "plain", "fatal" or "working" (try the working
// folder first).
#include "core/Logger.h"

#include <string>

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    const std::string mode = argv[3];
    LOG_MESSAGE("before open");
    cLogger::Instance()->SetLogLocation(argv[1], argv[2]);
    cLogger::Instance()->Open(true, mode != "working");
    LOG_MESSAGE("first line");
    LOG_WARNING("Texture missing");
    LOG_AT(LOG_LEVEL_ERROR, "sources\\game\\cLevel", 42, "bad level %d", 7);
    if (mode == "fatal")
        LOG_FATAL("cannot continue");
    return 0;
}
