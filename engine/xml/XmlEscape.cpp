/*
 * Translates between plain text and the entity forms of the XML dialect. Decoding jumps from one
 * "&" to the next, tries a fixed table and then hexadecimal references, and closes the gaps by
 * moving the plain runs down. Escaping appends to the caller's string; the element-text variant
 * writes blank outer characters itself and leaves the rest to the general one.
 */
#include "xml/XmlEscape.h"

#include <cstring>

namespace {

struct sEntity
{
    std::string_view text;
    char character;
};

// The pair first: the writer's form of a line feed.
constexpr sEntity kEntities[] = {
    {"&#xD;&#xA;", '\n'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&lt;", '<'}, {"&rt;", '>'},
};

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// "&#x" with one or two hex digits and ";" naming an ASCII character: its length, else 0.
size_t MatchAsciiReference(std::string_view text, char& character)
{
    if (!text.starts_with("&#x"))
        return 0;
    int value = 0;
    size_t length = 3;
    // Stops after two digits: "&#x9;" leaves value 9 and length 4, "&#x41;" leaves 65 and 5. A
    // third digit then fails the test for ";".
    for (; length < text.size() && length < 5 && HexDigit(text[length]) >= 0; ++length)
        value = value * 16 + HexDigit(text[length]);
    if (length == 3 || length >= text.size() || text[length] != ';' || value > 0x7F)
        return 0;
    character = static_cast<char>(value);
    return length + 1;
}

// The length of the entity at the start of the text, and the character it stands for; 0 when none.
size_t MatchEntity(std::string_view text, char& character)
{
    // The table goes first: matched as single references, the pair would give a carriage return
    // and then a line feed.
    for (const sEntity& entity : kEntities) {
        if (text.starts_with(entity.text)) {
            character = entity.character;
            return entity.text.size();
        }
    }
    return MatchAsciiReference(text, character);
}

// A byte below 0x80 written as a reference; a line feed in the writer's own form.
void AppendReference(std::string& out, char c)
{
    if (c == '\n') {
        out += "&#xD;&#xA;";
        return;
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto value = static_cast<unsigned char>(c);
    out += "&#x";
    // No leading zero: a tab becomes "&#x9;", a space "&#x20;".
    if (value >= 16)
        out += kHex[value >> 4];
    out += kHex[value & 15];
    out += ';';
}

} // namespace

size_t DecodeXmlText(char* text, size_t size)
{
    const void* first = std::memchr(text, '&', size);
    if (!first)
        return size;
    size_t read = static_cast<size_t>(static_cast<const char*>(first) - text);
    size_t write = read;
    while (read < size) {
        // Here text[read] is "&".
        char character = 0;
        const size_t length = MatchEntity(std::string_view(text + read, size - read), character);
        if (length) {
            text[write++] = character;
            read += length;
        } else {
            // Stepping past an unmatched "&" keeps the next search from finding it again.
            text[write++] = text[read++];
        }
        const void* next = std::memchr(text + read, '&', size - read);
        const size_t plainEnd = next ? static_cast<size_t>(static_cast<const char*>(next) - text) : size;
        // Source and target may overlap, hence memmove. For "a&amp;b" the "&" lands at 1, read is
        // 6 and write 2, so "b" moves to 2 and the size is 3.
        std::memmove(text + write, text + read, plainEnd - read);
        write += plainEnd - read;
        read = plainEnd;
    }
    return write;
}

void AppendEscapedXmlText(std::string& out, std::string_view text)
{
    // Start of the run not yet appended; runs are copied whole, just before the replacement that
    // ends them.
    size_t plain = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        std::string_view replacement;
        switch (text[i]) {
        case '&': replacement = "&amp;"; break;
        case '\n': replacement = "&#xD;&#xA;"; break;
        case '\r': replacement = "&#xD;"; break;
        case '"': replacement = "&quot;"; break;
        case '<': replacement = "&lt;"; break;
        case '>': replacement = "&rt;"; break;
        default: continue;
        }
        out.append(text.substr(plain, i - plain));
        out.append(replacement);
        plain = i + 1;
    }
    out.append(text.substr(plain));
}

void AppendEscapedXmlElementText(std::string& out, std::string_view text)
{
    // The same limit as the reader's TrimControls. One reference at each end is enough, since "&"
    // and ";" stop the trimming.
    const auto trimmed = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    if (!text.empty() && trimmed(text.front())) {
        AppendReference(out, text.front());
        // Removed before the back is looked at, so a text of one space is written once.
        text.remove_prefix(1);
    }
    if (!text.empty() && trimmed(text.back())) {
        AppendEscapedXmlText(out, text.substr(0, text.size() - 1));
        AppendReference(out, text.back());
    } else {
        AppendEscapedXmlText(out, text);
    }
}

std::string EscapeXmlText(std::string_view text)
{
    std::string out;
    AppendEscapedXmlText(out, text);
    return out;
}
