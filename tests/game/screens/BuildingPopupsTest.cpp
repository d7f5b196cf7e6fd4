// The cost popups and the build-button popups over scenes of their own: the warning
// font and signs at a stock equal to the need and one short, the texts they are built
// with, and the one panel per kind that the popup showing it last hides.
#include "BuildingScreenFixture.h"

#include "screens/ButtonPopup.h"
#include "screens/CostPopup.h"

#include <functional>

namespace {

// Registers one small scene per popup kind, holding just the children that the popups write to or
// the tests look up. Popups are made after SetUp, since they are built from these scenes by name.
class BuildingPopupsTest : public cBuildingScreenFixture
{
protected:
    void SetUp() override
    {
        cBuildingScreenFixture::SetUp();
        for (const char* scene : {"buy_popup", "demolish_popup", "sell_popup"})
            AddScene(std::string("<resource type=\"scene_resource\" name=\"") + scene +
                     R"("><object name="hotel_button_popup"><object name="cost"/></object></resource>)");
        // Only the upgrade and button scenes have the "no_material" and "no_worker" signs; the buy
        // and repair cases below therefore pass a null sign.
        AddScene(R"(<resource type="scene_resource" name="upgrade"><object name="hotel_button_popup">
            <object name="m"/><object name="w"/><object name="no_material"/><object name="no_worker"/>
            </object></resource>)");
        AddScene(R"(<resource type="scene_resource" name="repair_popup"><object name="hotel_button_popup">
            <object name="w"/><object name="m"/></object></resource>)");
        AddScene(R"(<resource type="scene_resource" name="button_popup"><object name="back">
            <object name="name"/><object name="m"/><object name="w"/><object name="no_worker"/>
            <object name="no_material"/></object></resource>)");
        // Serves as the parent of most popups, while the target is the object handed to ShowNear.
        hints = new cGameObject("hint_manager", screen);
        target = new cGameObject("hotel_button_0", screen);
    }
    // Makes an info panel under the screen, outside any popup, so that several popups of a kind
    // can be given the same one.
    cGameObject* Panel(const char* name, std::initializer_list<const char*> children)
    {
        auto* panel = new cGameObject(name, screen);
        for (const char* child : children)
            new cGameObject(child, panel);
        return panel;
    }
    static std::string Prop(cGameObject* object, const char* property) { return object->GetPropertyByName(property); }

    cGameObject* hints = nullptr;
    cGameObject* target = nullptr;
};

TEST_F(BuildingPopupsTest, ANeedEqualToTheStockShowsInTheNormalFontAndOneMoreInTheWarningFont)
{
    auto* buy = new cBuyPopup("buy", hints);
    auto* repair = new cRepairPopup("repair", hints);
    auto* upgrade = new cUpgradePopup("upgrade", hints);
    auto* button = new cButtonPopup("hotel_button_0", hints);
    // One need checked against one stock. The stock is a pointer to a member, so the same loop can
    // write money, materials or workers in the record, and set makes the popup take the need
    // again. A null sign means that the popup has none to check.
    struct Case
    {
        const char* what;
        int32_t need;
        int32_t cPlayerProgress::*stock;
        std::function<void(int32_t)> set;
        cGameObject* text;
        cGameObject* sign;
    };
    // The first four popups are told their need through a setter. The build button is not: its
    // setters ignore the value and show the popup again, which makes it compare the type's own
    // needs with the stock.
    const Case cases[] = {
        {"buy", 40, &cPlayerProgress::levelMoney, [&](int32_t v) { buy->SetCost(v); }, buy->Text("cost"), nullptr},
        {"repair", 40, &cPlayerProgress::levelMaterials, [&](int32_t v) { repair->SetRepairCost(v); }, repair->Text("m"),
         nullptr},
        {"upgrade m", 40, &cPlayerProgress::levelMaterials, [&](int32_t v) { upgrade->SetMaterialCost(v); },
         upgrade->Text("m"), upgrade->Text("no_material")},
        {"upgrade w", 40, &cPlayerProgress::levelWorkers, [&](int32_t v) { upgrade->SetWorkerCost(v); },
         upgrade->Text("w"), upgrade->Text("no_worker")},
        // The build button's needs are the type's: 5 materials and 2 workers.
        {"button m", 5, &cPlayerProgress::levelMaterials, [&](int32_t) { button->ShowNear(target); },
         button->FindByPath("back/m"), button->FindByPath("back/no_material")},
        {"button w", 2, &cPlayerProgress::levelWorkers, [&](int32_t) { button->ShowNear(target); },
         button->FindByPath("back/w"), button->FindByPath("back/no_worker")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A child missing from the scene would give null here, and Prop would dereference it.
        ASSERT_NE(c.text, nullptr);
        // For a need of 40, a stock of 40 gives font 29 and a stock of 39 gives font 31: the
        // warning starts only when the stock is below the need.
        for (const auto& [stock, font] : {std::pair{c.need, "29"}, std::pair{c.need - 1, "31"}}) {
            // The stock has to be written before the need is set, because the font is chosen at
            // that moment from the record.
            record.*c.stock = stock;
            c.set(c.need);
            EXPECT_EQ(Prop(c.text, "font_id"), font) << stock;
            // The text shows the need itself in both passes, not the stock or the shortage.
            EXPECT_EQ(Prop(c.text, "text"), IntToText(c.need));
            if (c.sign) {
                // The font is a plain char pointer here, so one side is made a std::string to
                // compare the characters and not the addresses.
                EXPECT_EQ(c.sign->IsVisible(), font == std::string("31")) << stock;
            }
        }
    }
    // A plain number keeps whatever font the text has.
    repair->SetText(9);
    EXPECT_EQ(Prop(repair->Text("w"), "text"), "9");
    EXPECT_EQ(Prop(repair->Text("w"), "font_id"), "");
    // Even a cost of 0 is more than a stock of -1, so the warning font appears; a zero cost gets
    // no exception.
    record.levelMoney = -1;
    buy->SetCost(0);
    EXPECT_EQ(Prop(buy->Text("cost"), "font_id"), "31");
}

TEST_F(BuildingPopupsTest, PopupsSitAtTheirDepthAndTakeTheirTypesFigures)
{
    auto* sell = new cSellPopup("sell", hints);
    auto* repair = new cRepairPopup("repair", screen);
    auto* button = new cButtonPopup("hotel_button_0", hints);
    // Local matrices are read, so the depths hold whatever the parent's own place is: the repair
    // popup hangs under the screen and the other two under the hints object.
    EXPECT_EQ(sell->Transform().GetLocalMatrix().GetTranslation(), cVector3(0, 0, -1250));
    EXPECT_EQ(repair->Transform().GetLocalMatrix().GetTranslation(), cVector3(0, 0, -1200));
    EXPECT_EQ(button->Transform().GetLocalMatrix().GetTranslation(), cVector3(0, 0, -1000));
    EXPECT_EQ(button->anchor, 1);
    EXPECT_EQ(button->offset, cVector3(0, 56, 0));
    // The name is given as a text id, which is the type's name, while the figures are written as
    // plain text from the catalogue: 5 materials and 2 workers.
    EXPECT_EQ(Prop(button->FindByPath("back/name"), "text_id"), "hotel_button_0");
    EXPECT_EQ(Prop(button->FindByPath("back/m"), "text"), "5");
    EXPECT_EQ(Prop(button->FindByPath("back/w"), "text"), "2");

    // A type the catalogue lacks keeps the scene's texts and needs nothing.
    auto* unknown = new cButtonPopup("not_a_type", hints);
    EXPECT_EQ(unknown->MaterialsNeeded(), 0);
    EXPECT_EQ(Prop(unknown->FindByPath("back/m"), "text"), "");
}

TEST_F(BuildingPopupsTest, EachKindFillsItsPanelWithTheTypesFigures)
{
    // These panels are shared between the popups of a kind, and the child names are the ones that
    // kind fills in.
    cGameObject* build = Panel("build_info", {"name", "income", "tourist"});
    cGameObject* rating = Panel("rating_info", {"name", "bag"});
    cGameObject* income = Panel("income_info", {"name", "income"});
    cGameObject* support = Panel("support_info", {"name01", "desc"});
    // A popup, the panel it was built over, and the child texts expected once it is shown.
    struct Case
    {
        cButtonPopup* popup;
        cGameObject* panel;
        std::vector<std::pair<const char*, const char*>> texts;
    };
    // Expected figures come from the catalogue XML. For "hotel_button_0" the income is 30 times 4,
    // which is 120, and the tourists are its max_people of 4. "raiting_button_0" shows its 3
    // people, "raiting_button_1" has no such value and shows 1, and "income_button_0" shows its
    // plain income of 12.
    const Case cases[] = {
        {new cHotelButtonPopup("hotel_button_0", build, hints), build, {{"income", "120"}, {"tourist", "4"}}},
        // Without "income_0" and "max_people": nothing to earn, no places.
        {new cHotelButtonPopup("hotel_button_1", build, hints), build, {{"income", "0"}, {"tourist", "0"}}},
        {new cRatingButtonPopup("raiting_button_0", rating, hints), rating, {{"bag", "3"}}},
        {new cRatingButtonPopup("raiting_button_1", rating, hints), rating, {{"bag", "1"}}},
        {new cIncomeButtonPopup("income_button_0", income, hints), income, {{"income", "12"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup->GetName());
        // The panel must be hidden at the start of each pass, or its being visible after ShowNear
        // would prove nothing about this popup.
        EXPECT_FALSE(c.panel->IsVisible());
        c.popup->ShowNear(target);
        EXPECT_TRUE(c.panel->IsVisible());
        EXPECT_EQ(Prop(c.panel->FindChild(c.panel == support ? "name01" : "name"), "text_id"), c.popup->GetName());
        for (const auto& [child, text] : c.texts)
            EXPECT_EQ(Prop(c.panel->FindChild(child), "text"), text) << child;
        c.popup->Hide();
        EXPECT_FALSE(c.panel->IsVisible());
    }
    // The support kind differs from the others: its title is in "name01", and its description is a
    // text id made of the type's name plus "_desc".
    auto* help = new cSupportButtonPopup("help_button_1", support, hints);
    help->ShowNear(target);
    EXPECT_EQ(Prop(support->FindChild("name01"), "text_id"), "help_button_1");
    EXPECT_EQ(Prop(support->FindChild("desc"), "text_id"), "help_button_1_desc");
}

TEST_F(BuildingPopupsTest, ThePanelStaysWithThePopupThatShowedItLast)
{
    cGameObject* build = Panel("build_info", {"name", "income", "tourist"});
    auto* first = new cHotelButtonPopup("hotel_button_0", build, hints);
    auto* second = new cHotelButtonPopup("hotel_button_1", build, hints);
    first->ShowNear(target);
    // Takes the panel over without the first popup being hidden in between.
    second->ShowNear(target);
    // This late Hide must do nothing to the panel, because Shown() already names the second popup.
    // Hiding it here would blank the panel under the popup now using it.
    first->Hide();
    EXPECT_TRUE(build->IsVisible());
    EXPECT_EQ(cHotelButtonPopup::Shown(), second);
    EXPECT_EQ(Prop(build->FindChild("name"), "text_id"), "hotel_button_1");
    // The 0 is the second type's figure, as it has no max_people; the first type's 4 has been
    // overwritten.
    EXPECT_EQ(Prop(build->FindChild("tourist"), "text"), "0");
    second->Hide();
    EXPECT_FALSE(build->IsVisible());
    EXPECT_EQ(cHotelButtonPopup::Shown(), nullptr);

    // A popup that goes while it holds the panel leaves no record of itself.
    first->ShowNear(target);
    // Shown() is static and outlives the popup, so the destructor has to clear it; otherwise it
    // would go on naming a deleted object.
    delete first;
    EXPECT_EQ(cHotelButtonPopup::Shown(), nullptr);
}

} // namespace
