// The "RDFZ" pack file: the magic, the header's method name, the packed header (the lists
// of methods, types and names), the entry count, a directory of 20-byte entries and the
// entries' data. Integers are 32-bit little-endian; the writer byte-swaps all but the magic
// while the byte-swap flag is set; the reader never swaps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class cResource;
class cStream;

constexpr uint32_t kPackMagic = 0x5A464452; // "RDFZ"
constexpr uint32_t kPackEntryBytes = 20;

struct sPackEntry
{
    uint32_t offset = 0; // from the start of the file
    uint32_t size = 0;   // stored (packed) bytes
    uint32_t typeIndex = 0;
    uint32_t nameIndex = 0;
    uint32_t methodIndex = 0; // 0: stored raw
};

struct sPackDirectory
{
    std::vector<std::string> methods;
    std::vector<std::string> types;
    std::vector<std::string> names;
    std::vector<sPackEntry> entries;
};

// Reads and checks the header and directory from the start of the pack: every index names
// a list element and every entry lies inside the file. False, with the reason, otherwise.
// The pack's name goes into the lines of a header that cannot be unpacked.
bool ReadPackDirectory(cStream& pack, sPackDirectory& directory, std::string& error,
                       const std::string& packName = std::string());

// Writes the resources as a pack from the start of the output, which is cut to size 0 first.
// Mode as in cArchiver::Compress; resources that are not compressible are stored. Resources
// that cannot write unloaded, and described ones, are referenced while they are written.
// False when the output took fewer bytes than written.
bool WritePack(const std::vector<cResource*>& resources, cStream& output, int mode);
