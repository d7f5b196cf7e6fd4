// The research lab driven by clicks: instant and timed researches, finishing at once,
// what the points do not cover, and a route bought from the map while a research runs.
#include "ResearchLabFixture.h"

#include "framework/HintController.h"
#include "screens/ResearchClock.h"
#include "screens/ResearchLab.h"
#include "screens/ResearchPopup.h"
#include "sim/QuestManager.h"
#include "sim/ScreenServices.h"
#include "sim/UnlockFlags.h"
#include "support/PlainScreenServices.h"

#include <string>

namespace {

// Drives the lab through real mouse rays and presses. Tests set the record, call Open, click by
// path and then read the record and the objects' visibility and texts.
class ResearchLabTest : public cResearchLabFixture
{
protected:
    // The lab shown under the root, its items clickable.
    cResearchLab* Open()
    {
        // Not held by a smart pointer: the lab belongs to the tree under the root, and tests only
        // borrow the pointer.
        auto* lab = new cResearchLab(cResearchLab::kScene, Root());
        Update(0.0f);
        EXPECT_EQ(lab->GetParent(), Root());
        // The box reaches 10 to each side and the items stand 100 apart, so a click at one item's
        // centre hits no other. The lab's text objects stay at x = 0, also clear of them.
        for (cGameObject* item : lab->FindChild("back")->GetChildren())
            item->Transform().CollisionShape().SetCustom(&m_box);
        // The finish button is a child of the lab itself, not of "back", so the loop above misses
        // it.
        lab->FindChild("buy")->Transform().CollisionShape().SetCustom(&m_box);
        lab->Show();
        Update(0.1f);
        // Click reads world matrices, so these must be current before the first click.
        Root()->UpdateTransforms(false, false);
        return lab;
    }
    void Click(cResearchLab* lab, const std::string& path)
    {
        // Aims at the object's present world position. The ray starts at z = -1000 and runs 2000
        // along z, so it passes the lab's depth of -700.
        const cVector3 at = lab->FindByPath(path)->Transform().GetWorldMatrix().GetTranslation();
        Manager()->SetMouseRay({at.x, at.y, -1000.0f}, {0.0f, 0.0f, 2000.0f});
        Press();
        Release();
    }
    static bool Shown(cResearchLab* lab, const std::string& path) { return lab->FindByPath(path)->IsVisible(); }
    static std::string Text(cResearchLab* lab, const std::string& path)
    {
        return lab->FindByPath(path)->GetPropertyByName("text");
    }
    // "enabled", "avail", "no_stars", "done", "cost" in that order, as 1 and 0.
    static std::string Looks(cResearchLab* lab, const std::string& item)
    {
        cGameObject* object = lab->FindByPath("back/" + item);
        // An item that can be bought reads "11001", one too dear "00101" and a finished one
        // "00010". The item must have all four children, so this cannot be used on "plain", which
        // lacks the two signs.
        std::string looks = object->IsEnabled() ? "1" : "0";
        for (const char* child : {"avail", "no_stars", "done", "cost"})
            looks += object->FindChild(child)->IsVisible() ? "1" : "0";
        return looks;
    }

private:
    cBoxShape m_box{{{-10, -10, -10}, {10, 10, 10}}};
};

TEST_F(ResearchLabTest, AnInstantResearchIsPaidAndUnlockedAtOnce)
{
    // Covers "quick" at 50 and leaves 10, too little for anything else checked here.
    record->researchPoints = 60;
    cResearchLab* lab = Open();
    EXPECT_EQ(Text(lab, "back/rp"), "60");
    EXPECT_EQ(lab->Transform().GetLocalMatrix().GetTranslation().z, -700.0f);
    EXPECT_EQ(Looks(lab, "quick"), "11001");
    EXPECT_EQ(Text(lab, "back/quick/cost"), "50");
    // Behind its locked prerequisite "after" is not shown.
    EXPECT_FALSE(Shown(lab, "back/after"));

    // With no time in the catalogue, the research is paid and unlocked within the click and never
    // becomes the running one.
    Click(lab, "back/quick");
    EXPECT_EQ(record->researchPoints, 10);
    EXPECT_TRUE(IsUnlocked("quick"));
    EXPECT_FALSE(record->researchActive);
    EXPECT_EQ(Looks(lab, "quick"), "00010");
    EXPECT_EQ(Text(lab, "back/rp"), "10");
    // Too dear now: disabled behind its sign.
    EXPECT_EQ(Looks(lab, "slow"), "00101");
    // Another click on the done item pays nothing.
    lab->StartResearch(lab->FindByPath("back/quick"));
    // The direct call goes round the disabled button, so it is StartResearch itself that must
    // refuse a finished research.
    EXPECT_EQ(record->researchPoints, 10);
}

TEST_F(ResearchLabTest, ATimedResearchRunsOnTheClockWithItsPanelAndOnlyInstantOnesMeanwhile)
{
    // 150 less the 100 for "slow" leaves 50, exactly the price of "quick": having just the price
    // is enough.
    record->researchPoints = 150;
    cResearchLab* lab = Open();
    EXPECT_FALSE(Shown(lab, "buy"));
    Click(lab, "back/slow");
    EXPECT_EQ(record->researchPoints, 50);
    EXPECT_TRUE(record->researchActive);
    EXPECT_EQ(record->currentResearch, "slow");
    EXPECT_FALSE(IsUnlocked("slow"));
    // Affordable, but timed: only the instant "quick" can be bought meanwhile.
    EXPECT_EQ(Looks(lab, "other"), "00001");
    EXPECT_EQ(Looks(lab, "quick"), "11001");
    // "other" costs 20 of the 50 points left, so it is refused for the running research and not
    // for its price.
    Click(lab, "back/other");
    EXPECT_EQ(record->currentResearch, "slow");
    EXPECT_EQ(record->researchPoints, 50);

    // The panel follows the record on the lab's update, so even a step of no time is needed before
    // looking at it.
    Update(0.0f);
    EXPECT_TRUE(Shown(lab, "back/left"));
    EXPECT_TRUE(Shown(lab, "back/research_progress"));
    EXPECT_TRUE(Shown(lab, "buy"));
    EXPECT_TRUE(Shown(lab, "pictures/slow"));
    EXPECT_FALSE(Shown(lab, "pictures/other"));
    EXPECT_EQ(lab->FindByPath("back/name")->GetPropertyByName("text_id"), "slow");
    // The clock counts down from the full 307 s: 5 * 60 + 7.
    EXPECT_EQ(Text(lab, "back/time"), "05:07");
    EXPECT_EQ(lab->FinishPopup()->ResearchKey(), "slow");

    const auto& researches = m_catalogue->Researches();
    // False while the research is still running: 307 - 100 leaves 207 s, shown as 03:27.
    EXPECT_FALSE(AdvanceResearch(*record, researches, 100.0f));
    Update(0.0f);
    EXPECT_EQ(Text(lab, "back/time"), "03:27");
    // 100 + 207 is exactly 307, and reaching the full time finishes the research; nothing beyond
    // it is needed.
    EXPECT_TRUE(AdvanceResearch(*record, researches, 207.0f));
    Update(0.0f);
    EXPECT_TRUE(IsUnlocked("slow"));
    EXPECT_FALSE(Shown(lab, "back/left"));
    EXPECT_FALSE(Shown(lab, "buy"));
    EXPECT_FALSE(Shown(lab, "pictures/slow"));
    EXPECT_EQ(Text(lab, "back/time"), "");
    // Its prerequisite done, "after" shows; timed "other" can start again.
    EXPECT_TRUE(Shown(lab, "back/after"));
    EXPECT_EQ(Looks(lab, "other"), "11001");
}

TEST_F(ResearchLabTest, FinishingAtOnceNeedsTheFastPriceInPoints)
{
    // Starting "slow" takes all 100 points, so none are left for the 30 that finishing at once
    // costs.
    record->researchPoints = 100;
    cResearchLab* lab = Open();
    Click(lab, "back/slow");
    Update(0.0f);
    ASSERT_TRUE(Shown(lab, "buy"));
    EXPECT_FALSE(lab->FindChild("buy")->IsEnabled());
    Click(lab, "buy");
    // Tried both ways, by a click on the disabled button and by calling the handler directly;
    // neither may finish the research or take points.
    lab->FinishNow(nullptr);
    EXPECT_TRUE(record->researchActive);
    EXPECT_EQ(record->researchPoints, 0);

    // Exactly the fast price, which must be enough. The update lets the lab notice the new points
    // and enable the button.
    record->researchPoints = 30;
    Update(0.0f);
    EXPECT_TRUE(lab->FindChild("buy")->IsEnabled());
    Click(lab, "buy");
    EXPECT_EQ(record->researchPoints, 0);
    EXPECT_FALSE(record->researchActive);
    EXPECT_TRUE(IsUnlocked("slow"));
    Update(0.0f);
    EXPECT_FALSE(Shown(lab, "buy"));
    EXPECT_FALSE(Shown(lab, "back/research_progress"));
    EXPECT_EQ(Looks(lab, "slow"), "00010");
}

TEST_F(ResearchLabTest, WhatThePointsDoNotCoverIsDisabledAndNeverPaid)
{
    // Below every price in the list, the cheapest being 20 for "other".
    record->researchPoints = 10;
    cResearchLab* lab = Open();
    for (const char* item : {"quick", "slow", "other", "hotel_button_2#3"})
        EXPECT_EQ(Looks(lab, item), "00101") << item;
    Click(lab, "back/slow");
    // Reached past the disabled state, the lab still refuses to pay.
    for (const char* item : {"quick", "slow", "other"})
        lab->StartResearch(lab->FindByPath(std::string("back/") + item));
    EXPECT_EQ(record->researchPoints, 10);
    EXPECT_FALSE(record->researchActive);
    for (const char* item : {"quick", "slow", "other"})
        EXPECT_FALSE(IsUnlocked(item)) << item;
    // An item without a hint has no signs and no popup, and is left as its scene made it.
    cGameObject* plain = lab->FindByPath("back/plain");
    EXPECT_EQ(plain->FindChild("no_stars"), nullptr);
    EXPECT_EQ(plain->FindChild("avail"), nullptr);
    // LabItemXml writes no such child, so it was added later, and an item without a hint gets it
    // as well.
    EXPECT_NE(plain->FindChild("effect"), nullptr);
    int watched = 0;
    // Counts the hint entries that point at the item; none means hovering it brings up no popup.
    for (const HintEntry& entry : lab->Hints()->Entries())
        watched += entry.object == plain ? 1 : 0;
    EXPECT_EQ(watched, 0);
}

TEST_F(ResearchLabTest, ARouteIsPaidInWealthAndUnlockedAtOnceLeavingTheRunningResearch)
{
    record->researchPoints = 100;
    // The route is paid from wealth by its money_fast of 400, leaving 100, while "slow" takes all
    // the research points; the two purses stay apart.
    record->wealth = 500;
    cResearchLab* lab = Open();
    cGameObject map("map", nullptr);
    cGameObject route("route_1", nullptr);
    struct cRefresh
    {
        int count = 0;
        void On(cGameObject*) { ++count; }
    } refresh;
    // The delegate holds the address of refresh, and its count tells how often the map was asked
    // to show its routes anew.
    lab->ConnectMap(map, MakeDelegate(&refresh, &cRefresh::On));
    Click(lab, "back/slow");
    ASSERT_TRUE(record->researchActive);

    // The event carries the route object, whose name is the catalogue key. With no points left,
    // the purchase can only have come from wealth.
    map.FireEvent("on_buy_route", &route);
    EXPECT_EQ(record->wealth, 100);
    EXPECT_EQ(record->researchPoints, 0);
    EXPECT_TRUE(IsUnlocked("route_1"));
    EXPECT_EQ(refresh.count, 1);
    EXPECT_TRUE(record->researchActive);
    EXPECT_EQ(record->currentResearch, "slow");
    // Owned now: a second purchase changes nothing.
    map.FireEvent("on_buy_route", &route);
    EXPECT_EQ(record->wealth, 100);
    EXPECT_EQ(refresh.count, 1);

    // Not covered by the wealth: nothing is paid or unlocked.
    record->unlockFlags["route_1"] = false;
    map.FireEvent("on_buy_route", &route);
    EXPECT_EQ(record->wealth, 100);
    EXPECT_FALSE(IsUnlocked("route_1"));
    EXPECT_EQ(refresh.count, 1);
}

TEST_F(ResearchLabTest, WhileTheQuestsHoldTheInputTheItemsTakeNoClicks)
{
    record->researchPoints = 60;
    cResearchLab* lab = Open();
    cQuestManager* quests = cQuestManager::Instance();
    cPlainScreenServices services(*Root());
    // Installed for this scope only. Declared after the services, it is removed before they are
    // destroyed.
    const cScopedScreenServices installed(&services);
    // The blocked click comes first: the points stay at 60, and the very same click then buys
    // "quick" and leaves 10, so the open dialog was the only obstacle.
    for (bool dialog : {true, false}) {
        services.SetStoryDialogOpen(dialog);
        Click(lab, "back/quick");
        EXPECT_EQ(record->researchPoints, dialog ? 60 : 10) << dialog;
    }
    // The base fixture does not destroy the quest manager, so the test that asked for it does, or
    // it would live on into the next one.
    DestroySingleton(quests);
}

} // namespace
