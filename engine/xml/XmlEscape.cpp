#include "xml/XmlEscape.h"

#include <cstring>

namespace {

// Replaces every occurrence left to right; the inserted text is not scanned again. The
// replacement is never longer than what it replaces, so the text is rewritten in place:
// the write position never passes the read position.
size_t ReplaceAll(char* text, size_t size, std::string_view from, std::string_view to)
{
    const std::string_view original(text, size);
    size_t found = original.find(from);
    if (found == std::string_view::npos)
        return size;
    size_t write = found;
    size_t read = found;
    while (found != std::string_view::npos) {
        std::memmove(text + write, text + read, found - read);
        write += found - read;
        std::memcpy(text + write, to.data(), to.size());
        write += to.size();
        read = found + from.size();
        found = original.find(from, read);
    }
    std::memmove(text + write, text + read, size - read);
    return write + size - read;
}

} // namespace

size_t DecodeXmlText(char* text, size_t size)
{
    if (!std::memchr(text, '&', size))
        return size;
    size = ReplaceAll(text, size, "&amp;", "&");
    size = ReplaceAll(text, size, "&quot;", "\"");
    size = ReplaceAll(text, size, "&lt;", "<");
    return ReplaceAll(text, size, "&rt;", ">");
}

size_t DecodeXmlAttribute(char* text, size_t size)
{
    if (!std::memchr(text, '&', size))
        return size;
    size = DecodeXmlText(text, size);
    size = ReplaceAll(text, size, "&#xD;&#xA;", "&#xA;");
    return ReplaceAll(text, size, "&#xA;", "\n");
}

void AppendEscapedXmlText(std::string& out, std::string_view text)
{
    size_t plain = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        std::string_view replacement;
        switch (text[i]) {
        case '&': replacement = "&amp;"; break;
        case '\n': replacement = "&#xD;&#xA;"; break;
        case '\r': replacement = ""; break;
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

std::string EscapeXmlText(std::string_view text)
{
    std::string out;
    AppendEscapedXmlText(out, text);
    return out;
}
