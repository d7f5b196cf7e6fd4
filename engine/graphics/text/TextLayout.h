// Text layout as a pure computation: a UTF-16 text in a font becomes glyph quads,
// grouped in one block per glyph texture so that each texture's quads draw together.
// x grows to the right and y upwards; the block spans y = 0 (bottom of the last line)
// to the number of lines x the scaled line height.
#pragma once

#include "math/BoundingBox.h"
#include "platform/gfx/GfxTypes.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class cFontResource;
struct Glyph;

// Layout flags.
enum : uint32_t
{
    TEXT_LAYOUT_TRUNCATE = 0x10,     // ends at the first break or word that does not fit, then "..."
    TEXT_LAYOUT_SINGLE_LINE = 0x40,  // no tokens, no wrapping
};

// Text buffer flags: alignment inside the layout rectangle, and the glyph fallback.
enum : int32_t
{
    TEXT_ALIGN_RIGHT = 1,
    TEXT_ALIGN_CENTER = 2,
    TEXT_ALIGN_HORIZONTAL = 3,
    TEXT_ALIGN_BOTTOM = 4,
    TEXT_ALIGN_MIDDLE = 12,
    TEXT_ALIGN_VERTICAL = 12,
    TEXT_REPLACE_MISSING = 0xC0,  // either bit: missing characters go through ReplaceMissingCharacter
};

struct sTextVertex
{
    float x, y, z, u, v;
};

// The content size of one glyph texture; 0 when it has no texture (its glyphs draw nothing).
struct sGlyphPage
{
    float width = 0.0f;
    float height = 0.0f;
    bool operator==(const sGlyphPage&) const = default;
};

struct sTextLayoutRequest
{
    const cFontResource* font = nullptr;
    // Up to the first 0 unit (TextLength), without it.
    std::u16string_view text;
    uint32_t layoutFlags = 0;
    int32_t bufferFlags = 0;
    float maxWidth = 0.0f;
    bool invertHorizontal = false;
    bool skipWrap = false;
    // One per glyph texture of the font.
    std::span<const sGlyphPage> pages;
};

class cTextLayout
{
public:
    // Quads each glyph texture's block holds for a text of that length: room for every
    // character, and for the three '.' of a truncation.
    static uint32_t QuadsPerPage(uint32_t length, uint32_t layoutFlags);
    // The length layout uses: up to the first 0 unit.
    static uint32_t TextLength(std::u16string_view text);

    // Writes the quads of page t from vertex t x QuadsPerPage x 4 on; vertices must hold
    // pages x QuadsPerPage x 4.
    void Run(const sTextLayoutRequest& request, sTextVertex* vertices);

    // Quads written per page by the last run.
    const std::vector<uint32_t>& QuadCounts() const { return m_quadCounts; }
    const cBoundingBox& Bounds() const { return m_bounds; }
    // The scaled line height.
    float LineHeight() const { return m_lineHeight; }
    uint32_t LineCount() const { return uint32_t(m_lines.size()); }

private:
    // Four floats' bits: a quad is written as five of them.
    typedef uint32_t Lanes __attribute__((vector_size(16)));
    // Where the next quad of a glyph texture goes, and the end of its block.
    struct sPageCursor
    {
        sTextVertex* next = nullptr;
        sTextVertex* end = nullptr;
    };

    // A glyph ready to place: its metrics in layout units, and its quad with the texture
    // coordinates (the multi-line bottom) in place and the positions 0.
    struct sGlyphQuad
    {
        Lanes lanes[5] = {};
        float leftBearing = 0, width = 0, advance = 0;
        float widthAndRight = 0;  // from the left edge to where the next glyph's bearing starts
        float vBottom = 0;  // the single-line bottom
        uint32_t page = 0;
        bool present = false;  // the font has the glyph
        bool drawn = false;    // and its texture exists
    };

    // A line's y and top in their places of a quad, the rest 0.
    struct sRowLanes
    {
        Lanes lanes[5];
    };

    static constexpr uint32_t kNoPage = ~0u;

    // Where a line's next character goes. It holds the cursor of the glyph texture it
    // writes while the texture stays the same, in a register rather than in memory.
    struct sPen
    {
        const char16_t* next = nullptr;
        const char16_t* end = nullptr;
        float x = 0.0f;
        sRowLanes row;
        sPageCursor* cursors = nullptr;  // one per glyph texture
        uint32_t page = kNoPage;
        sPageCursor cursor;  // cursors[page], written back when the texture changes

        bool Done() const { return next == end; }
        void SwitchPage(uint32_t to);
        // Writes the cursor in use back to cursors.
        void HandBack();
    };

    // The characters [begin, end) of the text on one line: whole tokens, without the
    // breaks and the blanks dropped between lines.
    struct sLine
    {
        uint32_t begin = 0;
        uint32_t end = 0;
        float width = 0.0f;
        bool ellipsis = false;  // "..." follows the last token
    };

    // Fills the table of the first 256 codes unless the font, its glyphs and the pages
    // are those it was made for.
    void PrepareGlyphs();
    void RunSingleLine(std::u16string_view text);
    void Distribute(const sTextLayoutRequest& request);
    void Place(const sTextLayoutRequest& request);
    float AdvanceOf(char16_t c) const;
    const sGlyphQuad& QuadOf(char16_t c);
    void MakeQuad(const Glyph* glyph, sGlyphQuad& quad) const;
    // Where the line's first glyph starts by the alignment.
    static float LineStart(const sTextLayoutRequest& request, const sLine& line);
    // Places the pen's next glyph or run of blanks.
    void Step(sPen& pen);
    // The glyph placed for a character past the table, below the blank or without a
    // texture; nullptr for none.
    const sGlyphQuad* RareGlyph(char16_t c);
    static void Draw(sPen& pen, const sGlyphQuad& glyph);
    // Places a line's characters and its ellipsis; returns x past the last glyph.
    float PlaceLine(const sTextLayoutRequest& request, const sLine& line, float y);
    sRowLanes RowAt(float y) const;
    // Places the glyph with its left edge at x on the row, into the cursor's block unless
    // the glyph draws nothing (no cursor) or the block is full; returns x past its right bearing.
    static float PutGlyph(const sGlyphQuad& glyph, float x, const sRowLanes& row, bool singleLine, sPageCursor* cursor);

    const cFontResource* m_font = nullptr;
    std::span<const sGlyphPage> m_pages;
    std::array<sGlyphQuad, 256> m_quadTable;
    const cFontResource* m_tableFont = nullptr;
    uint32_t m_tableGeneration = 0;
    std::vector<sGlyphPage> m_tablePages;
    sGlyphQuad m_otherQuad;
    std::vector<sPageCursor> m_cursors;
    float m_space = 0.0f;
    bool m_replaceMissing = false;
    float m_lineHeight = 0.0f;
    cBoundingBox m_bounds;
    std::vector<uint32_t> m_quadCounts;
    std::vector<sLine> m_lines;
};

// The translation that aligns a laid-out block in the rectangle by the buffer flags: right,
// centre or left (right and left swap with invertHorizontal); bottom or middle (by integer
// halves of the rectangle's height) or none.
cVector3 TextAlignmentOffset(int32_t flags, const sGfxRect& rect, const cBoundingBox& bounds, bool invertHorizontal);
