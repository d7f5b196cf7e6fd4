// What text code asks of a font: whether its glyph table holds a character.
#pragma once

class cGlyphLookup
{
public:
    virtual ~cGlyphLookup() = default;
    virtual bool HasGlyph(char16_t character) const = 0;
};
