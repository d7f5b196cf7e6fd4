// UTF-8 to UTF-16 into memory the caller provides, for readers that place many texts in
// one block. Inline: it is the inner loop of reading texts by the thousand.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

inline constexpr char16_t kUtf8Replacement = 0xFFFD;

// Writes the units of the text to out, which has room for one unit per byte, and returns
// how many. Sequences of four bytes and more give U+FFFD per byte; the text ends at its first
// zero byte.
inline size_t DecodeUtf8(std::string_view narrow, char16_t* out)
{
    const auto* const text = reinterpret_cast<const unsigned char*>(narrow.data());
    const size_t size = narrow.size();
    char16_t* const begin = out;
    size_t i = 0;
    while (i < size) {
        // Most text is ASCII: sixteen bytes at a time while none has its top bit set or is zero,
        // each four bytes spread into four units in one register.
        while (std::endian::native == std::endian::little && size - i >= 16) {
            uint64_t halves[2];
            std::memcpy(halves, text + i, 16);
            constexpr uint64_t kOnes = 0x0101010101010101ull, kTops = 0x8080808080808080ull;
            const uint64_t zeros = ((halves[0] - kOnes) & ~halves[0]) | ((halves[1] - kOnes) & ~halves[1]);
            if (((halves[0] | halves[1] | zeros) & kTops) != 0)
                break;
            uint64_t units[4];
            for (int k = 0; k < 4; ++k) {
                uint64_t four = (halves[k / 2] >> (32 * (k % 2))) & 0xFFFFFFFFull;
                four = (four | (four << 16)) & 0x0000FFFF0000FFFFull;
                units[k] = (four | (four << 8)) & 0x00FF00FF00FF00FFull;
            }
            std::memcpy(out, units, sizeof(units));
            out += 16;
            i += 16;
        }
        if (i == size)
            break;
        const unsigned lead = text[i];
        // The text ends at its first zero byte, as a zero-terminated input would.
        if (lead == 0)
            break;
        if (lead < 0x80) {
            *out++ = static_cast<char16_t>(lead);
            ++i;
            continue;
        }
        // Two- and three-byte sequences only; any other lead byte stands for itself alone.
        const size_t length = (lead & 0xE0u) == 0xC0u ? 2 : (lead & 0xF0u) == 0xE0u ? 3 : 0;
        if (length == 0) {
            *out++ = kUtf8Replacement;
            ++i;
            continue;
        }
        // A sequence cut by the end or a zero byte ends the text.
        if (size - i < length || text[i + 1] == 0 || (length == 3 && text[i + 2] == 0)) {
            *out++ = kUtf8Replacement;
            break;
        }
        // Continuation bytes are taken as they come.
        const unsigned unit = length == 2 ? ((lead & 0x1Fu) << 6) | (text[i + 1] & 0x3Fu)
                                          : ((lead & 0x0Fu) << 12) | ((text[i + 1] & 0x3Fu) << 6) | (text[i + 2] & 0x3Fu);
        *out++ = static_cast<char16_t>(unit);
        i += length;
    }
    return static_cast<size_t>(out - begin);
}
