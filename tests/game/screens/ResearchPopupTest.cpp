// The lab's hover popups: the finish button's price against the research points, and the
// item popups' figures, times and progress marks.
#include "ResearchLabFixture.h"

#include "screens/ResearchItemPopup.h"
#include "screens/ResearchLab.h"
#include "screens/ResearchPopup.h"

#include <string>

namespace {

// Builds a real lab from its scene, shows one of its popups near a button and reads back the
// texts, fonts and visibility of the popup's children. The fixture's player record is the input:
// research points, unlock flags and the running research are written to it before a popup is
// shown, and the expectations follow from them. The item popups are also made directly from a
// scene record, to check their figures without a lab around them.
class ResearchPopupTest : public cResearchLabFixture
{
protected:
    // The lab's popup of the item, shown for the item.
    cResearchItemPopup* ShowItemPopup(cResearchLab& lab, const std::string& item)
    {
        cGameObject* target = lab.FindByPath("back/" + item);
        auto* popup = dynamic_cast<cResearchItemPopup*>(lab.FindChild(item));
        EXPECT_NE(popup, nullptr) << item;
        // ASSERT_NE cannot stand in a function that returns a value, so a missing popup is only
        // noted and goes back as null; the caller has to check it before use.
        if (popup)
            popup->ShowNear(target);
        return popup;
    }
    static std::string Marks(cGameObject* popup)
    {
        // One digit for each child in the order of the list, so "0010" means that only
        // "research_process" shows.
        std::string marks;
        for (const char* child : {"time", "text_time", "research_process", "another_research"})
            marks += popup->FindChild(child)->IsVisible() ? "1" : "0";
        return marks;
    }
};

TEST_F(ResearchPopupTest, TheItemPopupsReadTheFiguresOfTheTypeAndLevelTheyUnlock)
{
    cResearchLab lab(cResearchLab::kScene, nullptr);
    cResearchItemPopup* hotel = ShowItemPopup(lab, "hotel_button_2#3");
    ASSERT_NE(hotel, nullptr);
    // The helper returns the base type; the cast shows that the lab made the hotel kind for this
    // item.
    EXPECT_NE(dynamic_cast<cHotelResearchPopup*>(hotel), nullptr);
    EXPECT_TRUE(hotel->IsVisible());
    EXPECT_EQ(hotel->anchor, cPopupForm::ANCHOR_NONE);
    // "income_3" of "hotel_button_2" for every one of its "max_people".
    EXPECT_EQ(hotel->FindChild("income")->GetPropertyByName("text"), "42");
    // Together with the income of 42 this gives 7 for each of the 6 tourists.
    EXPECT_EQ(hotel->FindChild("tourists")->GetPropertyByName("text"), "6");
    EXPECT_EQ(hotel->FindChild("name")->GetPropertyByName("text_id"), "hotel_button_2#3");
    EXPECT_EQ(hotel->FindChild("desc")->GetPropertyByName("text_id"), "research\\hotel_button_2#3");
    EXPECT_EQ(hotel->FindChild("cost")->GetPropertyByName("text"), "40");
    EXPECT_EQ(hotel->FindChild("time")->GetPropertyByName("text"), "01:30");
    hotel->Hide();
    EXPECT_FALSE(hotel->IsVisible());

    // Popups made straight from a record: the type is cut at "#", a missing config gives defaults.
    const cSceneRecord record = [] {
        // The handle lives only inside the lambda, and the record leaves it by value. In this test
        // the local name hides the fixture's player record.
        cSceneResourceHandle scene;
        EXPECT_TRUE(scene.SetByName(cResearchLab::kScene));
        return scene->FindRecord("research_lab/raiting_info");
    }();
    EXPECT_EQ(cIncomeResearchPopup("income_button_1#2", record, Root()).Income(), 45);
    EXPECT_EQ(cIncomeResearchPopup("nothing#2", record, Root()).Income(), 0);
    // The level changes the figure: 9 people for the bare type, 1 for its level 1.
    EXPECT_EQ(cRatingResearchPopup("raiting_button_1", record, Root()).People(), 9);
    EXPECT_EQ(cRatingResearchPopup("raiting_button_1#1", record, Root()).People(), 1);
    cHotelResearchPopup plainHotel("hotel_button_2", record, Root());
    EXPECT_EQ(plainHotel.IncomeText(), "12");
    // Without a record of its research: time and price 0.
    EXPECT_EQ(plainHotel.Price(), 0);
    EXPECT_EQ(plainHotel.TimeValue(), 0.0f);
}

TEST_F(ResearchPopupTest, TheItemPopupsMarkTheRunningResearchAndAnotherOne)
{
    cResearchLab lab(cResearchLab::kScene, nullptr);
    const struct
    {
        bool running;
        const char* item;
        const char* marks; // time, text_time, research_process, another_research
    } cases[] = {
        {false, "slow", "1100"},
        {false, "quick", "0000"},
        {true, "slow", "0010"},
        {true, "other", "0001"},
        // An instant research is never "another".
        {true, "quick", "0000"},
    };
    for (const auto& c : cases) {
        record->researchActive = c.running;
        // Set in every row, so the first one shows that a key without an active research marks
        // nothing: "slow" still gives "1100".
        record->currentResearch = "slow";
        cResearchItemPopup* popup = ShowItemPopup(lab, c.item);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Marks(popup), c.marks) << c.item << " " << c.running;
    }
}

TEST_F(ResearchPopupTest, TheFinishPopupShowsThePriceAgainstTheResearchPoints)
{
    cResearchLab lab(cResearchLab::kScene, nullptr);
    cResearchPopup* popup = lab.FinishPopup();
    ASSERT_NE(popup, nullptr);
    cGameObject* target = lab.FindChild("buy");
    cGameObject* money = popup->FindByPath("research/money");
    cGameObject* sign = popup->FindByPath("research/no_money");
    const struct
    {
        const char* key;
        int32_t points;
        bool unlockSlow;
        bool shown;
        // "29" when the points cover the price and "31" when they fall short; 40 points for a
        // price of 40 are enough.
        const char* font;
    } cases[] = {
        // With a time text the price is the start price, 40.
        {"hotel_button_2#3", 40, false, true, "29"},
        {"hotel_button_2#3", 39, false, true, "31"},
        // "after" waits for "slow"; a done research and an unknown one show nothing.
        {"after", 100, false, false, ""},
        {"after", 0, true, true, "31"},
        {"quick", 100, true, false, ""},
        {"unknown", 100, false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.points));
        // Back to hidden before each row, or the appearing state left by the row before would pass
        // for a popup shown now.
        popup->SelectState(cGameForm::STATE_HIDDEN);
        popup->SetVisible(false);
        record->researchPoints = c.points;
        record->unlockFlags["slow"] = c.unlockSlow;
        // The key is a plain char pointer; the std::string makes this compare the text and not the
        // addresses.
        record->unlockFlags["quick"] = c.key == std::string("quick");
        popup->SetResearchKey(c.key);
        popup->ShowNear(target);
        EXPECT_EQ(popup->GetState() == cGameForm::STATE_APPEARING, c.shown);
        if (!c.shown)
            continue;
        EXPECT_EQ(money->GetPropertyByName("font_id"), c.font);
        EXPECT_EQ(sign->IsVisible(), std::string(c.font) == "31");
    }
    // The last row that showed the popup was "after" with 0 points; the two rows behind it kept it
    // hidden.
    EXPECT_EQ(money->GetPropertyByName("text"), "5");
    EXPECT_EQ(popup->FindByPath("research/time")->GetPropertyByName("text"), "00:00");
}

} // namespace
