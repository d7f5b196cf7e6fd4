// The hash of string-keyed maps that look up by std::string_view without making a
// std::string (use with std::equal_to<>).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// A hash of a few bytes: the keys hashed are short (resource and part names, numbers,
// matrices), so a word at a time with one multiply each beats a general string hash.
inline size_t HashBytes(const void* data, size_t size)
{
    constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    const auto* bytes = static_cast<const unsigned char*>(data);
    uint64_t hash = uint64_t(size) * kMultiplier;
    for (; size >= 8; bytes += 8, size -= 8) {
        uint64_t word;
        std::memcpy(&word, bytes, 8);
        hash = (hash ^ word) * kMultiplier;
        hash ^= hash >> 29;
    }
    // The last few bytes in at most two loads, which may overlap.
    if (size >= 4) {
        uint32_t first, last;
        std::memcpy(&first, bytes, 4);
        std::memcpy(&last, bytes + size - 4, 4);
        hash = (hash ^ (uint64_t(first) << 32 | last)) * kMultiplier;
    } else if (size > 0) {
        const uint64_t word = uint64_t(bytes[0]) << 16 | uint64_t(bytes[size / 2]) << 8 | bytes[size - 1];
        hash = (hash ^ word) * kMultiplier;
    }
    // Tables take a slot from the low bits: fold the well-mixed high ones down.
    hash ^= hash >> 32;
    hash *= kMultiplier;
    return size_t(hash ^ (hash >> 29));
}

struct cTextHash
{
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return HashBytes(text.data(), text.size()); }
};
