// What the content generators share: "<program> <folder>" writes the files,
// "<program> --check <folder>" fails unless the files there hold those bytes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct sGeneratedFile
{
    std::string name;
    std::vector<uint8_t> bytes;  // empty when the generator failed to make it
};

// The exit code: 0 when every file was written (or matched), 1 when one was not, 2 for usage.
inline int WriteOrCheckGeneratedFiles(int argc, char** argv, const std::vector<sGeneratedFile>& files)
{
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: %s [--check] <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[argc - 1];
    int failures = 0;
    for (const sGeneratedFile& generated : files) {
        const std::string path = folder + "/" + generated.name;
        if (check) {
            std::ifstream file(path, std::ios::binary);
            const std::vector<uint8_t> stored((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            if (generated.bytes.empty() || stored != generated.bytes) {
                std::fprintf(stderr, "%s differs from what the generator writes\n", path.c_str());
                ++failures;
            }
            continue;
        }
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(generated.bytes.data()), std::streamsize(generated.bytes.size()));
        if (generated.bytes.empty() || !file) {
            std::fprintf(stderr, "could not write %s\n", path.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
