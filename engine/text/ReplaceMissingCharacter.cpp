#include "text/ReplaceMissingCharacter.h"

#include "text/GlyphLookup.h"

namespace {

constexpr char16_t kFirstFallback = 0x00C0;
constexpr char16_t kLastFallback = 0x017F;

// One letter per character from U+00C0: the first character of its canonical decomposition,
// or a look-alike for the letters that have none (ß gives B, × gives X, ÷ gives -).
constexpr char kFallbackLetters[] =
    "AAAAAAACEEEEIIII" // U+00C0
    "DNOOOOOXOUUUUYPB" // U+00D0
    "aaaaaaaceeeeiiii" // U+00E0
    "onooooo-ouuuuypy" // U+00F0
    "AaAaAaCcCcCcCcDd" // U+0100
    "DdEeEeEeEeEeGgGg" // U+0110
    "GgGgHhHhIiIiIiIi" // U+0120
    "IiIiJjKkkLlLlLlL" // U+0130
    "lLlNnNnNnnNnOoOo" // U+0140
    "OoOoRrRrRrSsSsSs" // U+0150
    "SsTtTtTtUuUuUuUu" // U+0160
    "UuUuWwYyYZzZzZzs"; // U+0170

static_assert(sizeof(kFallbackLetters) - 1 == kLastFallback - kFirstFallback + 1);

} // namespace

char16_t FallbackLetter(char16_t character)
{
    if (character < kFirstFallback || character > kLastFallback)
        return 0;
    return static_cast<char16_t>(kFallbackLetters[character - kFirstFallback]);
}

char16_t ReplaceMissingCharacter(char16_t character, const cGlyphLookup& font)
{
    if (font.HasGlyph(character))
        return character;
    const char16_t letter = FallbackLetter(character);
    if (letter != 0 && font.HasGlyph(letter))
        return letter;
    return u'?';
}
