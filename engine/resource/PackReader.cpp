/*
 * Turns the start of a pack into lists and entries that a caller can index without further checks.
 * The lists come first because the indices of each entry are checked against their sizes. The
 * packed header size and the entry count are held against the bytes left before anything is copied
 * or allocated for them. The first failure stops the reading with a reason, and the directory may
 * then be half filled.
 */
#include "archiver/Archiver.h"
#include "io/MemoryStream.h"
#include "io/StreamHelpers.h"
#include "resource/PackFormat.h"

namespace {

// Lowest byte first: 44 01 00 00 (hex) gives 0x44 + 0x100 = 324. The casts keep a high last byte
// from being shifted into the sign bit of an int.
uint32_t DecodeValue32(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

bool Fail(std::string& error, const std::string& reason)
{
    error = reason;
    return false;
}

// Unpacks the header and reads its three lists.
bool ReadHeader(cStream& pack, sPackDirectory& directory, std::string& error, const std::string& packName)
{
    std::string method;
    uint32_t packedSize = 0;
    if (!StreamReadString(pack, method) || !StreamReadUInt32(pack, packedSize) || packedSize > pack.Remaining())
        return Fail(error, "truncated header");
    cMemoryStream packed;
    // An empty header skips the copy and leaves the verdict to the unpacking.
    if (packedSize > 0 && packed.CopyFrom(pack, packedSize) != packedSize)
        return Fail(error, "truncated header");
    cMemoryStream header;
    if (!cArchiver::Instance()->UncompressCopy(packed, header, method, "header of pack " + packName))
        return Fail(error, "header cannot be unpacked");
    header.Seek(0, STREAM_SEEK_BEGIN);
    if (!StreamReadStringVector(header, directory.methods) || !StreamReadStringVector(header, directory.types) ||
        !StreamReadStringVector(header, directory.names))
        return Fail(error, "damaged header lists");
    return true;
}

bool CheckEntry(const sPackDirectory& directory, const sPackEntry& entry, uint32_t fileSize)
{
    // The offset is tested before the subtraction, which therefore cannot wrap. In a file of 1000
    // bytes, offset 900 leaves 100, so a size of 200 is refused; offset + size could overflow 32
    // bits instead.
    return entry.typeIndex < directory.types.size() && entry.nameIndex < directory.names.size() &&
           entry.methodIndex < directory.methods.size() && entry.offset <= fileSize &&
           entry.size <= fileSize - entry.offset;
}

} // namespace

bool ReadPackDirectory(cStream& pack, sPackDirectory& directory, std::string& error, const std::string& packName)
{
    directory = sPackDirectory();
    const uint32_t fileSize = pack.Size();
    pack.Seek(0, STREAM_SEEK_BEGIN);
    uint32_t magic = 0;
    if (!StreamReadUInt32(pack, magic) || magic != kPackMagic)
        return Fail(error, "not a pack file");
    if (!ReadHeader(pack, directory, error, packName))
        return false;
    uint32_t count = 0;
    // With 1000 bytes left, at most 50 entries of 20 bytes fit; a larger count is refused before
    // the buffer is allocated.
    if (!StreamReadUInt32(pack, count) || count > pack.Remaining() / kPackEntryBytes)
        return Fail(error, "entry count " + std::to_string(count) + " does not fit the file");
    // The whole directory in one read.
    std::vector<uint8_t> bytes(static_cast<size_t>(count) * kPackEntryBytes);
    if (!bytes.empty() && pack.Read(bytes.data(), static_cast<uint32_t>(bytes.size())) != bytes.size())
        return Fail(error, "truncated directory");
    directory.entries.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* field = bytes.data() + static_cast<size_t>(i) * kPackEntryBytes;
        sPackEntry& entry = directory.entries[i];
        entry.offset = DecodeValue32(field);
        entry.size = DecodeValue32(field + 4);
        entry.typeIndex = DecodeValue32(field + 8);
        entry.nameIndex = DecodeValue32(field + 12);
        entry.methodIndex = DecodeValue32(field + 16);
        if (!CheckEntry(directory, entry, fileSize))
            return Fail(error, "entry " + std::to_string(i) + " lies outside the file or its lists");
    }
    return true;
}
