#include "archiver/ZlibArchiver.h"

#include "core/Logger.h"
#include "io/MemoryStream.h"
#include "io/StreamHelpers.h"

#include <zlib.h>

namespace {

constexpr const char* kSource = "source\\Archiver\\cZlibArchiver";
// Room beyond the raw size for the zlib stream of data that does not shrink.
constexpr uint32_t kSlack = 1000;

} // namespace

bool cZlibArchiver::Compress(cStream& input, cMemoryStream& output)
{
    cMemoryStream raw(input);
    const uint32_t rawSize = raw.Size();
    if (rawSize > UINT32_MAX - kSlack) {
        LOG_AT(LOG_LEVEL_ERROR, kSource, 28, "zlib compression failed");
        return false;
    }
    output.SetSize(rawSize + kSlack);
    output.Seek(0, STREAM_SEEK_BEGIN);
    StreamWriteValue32(output, rawSize);
    uLongf packedSize = rawSize + kSlack - 4;
    const int result = compress(output.Data() + 4, &packedSize, raw.Data(), rawSize);
    if (result != Z_OK) {
        output.SetSize(0);
        LOG_AT(LOG_LEVEL_ERROR, kSource, 28, "zlib compression failed");
        return false;
    }
    output.SetSize(4 + static_cast<uint32_t>(packedSize));
    return true;
}

bool cZlibArchiver::Uncompress(cStream& input, cMemoryStream& output)
{
    output.SetSize(0);
    cMemoryStream packed(input);
    const uint32_t packedSize = packed.Size();
    if (packedSize == 0)
        return false;
    uint32_t rawSize = 0;
    if (!StreamReadUInt32(packed, rawSize)) {
        LOG_AT(LOG_LEVEL_ERROR, kSource, 53, "zlib uncompression failed: blob of %u bytes has no size", packedSize);
        return false;
    }
    if (rawSize > kMaxRawSize) {
        LOG_AT(LOG_LEVEL_ERROR, kSource, 53, "zlib uncompression failed: declared size %u is too large", rawSize);
        return false;
    }
    output.SetSize(rawSize);
    uLongf produced = rawSize;
    // zlib wants a valid pointer even for an empty output.
    Bytef empty = 0;
    Bytef* destination = rawSize > 0 ? output.Data() : &empty;
    const int result = uncompress(destination, &produced, packed.Data() + 4, packedSize - 4);
    if (result != Z_OK) {
        output.SetSize(0);
        LOG_AT(LOG_LEVEL_ERROR, kSource, 53, "zlib uncompression failed");
        return false;
    }
    output.SetSize(static_cast<uint32_t>(produced));
    output.Seek(0, STREAM_SEEK_BEGIN);
    return true;
}
