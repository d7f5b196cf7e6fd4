// What the content generators share: the command line "[--check] <folder>", and for each
// file either writing it or failing unless the file there holds exactly its bytes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <vector>

struct sGeneratedFile
{
    const char* name;
    // The file's bytes; empty when they could not be made.
    std::function<std::vector<uint8_t>()> make;
};

inline int RunGenerator(int argc, char** argv, std::span<const sGeneratedFile> files)
{
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: %s [--check] <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[argc - 1];
    int failures = 0;
    for (const sGeneratedFile& generated : files) {
        const std::vector<uint8_t> bytes = generated.make();
        const std::string path = folder + "/" + generated.name;
        if (check) {
            std::ifstream file(path, std::ios::binary);
            const std::vector<uint8_t> stored((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            if (bytes.empty() || stored != bytes) {
                std::fprintf(stderr, "%s differs from what the generator writes\n", path.c_str());
                ++failures;
            }
            continue;
        }
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (bytes.empty() || !file) {
            std::fprintf(stderr, "could not write %s\n", path.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
