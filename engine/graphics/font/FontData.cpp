/*
 * Writes and reads a font's binary form. The writer gathers the success of the whole run in one
 * flag and puts the glyphs in code order; the reader checks each count against the bytes left,
 * fills a local font and moves it to the caller at the end. Both sides must keep the same field
 * order, as the form carries no tags or version.
 */
#include "graphics/font/FontData.h"

#include "io/Stream.h"
#include "io/StreamHelpers.h"

#include <algorithm>

namespace {

// A stored glyph is its code and seven 4-byte fields, 32 bytes. A field added to ReadGlyph and the
// writer has to be counted here too.
constexpr uint32_t kGlyphEntryBytes = 4 + 7 * 4;

// Later writes are still tried after a failure, but m_ok stays false once one comes up short, so a
// single check at the end is enough.
class cFontWriter
{
public:
    explicit cFontWriter(cStream& stream) : m_stream(stream) {}

    void Value(uint32_t value) { m_ok &= StreamWriteValue32(m_stream, value) == 4; }
    void Signed(int32_t value) { Value(static_cast<uint32_t>(value)); }
    void Float(float value) { m_ok &= StreamWriteInt32(m_stream, &value) == 4; }
    void Byte(uint8_t value) { m_ok &= m_stream.Write(&value, 1) == 1; }
    void Name(const std::string& name)
    {
        Value(static_cast<uint32_t>(name.size()));
        if (!name.empty())
            m_ok &= m_stream.Write(name.data(), static_cast<uint32_t>(name.size())) == name.size();
    }
    bool Ok() const { return m_ok; }

private:
    cStream& m_stream;
    bool m_ok = true;
};

// A count whose entries of at least entryBytes each cannot fit in what is left is damage;
// nothing is allocated by a count before that check.
bool ReadCount(cStream& stream, uint32_t entryBytes, uint32_t& count)
{
    // The product is taken in 64 bits: a count of 0x20000000 with 32-byte entries is 2^34, which
    // in 32 bits would wrap to 0 and pass.
    return StreamReadUInt32(stream, count) && uint64_t(count) * entryBytes <= stream.Remaining();
}

bool ReadGlyph(cStream& stream, Glyph& glyph)
{
    return StreamReadInt32(stream, glyph.left) && StreamReadInt32(stream, glyph.top) &&
           StreamReadInt32(stream, glyph.right) && StreamReadInt32(stream, glyph.bottom) &&
           StreamReadInt32(stream, glyph.textureIndex) && StreamReadFloat(stream, glyph.leftBearing) &&
           StreamReadFloat(stream, glyph.rightBearing);
}

} // namespace

bool WriteFontData(cStream& stream, const sFontData& font)
{
    cFontWriter writer(stream);
    writer.Value(static_cast<uint32_t>(font.textureNames.size()));
    for (const std::string& name : font.textureNames)
        writer.Name(name);
    writer.Signed(font.lineHeight);
    std::vector<uint32_t> codes;
    codes.reserve(font.glyphs.size());
    for (const auto& entry : font.glyphs)
        codes.push_back(entry.first);
    std::sort(codes.begin(), codes.end());
    writer.Value(static_cast<uint32_t>(codes.size()));
    for (uint32_t code : codes) {
        const Glyph& glyph = font.glyphs.at(code);
        writer.Value(code);
        for (int32_t field : {glyph.left, glyph.top, glyph.right, glyph.bottom, glyph.textureIndex})
            writer.Signed(field);
        writer.Float(glyph.leftBearing);
        writer.Float(glyph.rightBearing);
    }
    writer.Signed(font.space);
    writer.Float(font.scale);
    writer.Byte(font.upper ? 1 : 0);
    return writer.Ok();
}

bool ReadFontData(cStream& stream, sFontData& font)
{
    sFontData read;
    uint32_t count;
    // Four bytes is the least a name can take: its length field with no characters.
    if (!ReadCount(stream, 4, count))
        return false;
    read.textureNames.resize(count);
    for (std::string& name : read.textureNames) {
        if (!StreamReadString(stream, name))
            return false;
    }
    if (!StreamReadInt32(stream, read.lineHeight) || !ReadCount(stream, kGlyphEntryBytes, count))
        return false;
    read.glyphs.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t code;
        Glyph glyph;
        if (!StreamReadUInt32(stream, code) || !ReadGlyph(stream, glyph))
            return false;
        // A code that occurs twice keeps its last entry, so the table can end up smaller than the
        // count.
        read.glyphs[code] = glyph;
    }
    uint8_t upper = 0;
    if (!StreamReadInt32(stream, read.space) || !StreamReadFloat(stream, read.scale) || stream.Read(&upper, 1) != 1)
        return false;
    read.upper = upper != 0;
    font = std::move(read);
    return true;
}
