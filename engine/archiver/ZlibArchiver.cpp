#include "archiver/ZlibArchiver.h"

#include "core/Logger.h"
#include "io/MemoryStream.h"
#include "io/StreamHelpers.h"

#include <zlib.h>

#include <algorithm>

namespace {

// The output starts at a guess from the packed size (at least this much, at most the declared
// size) and doubles as data arrives: a damaged size never reserves more than the stream holds.
constexpr uint32_t kFirstOutputStep = 64u << 10;
// Packed content usually shrinks to a quarter or more.
constexpr uint32_t kGuessedRatio = 4;

void LogUncompressFailure(const std::string& origin, const std::string& reason)
{
    if (origin.empty())
        LOG_ERROR("zlib uncompression failed: %s", reason.c_str());
    else
        LOG_ERROR("zlib uncompression failed: %s (%s)", reason.c_str(), origin.c_str());
}

// Inflates the stream into the output, growing it in steps up to the declared size.
// Gives the reason when the stream is damaged or its output is not exactly that size.
bool Inflate(const uint8_t* packed, uint32_t packedSize, uint32_t rawSize, cMemoryStream& output,
             std::string& reason)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        reason = "no memory for the inflater";
        return false;
    }
    stream.next_in = const_cast<Bytef*>(packed);
    stream.avail_in = packedSize;
    uint32_t produced = 0;
    const uint32_t firstStep = static_cast<uint32_t>(std::min<uint64_t>(
        rawSize, std::max<uint64_t>(kFirstOutputStep, uint64_t(packedSize) * kGuessedRatio)));
    Bytef spare = 0;
    int result = Z_OK;
    while (result == Z_OK) {
        if (produced == rawSize) {
            // Full: one more byte would mean the stream holds more than it declares.
            stream.next_out = &spare;
            stream.avail_out = 1;
        } else {
            const uint32_t room = std::min(rawSize, std::max(firstStep, produced * 2));
            if (output.Capacity() < room)
                output.SetCapacity(room);
            output.SetSize(room);
            stream.next_out = output.Data() + produced;
            stream.avail_out = room - produced;
        }
        const uLong before = stream.total_out;
        result = inflate(&stream, Z_NO_FLUSH);
        if (produced == rawSize && stream.total_out != before) {
            reason = "the stream holds more than the declared " + std::to_string(rawSize) + " bytes";
            result = Z_DATA_ERROR;
            break;
        }
        produced = static_cast<uint32_t>(stream.total_out);
        if (result == Z_BUF_ERROR && stream.avail_in == 0)
            reason = "the stream ends early";
    }
    inflateEnd(&stream);
    if (result == Z_STREAM_END && produced != rawSize)
        reason = "the stream holds " + std::to_string(produced) + " of the declared " + std::to_string(rawSize) +
                 " bytes";
    else if (result != Z_STREAM_END && reason.empty())
        reason = stream.msg ? std::string("damaged stream: ") + stream.msg : "damaged stream";
    if (!reason.empty())
        return false;
    output.SetSize(produced);
    return true;
}

} // namespace

bool cZlibArchiver::Compress(cStream& input, cMemoryStream& output)
{
    cMemoryStream raw(input);
    const uint32_t rawSize = raw.Size();
    // zlib's own bound for data that does not shrink.
    const uLong bound = compressBound(rawSize);
    if (bound > UINT32_MAX - 4) {
        LOG_ERROR("zlib compression failed");
        return false;
    }
    output.SetSize(4 + static_cast<uint32_t>(bound));
    output.Seek(0, STREAM_SEEK_BEGIN);
    StreamWriteValue32(output, rawSize);
    uLongf packedSize = bound;
    const int result = compress(output.Data() + 4, &packedSize, raw.Data(), rawSize);
    if (result != Z_OK) {
        output.SetSize(0);
        LOG_ERROR("zlib compression failed");
        return false;
    }
    output.SetSize(4 + static_cast<uint32_t>(packedSize));
    return true;
}

bool cZlibArchiver::Uncompress(cStream& input, cMemoryStream& output, const std::string& origin)
{
    output.SetSize(0);
    cMemoryStream packed(input);
    const uint32_t packedSize = packed.Size();
    if (packedSize == 0)
        return false;
    uint32_t rawSize = 0;
    if (!StreamReadUInt32(packed, rawSize)) {
        LogUncompressFailure(origin, "blob of " + std::to_string(packedSize) + " bytes has no size");
        return false;
    }
    if (rawSize > kMaxRawSize) {
        LogUncompressFailure(origin, "declared size " + std::to_string(rawSize) + " is too large");
        return false;
    }
    std::string reason;
    if (!Inflate(packed.Data() + 4, packedSize - 4, rawSize, output, reason)) {
        output.SetSize(0);
        LogUncompressFailure(origin, reason);
        return false;
    }
    output.Seek(0, STREAM_SEEK_BEGIN);
    return true;
}
