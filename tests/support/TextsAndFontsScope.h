// Puts the text store and the text drawer's font ids back as they were when the scope
// began: texts and fonts a test loads would otherwise change what later tests in the
// process show and draw. The singletons are not made here when they do not exist yet.
#pragma once

#include "text/TextMap.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

class cTextsAndFontsScope
{
public:
    cTextsAndFontsScope();
    ~cTextsAndFontsScope();
    cTextsAndFontsScope(const cTextsAndFontsScope&) = delete;
    cTextsAndFontsScope& operator=(const cTextsAndFontsScope&) = delete;

private:
    // Empty when the singleton did not exist: everything it holds at the end goes.
    std::optional<TextChapterMap> m_texts;
    std::optional<std::map<int32_t, std::string>> m_fonts;
};

// Wraps every test suite and every test of the binary in a scope of its own, so that no
// test sees what another left behind and the order of the tests does not matter.
void IsolateTextsAndFontsOfEveryTest();
