// Reading every entry of a ~50 MB pack through the resources' sources, against the same
// bytes read as plain files with the file stream (stored entries) and against the same
// blobs read from the pack file and inflated by plain zlib (compressed entries).
#include "BenchTiming.h"
#include "archiver/Archiver.h"
#include "core/Random.h"
#include "io/CurrentFolder.h"
#include "io/FileStream.h"
#include "io/MemoryStream.h"
#include "platform/Win32File.h"
#include "resource/PackFormat.h"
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
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const int kFiles = BenchWork(200);
constexpr size_t kFileBytes = 256 * 1024;
const int kRounds = BenchRounds(7);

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

// Byte count and a few sampled bytes of one entry, summed over the entries so that the
// order of reading does not matter: enough to tell two sides apart without hashing every
// byte inside the timed rounds.
uint64_t DigestBytes(uint64_t sum, const uint8_t* bytes, size_t size)
{
    uint64_t digest = BenchDigest(kBenchDigestStart, size);
    for (size_t at : {size_t(0), size / 2, size - 1})
        if (at < size)
            digest = BenchDigest(digest, bytes[at]);
    return sum + digest;
}

BenchResult ReadEntries(const cResourceGroup& group)
{
    uint64_t digest = 0;
    for (cResource* resource : group.Resources()) {
        cMemoryStream bytes;
        if (!resource->Source().ReadInto(bytes))
            return std::nullopt;
        digest = DigestBytes(digest, bytes.Data(), bytes.Size());
    }
    return digest;
}

BenchResult ReadPlainFiles(const std::vector<std::string>& paths)
{
    uint64_t digest = 0;
    for (const std::string& path : paths) {
        cFileStream file(path, FILE_OPEN_EXISTING, FILE_ACCESS_READ, FILE_SHARE_READ_BIT);
        cMemoryStream bytes;
        bytes.CopyFrom(file);
        digest = DigestBytes(digest, bytes.Data(), bytes.Size());
    }
    return digest;
}

// The yardstick for packed entries: each blob read from the pack file into memory and
// inflated by plain zlib, into buffers that are not zero-filled (as ours are not).
BenchResult UncompressBlobs(const std::string& packPath, const std::vector<sPackEntry>& entries)
{
    std::FILE* file = std::fopen(packPath.c_str(), "rb");
    if (!file)
        return std::nullopt;
    uint64_t digest = 0;
    bool ok = true;
    for (const sPackEntry& entry : entries) {
        std::unique_ptr<uint8_t[]> blob(new uint8_t[entry.size]);
        uint32_t rawSize = 0;
        ok = entry.size >= 4 && std::fseek(file, long(entry.offset), SEEK_SET) == 0 &&
             std::fread(blob.get(), 1, entry.size, file) == entry.size;
        if (!ok)
            break;
        std::memcpy(&rawSize, blob.get(), 4);
        std::unique_ptr<Bytef[]> out(new Bytef[std::max<uint32_t>(rawSize, 1)]);
        uLongf produced = rawSize;
        ok = uncompress(out.get(), &produced, blob.get() + 4, entry.size - 4) == Z_OK && produced == rawSize;
        if (!ok)
            break;
        digest = DigestBytes(digest, out.get(), produced);
    }
    std::fclose(file);
    return ok ? BenchResult(digest) : std::nullopt;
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

    // The yardstick reads the same pack file at the offsets its directory gives.
    const std::string zlibPath = (root / "zlib.pak").string();
    sPackDirectory directory;
    {
        cFileStream pack(zlibPath, FILE_OPEN_EXISTING, FILE_ACCESS_READ, FILE_SHARE_READ_BIT);
        std::string error;
        if (!ReadPackDirectory(pack, directory, error)) {
            std::fprintf(stderr, "zlib.pak: %s\n", error.c_str());
            return 1;
        }
    }

    cBenchComparison storedComparison("pack_stored");
    cBenchComparison zlibComparison("pack_zlib");
    for (int round = 0; storedComparison.WantsRound(kRounds) || zlibComparison.WantsRound(kRounds); ++round) {
        storedComparison.Round([&] { return ReadEntries(stored); }, [&] { return ReadPlainFiles(plainPaths); });
        zlibComparison.Round([&] { return ReadEntries(zlib); }, [&] { return UncompressBlobs(zlibPath, directory.entries); });
    }
    PopCurrentFolder();

    std::printf("%d entries of %zu bytes\n", kFiles, kFileBytes);
    const bool storedAgree = storedComparison.Report();
    const bool zlibAgree = zlibComparison.Report();
    manager->RemoveGroup("stored.pak");
    manager->RemoveGroup("zlib.pak");
    std::error_code ignored;
    fs::remove_all(root, ignored);
    return storedAgree && zlibAgree ? 0 : 1;
}
