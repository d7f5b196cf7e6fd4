#include "xml/XmlEscape.h"

namespace {

// Replaces every occurrence left to right; the inserted text is not scanned again.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    size_t found = text.find(from);
    if (found == std::string::npos)
        return;
    std::string result;
    result.reserve(text.size());
    size_t done = 0;
    while (found != std::string::npos) {
        result.append(text, done, found - done);
        result.append(to);
        done = found + from.size();
        found = text.find(from, done);
    }
    result.append(text, done, std::string::npos);
    text.swap(result);
}

} // namespace

void DecodeXmlText(std::string& text)
{
    if (text.find('&') == std::string::npos)
        return;
    ReplaceAll(text, "&amp;", "&");
    ReplaceAll(text, "&quot;", "\"");
    ReplaceAll(text, "&lt;", "<");
    ReplaceAll(text, "&rt;", ">");
}

void DecodeXmlAttribute(std::string& text)
{
    if (text.find('&') == std::string::npos)
        return;
    DecodeXmlText(text);
    ReplaceAll(text, "&#xD;&#xA;", "&#xA;");
    ReplaceAll(text, "&#xA;", "\n");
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
