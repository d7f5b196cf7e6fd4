/*
 * Formats UTF-16 text by walking the format once, copying plain units and parsing each directive
 * into a small record. Numbers go through snprintf with a rebuilt narrow directive, while strings
 * and characters are cut and padded here. All output passes through one bounded writer. The
 * helpers draw from one shared argument list, so each directive must consume exactly its own
 * arguments, in order, or the later ones are misread.
 */
#include "core/WideFormat.h"

#include "core/TextConversion.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Bounded writer: units that do not fit are dropped, and the last slot stays free for the
// terminator.
class cWideOutput
{
public:
    // Needs a count of at least 1, since count - 1 would wrap at 0; FormatWide returns before
    // that.
    cWideOutput(char16_t* buffer, size_t count) : m_buffer(buffer), m_last(count - 1) {}

    void Put(char16_t unit)
    {
        if (m_length < m_last)
            m_buffer[m_length++] = unit;
    }
    void Put(std::u16string_view units)
    {
        for (char16_t unit : units)
            Put(unit);
    }
    // ASCII from the C library's number formatting.
    void PutNarrow(const char* text)
    {
        // Going through unsigned char keeps a byte of 0x80 or above from being sign-extended.
        for (; *text; ++text)
            Put(char16_t(static_cast<unsigned char>(*text)));
    }
    size_t Finish()
    {
        m_buffer[m_length] = 0;
        return m_length;
    }

private:
    char16_t* m_buffer;
    size_t m_last;
    size_t m_length = 0;
};

// One parsed conversion; a width or precision of -1 means that none was given.
struct sDirective
{
    std::string flags;
    int width = -1;
    int precision = -1;
    std::string length;
    char conversion = 0;
};

bool IsFlag(char16_t c)
{
    return c == u'-' || c == u'+' || c == u' ' || c == u'#' || c == u'0';
}

// Reads digits or '*' (taken from the arguments); -1 when there are none.
int ReadNumber(const char16_t*& p, va_list& args)
{
    if (*p == u'*') {
        ++p;
        return va_arg(args, int);
    }
    if (*p < u'0' || *p > u'9')
        return -1;
    int value = 0;
    while (*p >= u'0' && *p <= u'9') {
        // Once the value reaches 100000 further digits are skipped but not added, so it never
        // exceeds 999999 and cannot overflow.
        if (value < 100000)
            value = value * 10 + int(*p - u'0');
        ++p;
    }
    return value;
}

// Rebuilds the directive for snprintf: flag '-', width 8, precision 2 and 'f' give "%-8.2f". A '*'
// has already been replaced by its number, so only the value itself is still to be passed.
std::string NarrowDirective(const sDirective& directive, const char* length)
{
    std::string text = "%" + directive.flags;
    if (directive.width >= 0)
        text += std::to_string(directive.width);
    if (directive.precision >= 0)
    {
        text += '.';
        text += std::to_string(directive.precision);
    }
    return text + length + directive.conversion;
}

void PutPadded(cWideOutput& output, const sDirective& directive, std::u16string_view text)
{
    // Precision cuts before the width pads, and both count UTF-16 units: "abcd" with width 5 and
    // precision 2 gives three spaces and "ab".
    if (directive.precision >= 0 && text.size() > size_t(directive.precision))
        text = text.substr(0, size_t(directive.precision));
    const size_t width = directive.width > 0 ? size_t(directive.width) : 0;
    const bool left = directive.flags.find('-') != std::string::npos;
    for (size_t i = text.size(); !left && i < width; ++i)
        output.Put(u' ');
    output.Put(text);
    for (size_t i = text.size(); left && i < width; ++i)
        output.Put(u' ');
}

void PutInteger(cWideOutput& output, const sDirective& directive, va_list& args)
{
    const bool isSigned = directive.conversion == 'd' || directive.conversion == 'i';
    // snprintf cuts at 127 characters, which also limits the padding a large width can give.
    char text[128];
    const std::string& length = directive.length;
    if (length == "ll" || length == "j" || length == "I64") {
        const std::string format = NarrowDirective(directive, "ll");
        if (isSigned)
            std::snprintf(text, sizeof text, format.c_str(), va_arg(args, long long));
        else
            std::snprintf(text, sizeof text, format.c_str(), va_arg(args, unsigned long long));
    } else if (length == "l" || length == "z" || length == "t") {
        // Reading z and t as long relies on size_t and ptrdiff_t being as wide as long.
        const std::string format = NarrowDirective(directive, "l");
        if (isSigned)
            std::snprintf(text, sizeof text, format.c_str(), va_arg(args, long));
        else
            std::snprintf(text, sizeof text, format.c_str(), va_arg(args, unsigned long));
    } else {
        // Promoted to int; h and hh narrow it as printf does.
        const std::string format = NarrowDirective(directive, length == "h" ? "h" : length == "hh" ? "hh" : "");
        if (isSigned)
            std::snprintf(text, sizeof text, format.c_str(), va_arg(args, int));
        else
            std::snprintf(text, sizeof text, format.c_str(), va_arg(args, unsigned int));
    }
    output.PutNarrow(text);
}

void PutFloat(cWideOutput& output, const sDirective& directive, va_list& args)
{
    // The largest double has 309 digits before the point under %f, so it fits with the default
    // precision; longer results are cut.
    char text[512];
    if (directive.length == "L")
        std::snprintf(text, sizeof text, NarrowDirective(directive, "L").c_str(), va_arg(args, long double));
    else
        std::snprintf(text, sizeof text, NarrowDirective(directive, "").c_str(), va_arg(args, double));
    output.PutNarrow(text);
}

void PutString(cWideOutput& output, const sDirective& directive, bool narrow, va_list& args)
{
    if (narrow) {
        const char* text = va_arg(args, const char*);
        // The converted string is a temporary that lives until the call returns, long enough for
        // the view PutPadded takes of it.
        PutPadded(output, directive, text ? Utf8ToWide(text) : u"(null)");
        return;
    }
    const char16_t* text = va_arg(args, const char16_t*);
    // The view measures the text up to its zero unit, so a terminator is needed even when a
    // precision is given.
    PutPadded(output, directive, text ? std::u16string_view(text) : u"(null)");
}

void PutCharacter(cWideOutput& output, const sDirective& directive, bool narrow, va_list& args)
{
    const int value = va_arg(args, int);
    // A char holding 0xE9 may arrive as a negative int; the unsigned cast gives 0x00E9 rather than
    // 0xFFE9.
    const char16_t unit = narrow ? char16_t(static_cast<unsigned char>(value)) : char16_t(value);
    PutPadded(output, directive, std::u16string_view(&unit, 1));
}

} // namespace

size_t FormatWide(char16_t* buffer, size_t count, const char16_t* format, va_list args)
{
    if (!buffer || count == 0)
        return 0;
    cWideOutput output(buffer, count);
    va_list list;
    // Where va_list is an array type, the parameter is really a pointer and cannot bind to the
    // helpers' va_list reference; a local copy can.
    va_copy(list, args);
    // A null format produces an empty, terminated text.
    for (const char16_t* p = format; p && *p;) {
        if (*p != u'%') {
            output.Put(*p++);
            continue;
        }
        // The start is kept so that an unfinished or unknown directive can be copied out whole.
        const char16_t* start = p++;
        if (*p == u'%') {
            output.Put(*p++);
            continue;
        }
        sDirective directive;
        while (IsFlag(*p))
            directive.flags += char(*p++);
        directive.width = ReadNumber(p, list);
        // A '*' argument of -8 means left-aligned in a width of 8.
        if (directive.width < -1) {
            directive.flags += '-';
            directive.width = -directive.width;
        }
        if (*p == u'.') {
            ++p;
            // A bare point reads no number and counts as precision 0, so "%.f" acts as "%.0f".
            directive.precision = std::max(ReadNumber(p, list), 0);
        }
        // The first match wins, so "hh" and "ll" must stand before "h" and "l". Comparing stops at
        // the first difference and so never reads past the terminator.
        for (const char* length : {"I64", "hh", "ll", "h", "l", "L", "j", "z", "t"}) {
            const size_t n = std::strlen(length);
            bool matches = true;
            for (size_t i = 0; i < n && matches; ++i)
                matches = p[i] == char16_t(length[i]);
            if (matches) {
                directive.length = length;
                p += n;
                break;
            }
        }
        const char16_t conversion = *p;
        if (conversion == 0) {
            // A lone '%' at the end is kept as it stands.
            output.Put(std::u16string_view(start, size_t(p - start)));
            break;
        }
        ++p;
        directive.conversion = char(conversion);
        const bool narrowText = directive.length == "h" || conversion == u'S' || conversion == u'C';
        switch (conversion) {
        case u'd': case u'i': case u'u': case u'o': case u'x': case u'X':
            PutInteger(output, directive, list);
            break;
        case u'f': case u'F': case u'e': case u'E': case u'g': case u'G': case u'a': case u'A':
            PutFloat(output, directive, list);
            break;
        case u's': case u'S':
            PutString(output, directive, narrowText, list);
            break;
        case u'c': case u'C':
            PutCharacter(output, directive, narrowText, list);
            break;
        case u'p': {
            char text[32];
            std::snprintf(text, sizeof text, "%p", va_arg(list, void*));
            output.PutNarrow(text);
            break;
        }
        case u'n':
            // The pointer is still consumed, to keep the following arguments in step, but nothing
            // is stored through it.
            va_arg(list, void*);
            break;
        default:
            // Unknown conversions are copied as they stand and take no argument.
            output.Put(std::u16string_view(start, size_t(p - start)));
            break;
        }
    }
    va_end(list);
    return output.Finish();
}
