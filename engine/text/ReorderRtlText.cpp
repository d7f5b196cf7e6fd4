/*
 * Puts mixed text into right-to-left display order by splitting it into runs, reversing their
 * order and reversing the characters inside right-to-left runs.
 */
#include "text/ReorderRtlText.h"

#include <algorithm>
#include <vector>

bool IsRtlCharacter(char16_t character)
{
    return (character >= 0x0590 && character <= 0x05FF) || (character >= 0xFB1D && character <= 0xFB40);
}

WideString ReorderRtlText(const WideString& text)
{
    if (std::none_of(text.begin(), text.end(), IsRtlCharacter))
        return text;
    struct sRun
    {
        WideString characters;
        bool rtl = false;
    };
    std::vector<sRun> runs;
    for (char16_t character : text) {
        // A space joins the run before it. With X and Y as Hebrew letters, "ab XY" splits into "ab
        // " and "XY" and becomes "YXab ".
        const bool rtl = character == u' ' && !runs.empty() ? runs.back().rtl : IsRtlCharacter(character);
        if (runs.empty() || rtl != runs.back().rtl)
            runs.push_back({WideString(), rtl});
        runs.back().characters += character;
    }
    WideString ordered;
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        if (run->rtl)
            ordered.append(run->characters.rbegin(), run->characters.rend());
        else
            ordered += run->characters;
    }
    return ordered;
}
