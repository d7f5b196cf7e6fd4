/*
 * Turns integers, strings and lists of strings into stream bytes and back. The 32-bit fields
 * written here pass through StreamWriteValue32, the one place that acts on the byte-swap flag, so
 * counts and lengths are swapped along with plain values. The readers check a count or length
 * against what the stream has left before they allocate. On failure they leave the caller's value
 * alone, except for the string vector, which is filled in place.
 */
#include "io/StreamHelpers.h"

#include <atomic>
#include <cstring>
#include <utility>

namespace {

// Relaxed access is enough because the flag guards no other data. It is read anew for each field,
// so a change affects the fields that follow.
std::atomic<bool> g_byteSwap{false};

void EncodeLittleEndian(uint32_t value, uint8_t bytes[4])
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

} // namespace

bool ByteSwapFlag()
{
    return g_byteSwap.load(std::memory_order_relaxed);
}

void SetByteSwapFlag(bool swap)
{
    g_byteSwap.store(swap, std::memory_order_relaxed);
}

uint32_t StreamWriteValue32(cStream& stream, uint32_t value)
{
    uint8_t bytes[4];
    EncodeLittleEndian(value, bytes);
    // 0x11223344 is encoded as 44 33 22 11; the two swaps turn that into 11 22 33 44.
    if (ByteSwapFlag()) {
        std::swap(bytes[0], bytes[3]);
        std::swap(bytes[1], bytes[2]);
    }
    return stream.Write(bytes, 4);
}

uint32_t StreamWriteInt32(cStream& stream, const void* value)
{
    // Copied as raw bits, so a float keeps its pattern and the pointer needs no alignment.
    uint32_t bits;
    std::memcpy(&bits, value, 4);
    return StreamWriteValue32(stream, bits);
}

void StreamWriteString(cStream& stream, const std::string& text)
{
    StreamWriteValue32(stream, static_cast<uint32_t>(text.size()));
    if (!text.empty())
        stream.Write(text.data(), static_cast<uint32_t>(text.size()));
}

void StreamWriteStringVector(cStream& stream, const std::vector<std::string>& texts)
{
    StreamWriteValue32(stream, static_cast<uint32_t>(texts.size()));
    for (const std::string& text : texts)
        StreamWriteString(stream, text);
}

uint32_t StreamWriteWideString(cStream& stream, const WideString& text)
{
    // Gathered first so that the units go out in one write; 0x20AC becomes AC 20.
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() * 2);
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<uint8_t>(unit >> 8));
    }
    const uint32_t written = StreamWriteValue32(stream, static_cast<uint32_t>(text.size()));
    // Three units give 4 + 6 = 10 when the stream takes everything.
    return bytes.empty() ? written : written + stream.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

void StreamWriteBool(cStream& stream, bool value)
{
    const uint8_t byte = value ? 1 : 0;
    stream.Write(&byte, 1);
}

bool StreamReadUInt32(cStream& stream, uint32_t& value)
{
    uint8_t bytes[4];
    if (stream.Read(bytes, 4) != 4)
        return false;
    value = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
            static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    return true;
}

bool StreamReadInt32(cStream& stream, int32_t& value)
{
    uint32_t bits;
    if (!StreamReadUInt32(stream, bits))
        return false;
    value = static_cast<int32_t>(bits);
    return true;
}

bool StreamReadFloat(cStream& stream, float& value)
{
    uint32_t bits;
    if (!StreamReadUInt32(stream, bits))
        return false;
    std::memcpy(&value, &bits, 4);
    return true;
}

bool StreamReadBool(cStream& stream, bool& value)
{
    uint8_t byte = 0;
    if (stream.Read(&byte, 1) != 1)
        return false;
    value = byte != 0;
    return true;
}

bool StreamReadString(cStream& stream, std::string& text)
{
    uint32_t length;
    // A damaged length must not become a huge allocation.
    if (!StreamReadUInt32(stream, length) || length > stream.Remaining())
        return false;
    // Read into a local string so that a short read leaves the caller's text as it was.
    std::string bytes(length, '\0');
    if (length > 0 && stream.Read(bytes.data(), length) != length)
        return false;
    text = std::move(bytes);
    return true;
}

bool StreamReadStringVector(cStream& stream, std::vector<std::string>& texts)
{
    // With 10 bytes left after the count, at most 2 strings are accepted.
    uint32_t count;
    // Every string takes at least its 4-byte length.
    if (!StreamReadUInt32(stream, count) || count > stream.Remaining() / 4)
        return false;
    texts.resize(count);
    for (std::string& text : texts) {
        if (!StreamReadString(stream, text))
            return false;
    }
    return true;
}

bool StreamReadWideString(cStream& stream, WideString& text)
{
    // Remembered so that either failure below can put the stream back.
    const uint32_t start = stream.Position();
    uint32_t units = 0;
    // A damaged count must not become a huge allocation.
    if (!StreamReadUInt32(stream, units) || units > stream.Remaining() / 2) {
        stream.Seek(static_cast<int32_t>(start), STREAM_SEEK_BEGIN);
        return false;
    }
    // The check above keeps units at or below 0x7FFFFFFF, so units * 2 fits in 32 bits.
    std::vector<uint8_t> bytes(static_cast<size_t>(units) * 2);
    if (units > 0 && stream.Read(bytes.data(), units * 2) != units * 2) {
        stream.Seek(static_cast<int32_t>(start), STREAM_SEEK_BEGIN);
        return false;
    }
    WideString read(units, u'\0');
    for (uint32_t i = 0; i < units; ++i)
        read[i] = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    text = std::move(read);
    return true;
}
