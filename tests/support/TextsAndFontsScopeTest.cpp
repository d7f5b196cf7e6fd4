// The scope that keeps tests' texts and fonts apart puts back exactly what it found.
#include "support/TextsAndFontsScope.h"

#include "graphics/FontTestSupport.h"
#include "graphics/text/DirectXGraphicsText.h"
#include "text/TextManager.h"

#include <gtest/gtest.h>

namespace {

TEST(TextsAndFontsScopeTest, TextsAndFontIdsChangedInsideComeBackAsTheyWere)
{
    TextManager* texts = TextManager::Instance();
    cDirectXGraphicsText* drawer = cDirectXGraphicsText::Instance();
    // Both fonts come from the same XML and differ by name and object, so the pointer checks below
    // can tell which one an id leads to.
    std::unique_ptr<cFontResource> kept = FontFromXml(LayoutFontXml(), "scope_kept_font");
    std::unique_ptr<cFontResource> other = FontFromXml(LayoutFontXml(), "scope_other_font");
    kept->Register();
    other->Register();
    texts->SetText("scope", "kept", "title", u"Before");
    drawer->AddFont(40, "scope_kept_font");
    // Copies, not references: they must stay as they are while the scope's contents change.
    const TextChapterMap textsBefore = texts->All();
    const std::map<int32_t, std::string> fontsBefore = drawer->FontNames();
    {
        cTextsAndFontsScope scope;
        // One entry is overwritten and one added, for texts and font ids alike, since putting back
        // must both restore old values and remove new entries.
        texts->SetText("scope", "kept", "title", u"Changed");
        texts->SetText("scope", "added", "title", u"Added");
        drawer->AddFont(40, "scope_other_font");
        drawer->AddFont(41, "scope_other_font");
        // Shows that the changes took hold; without this the checks after the block could pass
        // with nothing to undo.
        EXPECT_EQ(texts->GetText("scope/added/title"), u"Added");
        EXPECT_EQ(drawer->GetFont(41), other.get());
    }
    EXPECT_EQ(texts->All(), textsBefore);
    EXPECT_EQ(texts->GetText("scope/kept/title"), u"Before");
    EXPECT_TRUE(texts->GetText("scope/added/title").empty());
    EXPECT_EQ(drawer->FontNames(), fontsBefore);
    EXPECT_EQ(drawer->GetFont(40), kept.get());
    EXPECT_EQ(drawer->FontNames().count(41), 0u);
    other->Unregister();
    kept->Unregister();
}

} // namespace
