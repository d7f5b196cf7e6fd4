// The research lab built from the content folder: an item with a popup for every research
// of the demo catalogue that the lab sells, their texts in the English texts, the lab drawn
// as the player sees it while a research runs, and a hover popup with every row filled.
#include "config/UserDataFolder.h"
#include "game/ContentScene.h"
#include "game/DrawnArea.h"

#include "ScreenSetup.h"
#include "framework/GameText.h"
#include "graphics/text/DirectXGraphicsText.h"
#include "screens/ResearchItemPopup.h"
#include "screens/ResearchLab.h"
#include "screens/ResearchPopup.h"
#include "sim/BuildingCatalogue.h"
#include "sim/PlayerProgress.h"
#include "support/GoldenImage.h"
#include "text/TextManager.h"

#include "CurrentPlayer.h"

#include <gtest/gtest.h>

namespace {

class ResearchLabContentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(m_content.OpenWithTexts());
        // The popups' price fonts, as the game's configuration maps them.
        cDirectXGraphicsText::Instance()->AddFont(29, "font_body");
        cDirectXGraphicsText::Instance()->AddFont(31, "font_heading");
        SetUpDefaultCamera();
        ASSERT_NO_FATAL_FAILURE(StartCurrentPlayer("lc", record));
        catalogue = cBuildingCatalogue::Instance();
        for (const auto& [name, research] : catalogue->Researches())
            record->unlockFlags[name] = false;
    }
    void TearDown() override
    {
        cProfileManager::Instance()->Shutdown();
        m_content.DestroyScene();
        m_content.Close();
    }

    cResearchLab* Build()
    {
        auto* lab = new cResearchLab(cResearchLab::kScene, m_content.scene->GetDefaultCamera());
        m_content.scene->Update(0.0f);
        return lab;
    }
    static bool HasText(const std::string& id) { return !TextManager::Instance()->GetText(id).empty(); }

    cContentScene m_content;
    cPlayerProgress* record = nullptr;
    cBuildingCatalogue* catalogue = nullptr;

private:
    cUserDataFolder m_user;
};

TEST_F(ResearchLabContentTest, EveryResearchButTheRoutesHasAnItemWithItsPopupAndTexts)
{
    cResearchLab* lab = Build();
    for (const char* path : {"back/rp", "back/research_progress", "back/left", "back/time", "back/name", "back/back",
                             "buy", "pictures"})
        EXPECT_NE(lab->FindByPath(path), nullptr) << path;
    for (const char* info : {"raiting_info", "hotel_info", "bonus_info", "income_info"})
        EXPECT_FALSE(lab->FindChild(info)->IsVisible()) << info;
    for (const auto& [name, research] : catalogue->Researches()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(HasText(name));
        if (name.rfind("route_", 0) == 0) {
            EXPECT_EQ(lab->FindByPath("back/" + name), nullptr);
            continue;
        }
        cGameObject* item = lab->FindChild("back")->FindChild(name);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(HasText("research\\" + name));
        EXPECT_NE(item->FindChild("no_stars"), nullptr);
        EXPECT_NE(item->FindChild("avail"), nullptr);
        EXPECT_NE(dynamic_cast<cResearchItemPopup*>(lab->FindChild(name)), nullptr);
        if (research.time > 0.0f) {
            EXPECT_NE(lab->FindByPath("pictures/" + name), nullptr);
        }
    }
    for (const std::string& id : cContentScene::TextIdsOf("data/scenes/research_lab.resource"))
        EXPECT_TRUE(HasText(id)) << id;
}

// What the lab shows at once (every item, the points' star, the back button) and what a
// running research adds (its picture, ring and finish button) each have a place of their own
// inside the frame.
TEST_F(ResearchLabContentTest, NothingTheLabShowsCoversAnotherOrLeavesTheFrame)
{
    cResearchLab* lab = Build();
    cGameObject* back = lab->FindChild("back");
    std::vector<cGameObject*> shown = back->GetChildren();
    shown.push_back(lab->FindChild("buy"));
    shown.push_back(lab->FindByPath("pictures/dop_3"));
    const auto worldBox = [](cGameObject& object) {
        cBoundingBox box = object.Transform().GetLocalBounds();
        box.Transform(object.Transform().GetWorldMatrix());
        return box;
    };
    const cBoundingBox frame = worldBox(*lab->FindChild("frame"));
    std::vector<std::pair<std::string, cBoundingBox>> boxes;
    // A text's bounds are its label's whole box, not the words written: the pictures and
    // buttons are what must keep apart.
    for (cGameObject* object : shown)
        if (object && !dynamic_cast<cGameText*>(object) && !object->Transform().GetLocalBounds().IsEmpty())
            boxes.emplace_back(object->GetName(), worldBox(*object));
    size_t items = 0;
    for (const auto& [name, research] : catalogue->Researches())
        items += back->FindChild(name) ? 1 : 0;
    ASSERT_GE(boxes.size(), items + 4) << "the items, the back and finish buttons, the ring and the picture";
    for (size_t a = 0; a < boxes.size(); ++a) {
        const cBoundingBox& box = boxes[a].second;
        EXPECT_TRUE(box.min.x >= frame.min.x && box.max.x <= frame.max.x && box.min.y >= frame.min.y &&
                    box.max.y <= frame.max.y)
            << boxes[a].first;
        for (size_t b = a + 1; b < boxes.size(); ++b) {
            const cBoundingBox& other = boxes[b].second;
            const bool overlaps = box.min.x < other.max.x && box.max.x > other.min.x && box.min.y < other.max.y &&
                                  box.max.y > other.min.y;
            EXPECT_FALSE(overlaps) << boxes[a].first << " and " << boxes[b].first;
        }
    }
}

// A player with 3 points half way through the guest house's second floor: its picture,
// name, clock and ring, the finish button, the done path research and the rest by price.
TEST_F(ResearchLabContentTest, TheLabShowsARunningResearch)
{
    cResearchLab* lab = Build();
    record->researchPoints = 3;
    record->unlockFlags["str_1"] = true;
    record->researchActive = true;
    record->currentResearch = "hotel_button_0#2";
    record->researchElapsed = 15.0f;
    lab->Show();
    for (int frame = 0; frame < 40; ++frame)
        m_content.scene->Update(0.05f);
    ASSERT_EQ(lab->GetState(), cGameForm::STATE_WORKING);
    EXPECT_TRUE(lab->FindChild("buy")->IsVisible());
    auto* clock = dynamic_cast<cGameText*>(lab->FindByPath("back/time"));
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->Text().GetText(), u"00:15");
    EXPECT_TRUE(MatchesGoldenImage(m_content.Draw(0, 0, 1024, 768), "screen_research_lab"));
}

// The guest house's upgrade, hovered: its name, what it brings, its income and guests, its
// price and time, each at the font's own shape and inside the popup's panel, clear of the back
// button above it.
TEST_F(ResearchLabContentTest, AHoverPopupShowsEveryRowInsideItsPanel)
{
    cResearchLab* lab = Build();
    record->researchPoints = 3;
    lab->Show();
    for (int frame = 0; frame < 20; ++frame)
        m_content.scene->Update(0.05f);
    auto* popup = dynamic_cast<cResearchItemPopup*>(lab->FindChild("hotel_button_0#2"));
    ASSERT_NE(popup, nullptr);
    popup->ShowNear(lab->FindByPath("back/hotel_button_0#2"));
    for (int frame = 0; frame < 20; ++frame)
        m_content.scene->Update(0.05f);
    EXPECT_TRUE(MatchesGoldenImage(m_content.Draw(128, 540, 768, 228), "screen_research_hover_popup"));
}

// The finish button's bubble, shown beside the button at the lab's right edge with a
// six-digit price: the panel and every word of it stay on the screen.
TEST_F(ResearchLabContentTest, TheFinishBubbleStaysWholeOnTheScreen)
{
    cResearchLab* lab = Build();
    record->unlockFlags["str_1"] = true;
    record->researchActive = true;
    record->currentResearch = "hotel_button_0#2";
    lab->Show();
    for (int frame = 0; frame < 20; ++frame)
        m_content.scene->Update(0.05f);
    cResearchPopup* bubble = lab->FinishPopup();
    ASSERT_NE(bubble, nullptr);
    bubble->ShowNear(lab->FindChild("buy"));
    for (int frame = 0; frame < 20; ++frame)
        m_content.scene->Update(0.05f);
    ASSERT_TRUE(bubble->IsEffectivelyVisible());
    cGameObject* price = bubble->FindByPath("research/money");
    ASSERT_NE(price, nullptr);
    price->SetPropertyByName("text", "999999");
    std::vector<cGameObject*> parts{bubble};
    for (size_t i = 0; i < parts.size(); ++i) {
        cGameObject* part = parts[i];
        parts.insert(parts.end(), part->GetChildren().begin(), part->GetChildren().end());
        const sDrawnArea drawn = DrawnArea(*part);
        if (part->IsVisible() && !drawn.IsEmpty()) {
            EXPECT_TRUE(sDrawnArea::Screen().Contains(drawn)) << part->GetName() << ": " << drawn;
        }
    }
}

} // namespace
