// Glyph fallback for texts shown in fonts that lack accented Latin letters.
#pragma once

class cGlyphLookup;

// The character when the font has it; else, for U+00C0..U+017F, its base letter without
// accents when the font has that; else "?".
char16_t ReplaceMissingCharacter(char16_t character, const cGlyphLookup& font);

// The base letter of a character in U+00C0..U+017F; 0 outside that range.
char16_t FallbackLetter(char16_t character);
