// Reading every entry of a ~50 MB pack through the resources' sources, against the same
// bytes read as plain files with the file stream (stored entries) and against plain zlib
// uncompress of the same blobs already in memory (compressed entries). Rounds are
// interleaved so that both sides see the same machine load; medians are compared.
#include "BenchTiming.h"
#include "archiver/Archiver.h"
#include "core/Random.h"
#include "io/CurrentFolder.h"
#include "io/FileStream.h"
#include "io/MemoryStream.h"
#include "platform/Win32File.h"
#include "resource/Resource.h"
#include "resource/ResourceGroup.h"
#include "resource/ResourceManager.h"

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 200;
constexpr size_t kFileBytes = 256 * 1024;
constexpr int kRounds = 7;

// Text-like bytes: words from a small vocabulary, so zlib has work to do.
std::string MakeContent()
{
    static const char* words[] = {"island ", "resort ", "guest ", "palm ", "beach ", "hut ", "pool ",
                                  "sunset ", "coral ", "lagoon ", "staff ", "money ", "wave "};
    std::string text;
    text.reserve(kFileBytes);
    while (text.size() < kFileBytes)
        text += words[Random() % 13];
    text.resize(kFileBytes);
    for (size_t i = 0; i < text.size(); i += 97)
        text[i] = static_cast<char>('A' + Random() % 26);
    return text;
}

uint64_t ReadEntries(const cResourceGroup& group)
{
    uint64_t total = 0;
    for (cResource* resource : group.Resources()) {
        cMemoryStream bytes;
        resource->Source().ReadInto(bytes);
        total += bytes.Size();
    }
    return total;
}

uint64_t ReadPlainFiles(const std::vector<std::string>& paths)
{
    uint64_t total = 0;
    for (const std::string& path : paths) {
        cFileStream file(path, FILE_OPEN_EXISTING, FILE_ACCESS_READ, FILE_SHARE_READ_BIT);
        cMemoryStream bytes;
        bytes.CopyFrom(file);
        total += bytes.Size();
    }
    return total;
}

uint64_t UncompressBlobs(const std::vector<std::string>& blobs)
{
    uint64_t total = 0;
    for (const std::string& blob : blobs) {
        uint32_t rawSize;
        std::memcpy(&rawSize, blob.data(), 4);
        std::vector<Bytef> out(rawSize);
        uLongf produced = rawSize;
        uncompress(out.data(), &produced, reinterpret_cast<const Bytef*>(blob.data()) + 4, blob.size() - 4);
        total += produced;
    }
    return total;
}

double Report(const char* name, const std::vector<double>& ours, const std::vector<double>& yardstick)
{
    const double a = Median(ours);
    const double b = Median(yardstick);
    std::printf("%s: ours %.2f ms, yardstick %.2f ms\n", name, a * 1000, b * 1000);
    return a / b;
}

} // namespace

int main()
{
    const fs::path root = fs::temp_directory_path() / ("bench_pack_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(root / "content");
    std::vector<std::string> plainPaths;
    for (int i = 0; i < kFiles; ++i) {
        const fs::path path = root / "content" / ("file" + std::to_string(i) + ".bin");
        std::ofstream(path, std::ios::binary) << MakeContent();
        plainPaths.push_back(path.string());
    }

    PushCurrentFolder(root.string());
    cResourceManager* manager = cResourceManager::Instance();
    manager->AddGroup("content");
    for (const auto& [mode, file] : {std::pair{COMPRESS_STORED, "stored.pak"}, std::pair{COMPRESS_DEFAULT, "zlib.pak"}}) {
        cFileStream out(file, FILE_OPEN_ALWAYS, FILE_ACCESS_WRITE, 0);
        manager->WriteGroupPack("content", out, mode);
    }
    manager->RemoveGroup("content");
    manager->AddGroup("stored.pak");
    manager->AddGroup("zlib.pak");
    const cResourceGroup& stored = *manager->FindGroup("stored.pak");
    const cResourceGroup& zlib = *manager->FindGroup("zlib.pak");

    // The yardstick's blobs: the compressed entries, held in memory.
    std::vector<std::string> blobs;
    for (cResource* resource : zlib.Resources()) {
        cStream& window = *resource->Source().Stream();
        std::string blob(window.Size(), '\0');
        window.Seek(0, STREAM_SEEK_BEGIN);
        window.Read(blob.data(), window.Size());
        blobs.push_back(std::move(blob));
    }

    std::vector<double> storedTimes, plainTimes, zlibTimes, uncompressTimes;
    uint64_t check = 0;
    for (int round = 0; round < kRounds; ++round) {
        storedTimes.push_back(Seconds([&] { check += ReadEntries(stored); }));
        plainTimes.push_back(Seconds([&] { check -= ReadPlainFiles(plainPaths); }));
        zlibTimes.push_back(Seconds([&] { check += ReadEntries(zlib); }));
        uncompressTimes.push_back(Seconds([&] { check -= UncompressBlobs(blobs); }));
    }
    PopCurrentFolder();
    if (check != 0)
        std::printf("byte counts differ: %lld\n", static_cast<long long>(check));

    std::printf("%d entries of %zu bytes\n", kFiles, kFileBytes);
    const double storedRatio = Report("pack_stored_vs_plain_files", storedTimes, plainTimes);
    const double zlibRatio = Report("pack_zlib_vs_uncompress", zlibTimes, uncompressTimes);
    manager->RemoveGroup("stored.pak");
    manager->RemoveGroup("zlib.pak");
    std::error_code ignored;
    fs::remove_all(root, ignored);
    std::printf("ratio pack_stored_vs_plain_files %.3f\n", storedRatio);
    std::printf("ratio pack_zlib_vs_uncompress %.3f\n", zlibRatio);
    return 0;
}
