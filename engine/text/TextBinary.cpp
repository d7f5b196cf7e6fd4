/*
 * Turns a chapter map into a flat byte sequence and back, using nested counts and length-prefixed
 * strings. Writing walks the three map levels in one loop nest and gathers success in a single
 * flag, so a failed write does not stop the walk. Reading uses one function per level, each
 * filling the map its caller hands it, and stops at the first field that fails. Both directions
 * must handle the fields in the same order, since the data has no tags to find a lost position by.
 */
#include "text/TextBinary.h"

#include "io/Stream.h"
#include "io/StreamHelpers.h"

#include <string_view>

namespace {

class cTextWriter
{
public:
    explicit cTextWriter(cStream& stream) : m_stream(stream) {}

    // The "&=" keeps an earlier failure: a later write that succeeds cannot set the flag back to
    // true.
    void Value(uint32_t value) { m_ok &= StreamWriteValue32(m_stream, value) == 4; }

    void Name(std::string_view name)
    {
        Value(static_cast<uint32_t>(name.size()));
        Bytes(name.data(), name.size());
    }

    // Units go out little-endian whatever the byte-swap flag says.
    void Text(const WideString& text)
    {
        // Four length bytes plus two per unit: a text of 3 units must report 10 bytes.
        m_ok &= StreamWriteWideString(m_stream, text) == 4 + text.size() * 2;
    }

    bool Ok() const { return m_ok; }

private:
    void Bytes(const void* data, size_t size)
    {
        if (size > 0)
            m_ok &= m_stream.Write(data, static_cast<uint32_t>(size)) == size;
    }

    cStream& m_stream;
    bool m_ok = true;
};

// A count beyond the bytes left is damage; a smaller one is read until the data runs out.
// Nothing is allocated by count, and every entry read consumes bytes, so the loops end.
bool ReadCount(cStream& stream, uint32_t& count)
{
    return StreamReadUInt32(stream, count) && count <= stream.Remaining();
}

bool ReadSection(cStream& stream, TextSection& section)
{
    uint32_t count;
    if (!ReadCount(stream, count))
        return false;
    section.clear();
    for (uint32_t i = 0; i < count; ++i) {
        std::string name;
        WideString text;
        if (!StreamReadString(stream, name) || !StreamReadWideString(stream, text))
            return false;
        // Stored only after both reads succeeded, so a phrase cut off in its text leaves no entry.
        section[name] = std::move(text);
    }
    return true;
}

bool ReadChapter(cStream& stream, TextChapter& chapter)
{
    uint32_t count;
    if (!ReadCount(stream, count))
        return false;
    chapter.clear();
    for (uint32_t i = 0; i < count; ++i) {
        std::string name;
        // The entry is created before its section is read, so a section that breaks off keeps the
        // phrases read up to there.
        if (!StreamReadString(stream, name) || !ReadSection(stream, chapter[name]))
            return false;
    }
    return true;
}

} // namespace

bool WriteTextChapters(cStream& stream, const TextChapterMap& chapters)
{
    cTextWriter writer(stream);
    writer.Value(static_cast<uint32_t>(chapters.size()));
    for (const auto& [chapterName, chapter] : chapters) {
        writer.Name(chapterName);
        writer.Value(static_cast<uint32_t>(chapter.size()));
        for (const auto& [sectionName, section] : chapter) {
            writer.Name(sectionName);
            writer.Value(static_cast<uint32_t>(section.size()));
            for (const auto& [name, text] : section) {
                writer.Name(name);
                writer.Text(text);
            }
        }
    }
    return writer.Ok();
}

bool ReadTextChapters(cStream& stream, TextChapterMap& chapters)
{
    uint32_t count;
    if (!ReadCount(stream, count))
        return false;
    chapters.clear();
    for (uint32_t i = 0; i < count; ++i) {
        std::string name;
        if (!StreamReadString(stream, name) || !ReadChapter(stream, chapters[name]))
            return false;
    }
    return true;
}
