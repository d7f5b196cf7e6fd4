// What the content generators share: PNG encoding in memory, and writing each
// generated file or, with --check, comparing it with the file already there and
// finding files in the folder that the generator no longer writes.
#pragma once

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <span>
#include <string>
#include <vector>

// format: a PNG_FORMAT_* of the simplified libpng API; empty when encoding failed.
inline std::vector<uint8_t> EncodePngImage(uint32_t width, uint32_t height, uint32_t format, const void* pixels)
{
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    png.width = width;
    png.height = height;
    png.format = format;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&png, nullptr, &size, 0, pixels, 0, nullptr);
    std::vector<uint8_t> bytes(size);
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, pixels, 0, nullptr))
        return {};
    bytes.resize(size);
    return bytes;
}

// "<program> <folder>" writes, "<program> --check <folder>" compares; a generator that
// makes files only the tests load (living with the tests) takes them with --test-fixtures
// before the folder.
struct sGeneratorArguments
{
    bool valid = false;
    bool check = false;
    bool testFixtures = false;
    std::string folder;
};

inline sGeneratorArguments ParseGeneratorArguments(int argc, char** argv, bool makesTestFixtures = false)
{
    sGeneratorArguments arguments;
    arguments.valid = argc >= 2;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--check") == 0 && !arguments.check)
            arguments.check = true;
        else if (std::strcmp(argv[i], "--test-fixtures") == 0 && makesTestFixtures && !arguments.testFixtures)
            arguments.testFixtures = true;
        else
            arguments.valid = false;
    }
    if (arguments.valid)
        arguments.folder = argv[argc - 1];
    else
        std::fprintf(stderr, "usage: %s [--check]%s <folder>\n", argc > 0 ? argv[0] : "generator",
                     makesTestFixtures ? " [--test-fixtures]" : "");
    return arguments;
}

// Writes the file, or checks that it holds these bytes; false (with a message) otherwise.
inline bool WriteOrCheckFile(const sGeneratorArguments& arguments, const std::string& name,
                             const std::vector<uint8_t>& bytes)
{
    const std::string path = arguments.folder + "/" + name;
    if (arguments.check) {
        std::ifstream file(path, std::ios::binary);
        const std::vector<uint8_t> stored((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (bytes.empty() || stored != bytes) {
            std::fprintf(stderr, "%s differs from what the generator writes\n", path.c_str());
            return false;
        }
        return true;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (bytes.empty() || !file) {
        std::fprintf(stderr, "could not write %s\n", path.c_str());
        return false;
    }
    return true;
}

// With --check: false (with a message per file) when the folder holds an entry that is
// none of the written names, such as a file a generator wrote before it was renamed.
inline bool CheckNoStaleFiles(const sGeneratorArguments& arguments, const std::set<std::string>& written)
{
    if (!arguments.check)
        return true;
    std::error_code error;
    std::filesystem::directory_iterator entries(arguments.folder, error);
    if (error) {
        std::fprintf(stderr, "cannot list %s\n", arguments.folder.c_str());
        return false;
    }
    bool clean = true;
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        if (written.count(name) == 0) {
            std::fprintf(stderr, "%s/%s is stale: the generator does not write it\n", arguments.folder.c_str(),
                         name.c_str());
            clean = false;
        }
    }
    if (error) {
        std::fprintf(stderr, "cannot list %s\n", arguments.folder.c_str());
        return false;
    }
    return clean;
}

struct sGeneratedFile
{
    const char* name;
    // The file's bytes; empty when they could not be made.
    std::function<std::vector<uint8_t>()> make;
    // Loaded only by the tests: written with --test-fixtures, into the tests' folder.
    bool testFixture = false;
};

// The whole generator: every file of the set asked for written, or with --check compared.
inline int RunGenerator(int argc, char** argv, std::span<const sGeneratedFile> files)
{
    const bool makesTestFixtures =
        std::any_of(files.begin(), files.end(), [](const sGeneratedFile& file) { return file.testFixture; });
    const sGeneratorArguments arguments = ParseGeneratorArguments(argc, argv, makesTestFixtures);
    if (!arguments.valid)
        return 2;
    int failures = 0;
    std::set<std::string> written;
    for (const sGeneratedFile& generated : files) {
        if (generated.testFixture != arguments.testFixtures)
            continue;
        failures += WriteOrCheckFile(arguments, generated.name, generated.make()) ? 0 : 1;
        written.insert(generated.name);
    }
    failures += CheckNoStaleFiles(arguments, written) ? 0 : 1;
    return failures == 0 ? 0 : 1;
}
