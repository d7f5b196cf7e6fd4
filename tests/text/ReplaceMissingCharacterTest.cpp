#include "text/GlyphLookup.h"
#include "text/ReplaceMissingCharacter.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class cFakeFont : public cGlyphLookup
{
public:
    explicit cFakeFont(std::set<char16_t> glyphs) : m_glyphs(std::move(glyphs)) {}
    bool HasGlyph(char16_t character) const override { return m_glyphs.count(character) != 0; }

private:
    std::set<char16_t> m_glyphs;
};

} // namespace

TEST(ReplaceMissingCharacter, KeepsFallsBackOrGivesAQuestionMark)
{
    const cFakeFont font({u'e', u'A', u'?', u'\u00C9', u'\u20AC', u'-', u'B'});
    struct Case
    {
        char16_t character;
        char16_t expected;
    };
    const Case cases[] = {
        {u'\u00E9', u'e'},      // é missing, e present
        {u'\u00C9', u'\u00C9'}, // present glyphs stay
        {u'\u20AC', u'\u20AC'},
        {u'\u00C0', u'A'},
        {u'\u00E0', u'?'},      // à: a missing too
        {u'\u00F7', u'-'},      // ÷
        {u'\u00DF', u'B'},      // ß
        {u'\u00BF', u'?'},      // just below the range
        {u'\u0180', u'?'},      // just above it
        {u'\u20AD', u'?'},
        {u'x', u'?'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.character));
        EXPECT_EQ(ReplaceMissingCharacter(c.character, font), c.expected);
    }
    // With neither the letter nor its fallback the answer is "?", even when the font lacks that.
    EXPECT_EQ(ReplaceMissingCharacter(u'\u00E9', cFakeFont({})), u'?');
}

TEST(ReplaceMissingCharacter, FallbackLettersFollowDecompositionWithFixedExceptions)
{
    struct Case
    {
        char16_t character;
        char letter;
    };
    const Case cases[] = {
        // Canonical decompositions: the base letter in the same case.
        {u'\u00C0', 'A'}, {u'\u00C7', 'C'}, {u'\u00E7', 'c'}, {u'\u00D1', 'N'}, {u'\u00FD', 'y'},
        {u'\u00FF', 'y'}, {u'\u0130', 'I'}, {u'\u0134', 'J'}, {u'\u0162', 'T'}, {u'\u017D', 'Z'},
        {u'\u017E', 'z'}, {u'\u0174', 'W'}, {u'\u0150', 'O'},
        // Letters without a decomposition.
        {u'\u00C6', 'A'}, {u'\u00D0', 'D'}, {u'\u00D7', 'X'}, {u'\u00D8', 'O'}, {u'\u00DE', 'P'},
        {u'\u00DF', 'B'}, {u'\u00E6', 'a'}, {u'\u00F0', 'o'}, {u'\u00F7', '-'}, {u'\u00F8', 'o'},
        {u'\u00FE', 'p'}, {u'\u0110', 'D'}, {u'\u0111', 'd'}, {u'\u0126', 'H'}, {u'\u0127', 'h'},
        {u'\u0131', 'i'}, {u'\u0132', 'I'}, {u'\u0133', 'i'}, {u'\u0138', 'k'}, {u'\u013F', 'L'},
        {u'\u0140', 'l'}, {u'\u0141', 'L'}, {u'\u0142', 'l'}, {u'\u0149', 'n'}, {u'\u014A', 'N'},
        {u'\u014B', 'n'}, {u'\u0152', 'O'}, {u'\u0153', 'o'}, {u'\u0166', 'T'}, {u'\u0167', 't'},
        {u'\u017F', 's'},
        // Outside the range.
        {u'\u00BF', 0}, {u'\u0180', 0}, {u'A', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.character));
        EXPECT_EQ(FallbackLetter(c.character), static_cast<char16_t>(c.letter));
    }
}
