#include "support/TextsAndFontsScope.h"

#include "graphics/text/DirectXGraphicsText.h"
#include "text/TextManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

cTextsAndFontsScope::cTextsAndFontsScope()
{
    if (TextManager::Exists())
        m_texts = TextManager::Instance()->All();
    if (cDirectXGraphicsText::Exists())
        m_fonts = cDirectXGraphicsText::Instance()->FontNames();
}

cTextsAndFontsScope::~cTextsAndFontsScope()
{
    if (TextManager::Exists())
        TextManager::Instance()->ReplaceAll(m_texts.value_or(TextChapterMap()));
    if (cDirectXGraphicsText::Exists())
        cDirectXGraphicsText::Instance()->ReplaceFonts(m_fonts.value_or(std::map<int32_t, std::string>()));
}

namespace {

// One scope per suite (around its SetUpTestSuite) and one per test inside it.
class cTextsAndFontsIsolation : public ::testing::EmptyTestEventListener
{
public:
    void OnTestSuiteStart(const ::testing::TestSuite&) override { Open(); }
    void OnTestStart(const ::testing::TestInfo&) override { Open(); }
    void OnTestEnd(const ::testing::TestInfo&) override { Close(); }
    void OnTestSuiteEnd(const ::testing::TestSuite&) override { Close(); }

private:
    void Open() { m_scopes.push_back(std::make_unique<cTextsAndFontsScope>()); }
    void Close()
    {
        if (!m_scopes.empty())
            m_scopes.pop_back();
    }

    std::vector<std::unique_ptr<cTextsAndFontsScope>> m_scopes;
};

} // namespace

void IsolateTextsAndFontsOfEveryTest()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new cTextsAndFontsIsolation);
}
