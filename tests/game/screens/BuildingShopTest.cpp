// The shop over a screen of seven pages whose "page_6" holds the sections and the info
// panels: which section a button's state leaves visible, which page an update or a
// closing shows and remembers, where handlers and hints go, and the cost popups' places.
#include "BuildingScreenFixture.h"

#include "framework/HintController.h"
#include "screens/BuildingShop.h"
#include "screens/BuildingShopHost.h"
#include "screens/BuildingToolCursor.h"
#include "screens/CostPopup.h"
#include "sim/Building.h"
#include "support/PlainScreenServices.h"

#include <memory>

namespace {

// Pages "page_0".."page_6" under the screen object, one shown at a time.
class cShopTestScreen final : public iBuildingScreenHost
{
public:
    explicit cShopTestScreen(cGameObject& screen) : m_screen(screen)
    {
        for (int32_t i = 0; i <= 6; ++i)
            new cGameObject("page_" + std::to_string(i), &screen);
        m_hints = new cHintController("hint_manager", &screen);
    }
    cGameObject* Page(int32_t index) override { return m_screen.FindChild("page_" + std::to_string(index)); }
    int32_t CurrentPage() const override { return current; }
    // Every page gets its visibility set, the chosen one included, so exactly one of the seven is
    // shown afterwards whatever was shown before. An index outside 0 to 6 would be stored as the
    // current page and hide them all.
    void SelectPageExclusive(int32_t index) override
    {
        current = index;
        for (int32_t i = 0; i <= 6; ++i)
            Page(i)->SetVisible(i == index);
    }
    cHintController* Hints() override { return m_hints; }
    int32_t CanBuild(const cGameObject&) const override { return 0; }
    iScreenToolCursor* ToolCursor() override { return &m_cursor; }

    int32_t current = 0;

private:
    cGameObject& m_screen;
    cHintController* m_hints = nullptr;
    cBuildingToolCursor m_cursor;
};

// Receives the button events through delegates made with its address, so an instance has to
// outlive the last event fired at its button.
struct cClickCount
{
    int clicks = 0;
    void OnClick(cGameObject*) { ++clicks; }
};

class BuildingShopTest : public cBuildingScreenFixture
{
protected:
    // The order matters: the base fixture supplies the screen, and the popup scenes, sections,
    // buttons and panels are all in place before the shop is attached.
    void SetUp() override
    {
        cBuildingScreenFixture::SetUp();
        for (const char* scene : {"buy_popup", "demolish_popup", "sell_popup", "upgrade"})
            AddScene(std::string("<resource type=\"scene_resource\" name=\"") + scene +
                     R"("><object name="hotel_button_popup"><object name="cost"/></object></resource>)");
        AddScene(R"(<resource type="scene_resource" name="sell_hint"><object name="cost"/></resource>)");
        host = std::make_unique<cShopTestScreen>(*screen);
        cGameObject* page = host->Page(6);
        // One holder per section with its buttons beneath it. The "buy" section and its only
        // button share a name, which is why a test reaches that button by the path "buy/buy".
        for (const auto& [section, buttons] :
             {std::pair{"buy", std::vector<const char*>{"buy"}},
              std::pair{"building", std::vector<const char*>{"upgrade", "sell", "remove"}},
              std::pair{"special", std::vector<const char*>{"castle", "fireworks"}}}) {
            auto* holder = new cGameObject(section, page);
            for (const char* button : buttons)
                new cGameObject(button, holder);
        }
        for (const char* panel : {"hotel_info", "rating_info", "income_info", "support_info"})
            new cGameObject(panel, page);
        // The tests start on a page other than the shop's, so a change to page 6 can be told from
        // the starting state.
        host->SelectPageExclusive(2);
        shop.Attach(*host);
    }

    cGameObject* Section(const char* name) { return host->Page(6)->FindChild(name); }
    // Names the shown sections in a fixed order, joined by commas: "buy" and "special" together
    // would give "buy,special", and none gives an empty string. It reads the sections' own flags,
    // which may be set while page 6 itself is hidden.
    std::string VisibleSections()
    {
        std::string shown;
        for (const char* name : {"buy", "building", "special"})
            if (Section(name)->IsVisible())
                shown += (shown.empty() ? "" : ",") + std::string(name);
        return shown;
    }

    // Declared before the shop so that it is destroyed after it: the shop is attached to this
    // object.
    std::unique_ptr<cShopTestScreen> host;
    cBuildingShop shop;
};

TEST_F(BuildingShopTest, TheLastButtonSetLeavesItsSectionAloneVisible)
{
    struct Case
    {
        std::vector<const char*> buttons;
        const char* sections;
    };
    const Case cases[] = {
        {{"upgrade"}, "building"},
        {{"upgrade", "buy"}, "buy"},
        {{"buy", "sell"}, "building"},
        {{"sell", "castle"}, "special"},
        // A name no section holds changes nothing.
        {{"upgrade", "nowhere"}, "building"},
        {{"nowhere"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sections);
        // Each case starts with no section shown. Otherwise the last case would still see
        // "building", left over from the case before it.
        for (const char* name : {"buy", "building", "special"})
            Section(name)->SetVisible(false);
        // The second argument is the button's visibility and the third whether it is enabled. For
        // {"upgrade", "buy"} the first call shows "building", and the second hides it again in
        // favour of "buy".
        for (const char* button : c.buttons)
            shop.SetButtonState(button, true, false);
        EXPECT_EQ(VisibleSections(), c.sections);
    }
    // Hidden yet enabled: the two flags are independent. "upgrade" keeps the disabled state that
    // the cases above gave it, so setting one button leaves its neighbour alone.
    shop.SetButtonState("remove", false, true);
    cGameObject* remove = Section("building")->FindChild("remove");
    EXPECT_FALSE(remove->IsVisible());
    EXPECT_TRUE(remove->IsEnabled());
    EXPECT_FALSE(Section("building")->FindChild("upgrade")->IsEnabled());
}

TEST_F(BuildingShopTest, UpdatesShowTheShopPageAndClosingReturnsToThePageBefore)
{
    // The page on show when the update under test runs, the page the shop was entered from
    // earlier, and what both must be afterwards.
    struct Case
    {
        int32_t page;
        int32_t remembered;
        const char* button; // the one section shown, or none
        int32_t pageAfter;
        int32_t rememberedAfter;
    };
    const Case cases[] = {
        {2, 0, "upgrade", 6, 2},
        // Refreshed while open: the page before the shop stays remembered.
        {6, 2, "buy", 6, 2},
        {6, 3, nullptr, 3, 3},
        {1, 3, nullptr, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // A first entry into the shop from this page makes the shop remember it. In the first case
        // that is 0; the second update, made from page 2, then replaces it with 2.
        host->SelectPageExclusive(c.remembered);
        shop.SetButtonState("upgrade", true, true);
        shop.UpdatePage();
        // With no section visible an update counts as a closing. From page 6 it returns to the
        // remembered page, as 6 goes to 3 in the third case; from page 1 it stays where it is.
        for (const char* name : {"buy", "building", "special"})
            Section(name)->SetVisible(false);
        host->SelectPageExclusive(c.page);
        if (c.button)
            shop.SetButtonState(c.button, true, true);
        shop.UpdatePage();
        EXPECT_EQ(host->current, c.pageAfter);
        EXPECT_EQ(shop.RememberedPage(), c.rememberedAfter);
    }
    // Clearing the selection goes back from the shop, and elsewhere does nothing.
    host->SelectPageExclusive(2);
    shop.SetButtonState("sell", true, true);
    shop.UpdatePage();
    // The "building" section is still visible here, so leaving does not depend on the sections as
    // an update does. It goes back to page 2, where the shop was entered.
    shop.LeaveShopPage();
    EXPECT_EQ(host->current, 2);
    // Page 2 is still remembered, but the shop page is not the one on show, so the call must leave
    // page 4 alone.
    host->SelectPageExclusive(4);
    shop.LeaveShopPage();
    EXPECT_EQ(host->current, 4);
}

TEST_F(BuildingShopTest, HandlersGoToTheSectionButtonAndHintsToTheButtonsBox)
{
    cClickCount buy, sell, castle, lost;
    shop.BindButton("buy", MakeDelegate(&buy, &cClickCount::OnClick));
    shop.BindButton("sell", MakeDelegate(&sell, &cClickCount::OnClick));
    shop.BindButton("castle", MakeDelegate(&castle, &cClickCount::OnClick));
    // No section holds this name, so the handler is dropped and its count must stay at 0.
    shop.BindButton("nowhere", MakeDelegate(&lost, &cClickCount::OnClick));
    // "building/upgrade" has no handler of its own. Firing it shows that the handler of "sell"
    // sits on its button and not on the whole section.
    for (const char* path : {"buy/buy", "building/sell", "special/castle", "building/upgrade"})
        host->Page(6)->FindByPath(path)->FireEvent("on_click");
    EXPECT_EQ(buy.clicks, 1);
    EXPECT_EQ(sell.clicks, 1);
    EXPECT_EQ(castle.clicks, 1);
    EXPECT_EQ(lost.clicks, 0);

    cGameObject* fireworks = Section("special")->FindChild("fireworks");
    // The button gets a box of 20 by 10 around its origin before its hint is attached.
    fireworks->Transform().SetLocalBounds({{-10, -5, 0}, {10, 5, 0}});
    auto* popup = new cPopupForm("own_hint", host->Hints());
    shop.AttachHint("fireworks", *popup);
    shop.AttachHint("nowhere", *popup);
    std::vector<std::string> hinted;
    for (const HintEntry& entry : host->Hints()->Entries())
        hinted.push_back(entry.object->GetName() + ":" + entry.source.form->GetName());
    // The first four entries come from attaching the shop and the fifth from the call above.
    // "remove" is paired with "demolish_popup", and the name without a button adds no entry.
    EXPECT_EQ(hinted, (std::vector<std::string>{"upgrade:upgrade_popup", "sell:sell_popup",
                                                "remove:demolish_popup", "buy:buy_popup", "fireworks:own_hint"}));
}

TEST_F(BuildingShopTest, TheCostPopupsShowWhereTheirScenesPutThemAndTakeTheBuildingsFigures)
{
    for (cPopupForm* popup : std::initializer_list<cPopupForm*>{shop.UpgradePopup(), shop.DemolishPopup(),
                                                                shop.BuyPopup(), shop.SellPopup()}) {
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetParent(), host->Hints());
        EXPECT_EQ(popup->anchor, 0);
        EXPECT_FALSE(popup->verticalFlip);
    }
    // One less than the cost of 100 shown next, so the font checked below is the one for a price
    // the player cannot pay.
    record.levelMoney = 99;
    shop.ShowBuyCost(100);
    shop.ShowSellPrice(70);
    EXPECT_EQ(shop.BuyPopup()->Text("cost")->GetPropertyByName("font_id"), "31");
    EXPECT_EQ(shop.BuyPopup()->Text("cost")->GetPropertyByName("text"), "100");
    EXPECT_EQ(shop.SellPopup()->Text("cost")->GetPropertyByName("text"), "70");
}

TEST_F(BuildingShopTest, OpenHidesThePanelsAndOnlyTheOpenedBuildingSetsButtons)
{
    // Declared before the scoped installation, so the services are uninstalled before they are
    // destroyed.
    cPlainScreenServices services(*Root());
    const cScopedScreenServices installed(&services);
    cBuilding* first = cBuildingCatalogue::Instance()->CreateBuilding("hotel_button_1", Root());
    cBuilding* second = cBuildingCatalogue::Instance()->CreateBuilding("raiting_button_0", Root());
    // Shown first so that opening a building has a panel to hide.
    shop.ShowInfoPanel("rating");
    EXPECT_TRUE(shop.InfoPanel("rating")->IsVisible());
    shop.Open(*first);
    for (const char* family : {"hotel", "rating", "income", "support"})
        EXPECT_FALSE(shop.InfoPanel(family)->IsVisible()) << family;
    shop.SetButtonState("castle", true, true);
    // Only the building that was opened may clear the sections. By the second call they are hidden
    // already, so it is the returned value that tells the two buildings apart.
    EXPECT_TRUE(shop.HideSections(*first));
    EXPECT_FALSE(shop.HideSections(*second));
    EXPECT_EQ(VisibleSections(), "");
    EXPECT_FALSE(Section("special")->FindChild("castle")->IsVisible());
}

} // namespace
