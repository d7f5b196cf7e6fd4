// Writes the demo models, or with --check fails unless the files there are what it writes.
#include "DemoModels.h"
#include "graphics/model/GSceneWriter.h"
#include "io/MemoryStream.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv)
{
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: %s [--check] <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[argc - 1];
    int failures = 0;
    for (const sDemoModel& model : MakeDemoModels()) {
        cMemoryStream stream;
        const std::string path = folder + "/" + model.fileName;
        if (!WriteGScene(model.content, stream)) {
            std::fprintf(stderr, "%s cannot be written\n", path.c_str());
            ++failures;
            continue;
        }
        const std::vector<uint8_t> bytes(stream.Data(), stream.Data() + stream.Size());
        if (check) {
            std::ifstream file(path, std::ios::binary);
            const std::vector<uint8_t> stored((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            if (stored != bytes) {
                std::fprintf(stderr, "%s differs from what the generator writes\n", path.c_str());
                ++failures;
            }
            continue;
        }
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!file) {
            std::fprintf(stderr, "could not write %s\n", path.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
