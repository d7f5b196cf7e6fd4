#include "core/TextConversion.h"

namespace {

constexpr char16_t kReplacement = 0xFFFD;

int LeadingOnes(unsigned char byte)
{
    int count = 0;
    while (count < 8 && (byte & (0x80 >> count)))
        ++count;
    return count;
}

bool IsSpaceOrLineEnd(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

void ConvertUtf8ToWide(const std::string& narrow, WideString& wide)
{
    // Every unit takes at least one byte: written in place, then cut to size.
    wide.resize(narrow.size());
    char16_t* const begin = wide.data();
    char16_t* out = begin;
    // The text ends at its first zero byte, as a zero-terminated input would.
    const char* text = narrow.c_str();
    size_t i = 0;
    while (text[i] != '\0') {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            *out++ = lead;
            ++i;
            continue;
        }
        const int ones = LeadingOnes(lead);
        const int length = (ones == 2 || ones == 3) ? ones : 0;
        if (length == 0) {
            *out++ = kReplacement;
            ++i;
            continue;
        }
        bool cut = false;
        for (int k = 1; k < length; ++k)
            cut = cut || text[i + k] == '\0';
        if (cut) {
            *out++ = kReplacement;
            break;
        }
        const auto at = [&](int k) { return static_cast<unsigned>(static_cast<unsigned char>(text[i + k])); };
        const unsigned unit = length == 2 ? ((lead & 0x1Fu) << 6) | (at(1) & 0x3Fu)
                                          : ((lead & 0x0Fu) << 12) | ((at(1) & 0x3Fu) << 6) | (at(2) & 0x3Fu);
        *out++ = static_cast<char16_t>(unit & 0xFFFFu);
        i += static_cast<size_t>(length);
    }
    wide.resize(static_cast<size_t>(out - begin));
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
    const auto blank = [](char c) { return static_cast<int8_t>(c) <= 32; };
    size_t begin = 0;
    while (begin < text.size() && blank(text[begin]))
        ++begin;
    size_t end = text.size();
    while (end > begin && blank(text[end - 1]))
        --end;
    text = text.substr(begin, end - begin);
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
    return (b << 16) | a;
}
