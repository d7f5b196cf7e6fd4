// The in-level screen built from the content folder's "interface": every part the screen
// and its HUD look up is there, its texts are in the English texts, its tabs sound and its
// income cycle times a period.
#include "game/ContentScene.h"

#include "framework/ObjectFactory.h"
#include "screens/GamePage.h"
#include "screens/GameScreen.h"
#include "sim/PlayerProgress.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

bool SoundExists(const std::string& name)
{
    return !name.empty() && std::filesystem::exists(RESORT_SOURCE_DIR "/content/data/sounds/" + name + ".wav");
}

// Stands for a page type whose window is not registered in this scene manager.
class cPlainPage : public cGamePage
{
public:
    using cGamePage::cGamePage;
    const char* PageType() const override { return "plain_page"; }
};

class InterfaceContentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(m_content.Open());
        ASSERT_NO_FATAL_FAILURE(cContentScene::LoadEnglishTexts());
        cContentScene::AddGameFonts();
        // The counters' figures, short of something, and the flying money's gain and loss.
        for (int32_t id : {29, 31, 39, 40})
            cDirectXGraphicsText::Instance()->AddFont(id, id == 29 ? "font_body" : "font_heading");
        for (const char* type : {"building_page", "material_page", "worker_page", "construction_page"})
            if (m_content.scene->Factory().FindType(type) < 0)
                m_content.scene->Factory().Register(type, &CreateObjectOf<cPlainPage>);
        record.MakeCurrent();
    }
    void TearDown() override
    {
        m_content.DestroyScene();
        cResourceManager::Instance()->RemoveGroup("localization.en");
        m_content.Close();
    }

    cContentScene m_content;
    cPlayerProgress record;
};

TEST_F(InterfaceContentTest, TheSceneHoldsEverythingTheScreenAndItsHudLookUp)
{
    cLogCapture log;
    auto* screen = new cGameScreen();
    m_content.scene->Update(0.0f);
    for (const std::string& line : log.Lines())
        EXPECT_EQ(line.find("In-level screen"), std::string::npos) << line;
    for (const std::string& line : log.Lines())
        EXPECT_EQ(line.find("in-level screen has no"), std::string::npos) << line;
    EXPECT_EQ(screen->GetParent(), m_content.scene->GetDefaultCamera());
    EXPECT_EQ(screen->Pages().size(), 7u);
    EXPECT_EQ(screen->BuildButtons().size(), 19u);
    for (int tab = 0; tab < 6; ++tab) {
        const std::string sound = screen->FindChild("button_" + std::to_string(tab))->GetPropertyByName("click_snd");
        EXPECT_TRUE(SoundExists(sound)) << tab << " [" << sound << "]";
    }
    EXPECT_TRUE(SoundExists(cLevelHud::kPayoutSound));
    EXPECT_EQ(screen->FindChild("income_progress")->Motion().GetMaxNamedMotionLength("income"), 30.0f);
    for (const std::string& id : cContentScene::TextIdsOf("data/scenes/interface.resource"))
        EXPECT_FALSE(TextManager::Instance()->GetText(id).empty()) << id;

    screen->Show();
    record.levelMoney = 100;
    screen->RefreshCounters();
    screen->Hud().AddMoney(25, false);
    for (int frame = 0; frame < 10; ++frame)
        m_content.scene->Update(0.1f);
    EXPECT_EQ(screen->GetState(), cGameForm::STATE_WORKING);
    EXPECT_EQ(record.levelMoney, 125);
    EXPECT_NE(screen->Hud().MoneyTextState(), cLevelHud::MONEY_IDLE) << "the gain still flies";
}

} // namespace
