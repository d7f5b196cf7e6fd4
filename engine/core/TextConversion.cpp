/*
 * Converts text between UTF-8 and UTF-16, splits command lines, trims and lowers byte strings, and
 * computes an Adler-32 checksum. Each conversion has a form that fills the caller's string and a
 * form, built on it, that returns a new one. Decoding and finding the trimmed range are left to
 * inline helpers, and the functions share no state.
 */
#include "core/TextConversion.h"

#include "core/TextTrim.h"
#include "core/Utf8Decode.h"

namespace {

bool IsSpaceOrLineEnd(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

void ConvertUtf8ToWide(const std::string& narrow, WideString& wide)
{
    // Every unit takes at least one byte: written in place, then cut to size.
    wide.resize(narrow.size());
    // Decoding stops at the first zero byte, so the result may be much shorter than the input.
    wide.resize(DecodeUtf8(narrow, wide.data()));
}

WideString Utf8ToWide(const std::string& narrow)
{
    WideString wide;
    ConvertUtf8ToWide(narrow, wide);
    return wide;
}

void ConvertWideToUtf8(const WideString& wide, std::string& narrow)
{
    narrow.clear();
    for (char16_t unit : wide) {
        const unsigned u = unit;
        if (u <= 0x7F) {
            narrow.push_back(static_cast<char>(u));
        } else if (u <= 0x7FF) {
            narrow.push_back(static_cast<char>(0xC0 | (u >> 6)));
            narrow.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        } else {
            // U+20AC becomes E2 82 AC: 4, 6 and 6 bits from the top down.
            narrow.push_back(static_cast<char>(0xE0 | (u >> 12)));
            narrow.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            narrow.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
}

std::string WideToUtf8(const WideString& wide)
{
    std::string narrow;
    ConvertWideToUtf8(wide, narrow);
    return narrow;
}

void SplitCommandLine(const char* text, std::vector<std::string>& words)
{
    if (!text)
        return;
    const char* p = text;
    while (*p) {
        while (*p && IsSpaceOrLineEnd(*p))
            ++p;
        if (!*p)
            break;
        std::string word;
        // Quotes group only at the start of a word: a"b c" gives a"b and c".
        if (*p == '"') {
            while (*p == '"')
                ++p;
            while (*p && *p != '"')
                word.push_back(*p++);
            while (*p == '"')
                ++p;
        } else {
            while (*p && !IsSpaceOrLineEnd(*p))
                word.push_back(*p++);
        }
        if (!word.empty())
            words.push_back(word);
    }
}

void TrimString(std::string& text)
{
    const std::string_view trimmed = TrimmedView(text);
    const auto begin = static_cast<size_t>(trimmed.data() - text.data());
    // The tail goes first: erasing the front would shift the text and leave begin + size pointing
    // past the kept part.
    text.erase(begin + trimmed.size());
    text.erase(0, begin);
}

std::string ToLower(const std::string& text)
{
    std::string lower = text;
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

uint32_t Adler32(const void* bytes, size_t length)
{
    constexpr uint32_t kModulus = 65521;
    const auto* p = static_cast<const unsigned char*>(bytes);
    uint32_t a = 1;
    uint32_t b = 0;
    // Sums stay below 2^32 for 5552 bytes between reductions (zlib's NMAX).
    while (length > 0) {
        size_t block = length < 5552 ? length : 5552;
        length -= block;
        while (block--) {
            a += *p++;
            b += a;
        }
        a %= kModulus;
        b %= kModulus;
    }
    // Both sums are below 65521 and so fit 16 bits; the single byte 97 gives 0x00620062, and no
    // bytes give 1.
    return (b << 16) | a;
}
