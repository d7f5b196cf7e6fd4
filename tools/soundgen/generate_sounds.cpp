// The demo sounds under content/data/sounds come from this program:
//   generate_sounds <folder>          writes them
//   generate_sounds --check <folder>  fails unless the files there are what it writes
#include "DemoSounds.h"
#include "common/GeneratedFiles.h"

#include <vector>

int main(int argc, char** argv)
{
    // Encoded once: the Ogg encoder is the slow part.
    const std::vector<sDemoSound> sounds = MakeDemoSounds();
    std::vector<sGeneratedFile> files;
    for (const sDemoSound& sound : sounds)
        files.push_back({sound.fileName.c_str(), [&sound] { return sound.bytes; }});
    return RunGenerator(argc, argv, files);
}
