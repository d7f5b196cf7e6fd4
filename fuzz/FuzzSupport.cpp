/*
 * Shared ground for the fuzz targets: process set-up, moving input bytes into streams and files,
 * and a check that two XML trees match. Failures that must not pass unnoticed end in abort, which
 * is how the fuzzer learns of them. The tree check reports through Differ, which prints both
 * values escaped, so raw input bytes cannot garble the message.
 */
#include "FuzzSupport.h"

#include "config/UserDataFolder.h"
#include "core/Delegate.h"
#include "core/Logger.h"
#include "io/CurrentFolder.h"
#include "io/FileStream.h"
#include "io/MemoryStream.h"
#include "platform/Win32File.h"
#include "support/TempFolder.h"
#include "xml/XmlNode.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

// A fatal entry reads "<file>(<line>): PROGRAM ABORTING! ..."; the words anywhere else are
// the input's own text (a name in an error line), not a fatal entry.
void AbortOnFatal(const char* line)
{
    const std::string_view text(line);
    // In "a.cpp(12): PROGRAM ABORTING! x" the mark is found at 8, and the text from 11 on is
    // tested. A space before the mark means it is not a file and line, so the entry is passed
    // over.
    const size_t siteEnd = text.find("): ");
    if (siteEnd == std::string_view::npos || text.substr(0, siteEnd).find(' ') != std::string_view::npos)
        return;
    if (text.substr(siteEnd + 3).starts_with("PROGRAM ABORTING!"))
        std::abort();
}

// Blank text becomes empty, so an element holding only a line feed equals one without text. The
// XML writer adds such a line feed before the first child.
std::string_view TrimmedText(std::string_view text)
{
    const char* const blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Printable ASCII as it is, every other byte as \xNN.
std::string Escaped(std::string_view text)
{
    std::string out;
    for (const unsigned char byte : text) {
        // The backslash is escaped too, as \x5C, so a literal "\x41" in the input cannot be taken
        // for an escaped byte.
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            out += static_cast<char>(byte);
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", byte);
            out += code;
        }
    }
    return out;
}

// Callers rely on this not returning: the tree walk would otherwise go on with nodes that no
// longer correspond, or with null.
[[noreturn]] void Differ(const char* what, std::string_view expected, std::string_view actual)
{
    std::fprintf(stderr, "XML trees differ in %s: \"%s\" first, \"%s\" after the save\n", what,
                 Escaped(expected).c_str(), Escaped(actual).c_str());
    std::abort();
}

} // namespace

void PrepareFuzzTarget()
{
    // Lives until the process ends; its folder goes with it.
    static const auto userData = std::make_unique<cUserDataFolder>();
    cLogger::Instance()->SetListener(MakeDelegate(&AbortOnFatal));
}

void EnterFuzzWorkFolder()
{
    // Made on the first call; later calls enter the same folder again, with whatever files it
    // holds by then.
    static const cTempFolder folder;
    if (!SetCurrentFolder(folder.Path())) {
        std::fprintf(stderr, "fuzz target: the folder %s cannot be entered\n", folder.Path().c_str());
        std::abort();
    }
}

void FillFuzzStream(cMemoryStream& stream, const uint8_t* data, size_t size)
{
    // Emptied first, so a 5-byte input after a 9-byte one leaves no old tail of 4 bytes.
    stream.SetSize(0);
    stream.Seek(0, STREAM_SEEK_BEGIN);
    stream.Write(data, static_cast<uint32_t>(size));
    stream.Seek(0, STREAM_SEEK_BEGIN);
}

bool WriteFuzzFile(const std::string& path, const uint8_t* data, size_t size)
{
    cFileStream file(path, FILE_CREATE_ALWAYS, FILE_ACCESS_WRITE, 0);
    return file.IsOpen() && file.Write(data, static_cast<uint32_t>(size)) == size;
}

void RequireSameXmlTree(const XmlNode& expected, const XmlNode& actual)
{
    // Both trees are walked in step through their links: any depth is compared.
    const XmlNode* x = &expected;
    // Both pointers stand at the same position in their trees at the top of each round, since
    // every move below is made on both.
    const XmlNode* y = &actual;
    for (;;) {
        if (x->GetName() != y->GetName())
            Differ("an element name", x->GetName(), y->GetName());
        if (TrimmedText(x->GetValue()) != TrimmedText(y->GetValue()))
            Differ("element text", x->GetValue(), y->GetValue());
        const XmlNode* a = x->GetFirstAttribute();
        const XmlNode* b = y->GetFirstAttribute();
        for (; a && b; a = a->GetNextSibling(), b = b->GetNextSibling()) {
            if (a->GetName() != b->GetName())
                Differ("an attribute name", a->GetName(), b->GetName());
            if (a->GetValue() != b->GetValue())
                Differ("an attribute value", a->GetValue(), b->GetValue());
        }
        // The loop stops when either list runs out; a pointer still set means that side has more
        // attributes.
        if (a || b)
            Differ("the attribute count of", x->GetName(), y->GetName());
        if (!x->GetFirstChild() != !y->GetFirstChild())
            Differ("having children", x->GetName(), y->GetName());
        if (x->GetFirstChild()) {
            x = x->GetFirstChild();
            y = y->GetFirstChild();
            continue;
        }
        // x is a last child here, so y must be one too before both climb. With b and c under the
        // second tree's root but only b under the first, this is where it shows.
        while (x != &expected && !x->GetNextSibling()) {
            if (y->GetNextSibling())
                Differ("the child count of", x->GetParent()->GetName(), y->GetParent()->GetName());
            x = x->GetParent();
            y = y->GetParent();
        }
        if (x == &expected)
            return;
        // The opposite case: the first tree has a further sibling and the second does not. Checked
        // before the step, which would make y null.
        if (!y->GetNextSibling())
            Differ("the child count of", x->GetParent()->GetName(), y->GetParent()->GetName());
        x = x->GetNextSibling();
        y = y->GetNextSibling();
    }
}
