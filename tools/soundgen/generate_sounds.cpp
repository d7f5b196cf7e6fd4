// Writes the demo sounds into a content folder: generate_sounds <content folder>.
#include "DemoSounds.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <content folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / kDemoSoundFolder;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (const sDemoSound& sound : MakeDemoSounds()) {
        std::ofstream file(folder / sound.fileName, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(sound.bytes.data()), std::streamsize(sound.bytes.size()));
        if (!file) {
            std::fprintf(stderr, "cannot write %s\n", (folder / sound.fileName).c_str());
            return 1;
        }
        std::printf("%s: %zu bytes\n", sound.fileName.c_str(), sound.bytes.size());
    }
    return 0;
}
