/*
 * Copies the texts and font names at the start of a scope and replaces the current ones with those
 * copies at its end.
 */
#include "support/TextsAndFontsScope.h"

#include "graphics/text/DirectXGraphicsText.h"
#include "support/ScopePerTest.h"
#include "text/TextManager.h"

cTextsAndFontsScope::cTextsAndFontsScope()
{
    if (TextManager::Exists())
        m_texts = TextManager::Instance()->All();
    if (cDirectXGraphicsText::Exists())
        m_fonts = cDirectXGraphicsText::Instance()->FontNames();
}

cTextsAndFontsScope::~cTextsAndFontsScope()
{
    // Existence is asked again here, because the singleton may have been made since the scope
    // began.
    if (TextManager::Exists())
        TextManager::Instance()->ReplaceAll(m_texts.value_or(TextChapterMap()));
    if (cDirectXGraphicsText::Exists())
        cDirectXGraphicsText::Instance()->ReplaceFonts(m_fonts.value_or(std::map<int32_t, std::string>()));
}

void IsolateTextsAndFontsOfEveryTest()
{
    WrapEveryTestIn<cTextsAndFontsScope>();
}
