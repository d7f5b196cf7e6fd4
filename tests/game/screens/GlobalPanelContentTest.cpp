// The global panel built from the content folder: everything it looks up by name is
// there, its texts are in the English texts, and the strip with the characters met and a
// bubble beside one of them is drawn as the game shows it over the island map.
#include "config/UserDataFolder.h"
#include "game/ContentScene.h"

#include "ScreenSetup.h"
#include "config/Config.h"
#include "graphics/text/DirectXGraphicsText.h"
#include "profile/ProfileManager.h"
#include "resource/XmlResource.h"
#include "screens/GlobalPanel.h"
#include "sim/PlayerProgress.h"
#include "sim/ProductInfoData.h"
#include "sim/QuestManager.h"
#include "support/GoldenImage.h"
#include "support/PlainMessageBubble.h"
#include "text/TextManager.h"

#include "CurrentPlayer.h"

#include <gtest/gtest.h>

namespace {

class GlobalPanelContentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(m_content.OpenWithTexts());
        SetUpDefaultCamera();
        ASSERT_NO_FATAL_FAILURE(StartCurrentPlayer("gc", record));
    }
    void TearDown() override
    {
        Profiles()->Shutdown();
        m_content.DestroyScene();
        m_content.Close();
    }
    static cProfileManager* Profiles() { return cProfileManager::Instance(); }

    // The panel under the default camera, as the loader places it.
    cGlobalPanel* Build()
    {
        auto* panel = new cGlobalPanel("global_panel", m_content.scene->GetDefaultCamera());
        m_content.scene->Update(0.0f);
        return panel;
    }

    cContentScene m_content;
    cPlayerProgress* record = nullptr;

private:
    cUserDataFolder m_user;
};

TEST_F(GlobalPanelContentTest, TheSceneHoldsEverythingThePanelAndTheGameLookUp)
{
    cGlobalPanel* panel = Build();
    for (const char* path : {"line/income", "line/money_icon/money", "line/time", "line/research_points",
                             "line/dollar/money", "line/menu", "line/bonus/research"})
        EXPECT_NE(panel->FindByPath(path), nullptr) << path;
    for (int slot = 1; slot <= 4; ++slot)
        EXPECT_NE(panel->FindByPath("line/panel/character_" + std::to_string(slot) + "/dialog_helper"), nullptr)
            << slot;
    EXPECT_EQ(panel->FindByPath("line/panel/character_5"), nullptr);
    cGameObject* characters = panel->FindByPath("line/chars");
    ASSERT_NE(characters, nullptr);
    EXPECT_EQ(characters->GetChildren().size(), 4u);
    EXPECT_NE(characters->FindChild("assistant"), nullptr);
    EXPECT_NE(cQuestManager::FindMarker(*panel, "research_lab"), nullptr);
    EXPECT_GT(panel->Motion().GetMaxNamedMotionLength("map_income_sfx"), 0.0f);
    for (const char* key : {"panel_income", "panel_research", "panel_menu"})
        EXPECT_FALSE(TextManager::Instance()->GetText(key).empty()) << key;
}

// Wealth, income and research written by the clock, three characters met and the
// assistant's bubble of the content ("common_r") by the second frame, the income ring half
// way round.
TEST_F(GlobalPanelContentTest, ThePanelShowsTheNumbersThePortraitsAndABubble)
{
    cGlobalPanel* panel = Build();
    record->wealth = 125'000;
    record->income = 2'500;
    record->researchPoints = 7;
    record->incomeTimer = 15.0f;
    record->enabledCharacters = {"guide", "assistant", "diver"};
    auto* bubble = new cPlainMessageBubble("common_r");
    bubble->SetParent(m_content.scene->GetDefaultCamera(), false);
    bubble->SetMessage("panel_research", nullptr);

    panel->Show();
    panel->ShowHelperBubble(*bubble, "assistant");
    for (int frame = 0; frame < 40; ++frame) {
        panel->Tick(0.0f);
        m_content.scene->Update(0.05f);
    }
    ASSERT_EQ(panel->GetState(), cGameForm::STATE_WORKING);
    EXPECT_EQ(panel->CharacterSide("diver"), "_r");
    EXPECT_TRUE(MatchesGoldenImage(m_content.Draw(0, 0, 1024, 768), "screen_global_panel"));
}

} // namespace
