// The game's screens keep their words readable with the longest values a player meets: a
// label stays inside the button, ring or panel it sits on, and nothing is drawn past the
// edge of the screen. The screens are laid out in design pixels (1024 x 768), which the
// camera scales to every resolution the game offers, 800 x 600 included.
#include "ContentScene.h"
#include "DrawnArea.h"

#include "framework/GameButton.h"
#include "screens/BuildingPage.h"
#include "screens/ButtonPopup.h"
#include "sim/BuildingCatalogue.h"
#include "xml/XmlDocument.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

// Named: the test files are compiled together, and helpers of the same name would clash.
namespace screen_layout {

// The longest values the code writes into these texts (by the text's name, or its parent's
// and its own where one name means more than one figure); a player's name is as long as the
// name box takes, in its widest letter. A building's panel shows the widest name of its family
// and the longest description; a built hotel earns at most 48 a guest from 10 guests with a
// beach and a garden beside it (648), and shows what it earns now over that.
struct sLongValue
{
    const char* text;
    const char* value;
};
const sLongValue kLongValues[] = {
    {"build_info/name", "Guest house"},
    {"hotel_info/name", "Guest house"},
    {"rating_info/name", "Flower garden"},
    {"income_info/name", "Souvenir shop"},
    {"support_info/name", "Information booth"},
    {"support_info/desc", "Watches the water in front of it: nobody drowns there."},
    {"hotel_info/cur_income", "999/999"},
    {"hotel_info/upg_income", "999"},
    {"hotel_info/tourists", "9/10"},
    {"income_info/income", "0/999"},
    {"cur_tourists", "99"},
    {"worker", "10/10"},
    {"material", "99"},
    {"tourist", "99"},
    {"bag", "99"},
    {"money", "999999"},
    {"income", "+99999"},
    {"cost", "999999"},
    {"price", "999999"},
    {"text_profile_welcome", "Welcome, WWWWWWWWWWWWWWWW!"},
    {"name", "WWWWWWWWWWWWWWWW"},
};

// A screen, and whether its scene is placed as it is (a popup's scene is placed by the code,
// beside what it describes, and kept on the screen there).
struct sScreen
{
    const char* scene;
    bool placedAsIs;
};
const sScreen kScreens[] = {
    {"mainmenu", true},          {"mainmenu_800x600", true}, {"interface", true},        {"global_panel", true},
    {"research_lab", true},      {"map", true},              {"ispy_beach", true},       {"cards_shells", true},
    {"window_goals", true},      {"level_done", true},       {"in_game_options", true},  {"options", true},
    {"research_buy_bubble", false}, {"goals_location2", false}, {"goals_location3", false}, {"goals_location4", false},
    {"goals_location5", false},  {"goals_location6", false}, {"buy_popup", false},       {"sell_popup", false},
    {"demolish_popup", false},   {"upgrade", false},
};

// Bars whose neighbours (the other children of the bar's parent, and theirs) are drawn on
// the bar: they stay off its wooden rim, a sixteenth of the panel picture on every side.
struct sBar
{
    const char* scene;
    const char* path;
};
const sBar kBars[] = {
    {"ispy_beach", "back/interface/bar"},
};
constexpr float kRimFraction = 1.0f / 16.0f;
// A button's picture has a darker rim, five of its 128 columns on either side: a label
// reaching into it runs over the button's edge.
constexpr float kButtonRimFraction = 5.0f / 128.0f;

// Panels whose descendants are drawn on the panel: they stay off its wooden rim, as a bar's
// neighbours do (the level's construction page holds the building's option buttons).
const sBar kPanels[] = {
    {"interface", "page_6"},
};
// A build button's tip is drawn on a plain panel with a dark border of 2 of its 164 x 92 units.
constexpr float kTipBorderX = 2.0f / 164.0f, kTipBorderY = 2.0f / 92.0f;

// The part of the picture inside its rim, the given fractions of its width and height on
// every side.
sDrawnArea InsideRim(const sDrawnArea& outer, float fractionX, float fractionY)
{
    const float rimX = (outer.right - outer.left) * fractionX, rimY = (outer.top - outer.bottom) * fractionY;
    return {outer.left + rimX, outer.bottom + rimY, outer.right - rimX, outer.top - rimY};
}

// The nearest ancestor drawn with a model: the button, ring or panel under the text.
const cGameObject* BoxUnder(const cGameObject& object, sDrawnArea& area)
{
    for (const cGameObject* up = object.GetParent(); up; up = up->GetParent()) {
        area = ModelArea(*up);
        if (!area.IsEmpty())
            return up;
    }
    return nullptr;
}

void CollectModels(const cGameObject& object, std::vector<std::pair<const cGameObject*, sDrawnArea>>& models)
{
    if (const sDrawnArea area = ModelArea(object); !area.IsEmpty())
        models.emplace_back(&object, area);
    for (const cGameObject* child : object.GetChildren())
        CollectModels(*child, models);
}

void FillLongValues(cGameObject& object)
{
    if (dynamic_cast<cTextVisual*>(object.GetVisual())) {
        const std::string placed = object.GetParent() ? object.GetParent()->GetName() + "/" + object.GetName() : "";
        for (const std::string& key : {placed, object.GetName()}) {
            const auto longest = std::find_if(std::begin(kLongValues), std::end(kLongValues),
                                              [&key](const sLongValue& value) { return key == value.text; });
            if (longest != std::end(kLongValues)) {
                object.SetPropertyByName("text", longest->value);
                break;
            }
        }
    }
    for (cGameObject* child : object.GetChildren())
        FillLongValues(*child);
}

// The buttons a player can meet: a build page offers a button only for a building type the
// catalogue holds.
void CollectButtons(const cGameObject& object, std::vector<const cGameObject*>& buttons)
{
    const bool offered = !dynamic_cast<const cBuildingPage*>(object.GetParent()) ||
                         cBuildingCatalogue::Instance()->GetConfig(object.GetName());
    if (dynamic_cast<const cGameButton*>(&object) && offered)
        buttons.push_back(&object);
    for (const cGameObject* child : object.GetChildren())
        CollectButtons(*child, buttons);
}

// Every figure and text drawn on the panel beside its buttons (a button's own label is held
// inside it by the test above) stays off all of them.
void CheckTextsOffButtons(const cGameObject& object, const std::vector<const cGameObject*>& buttons)
{
    if (dynamic_cast<const cGameButton*>(&object))
        return;
    if (const sDrawnArea drawn = TextArea(object); !drawn.IsEmpty())
        for (const cGameObject* button : buttons) {
            const sDrawnArea box = ModelArea(*button);
            EXPECT_FALSE(box.Overlaps(drawn)) << object.GetParent()->GetName() << "/" << object.GetName() << " ("
                                              << drawn << ") runs into " << button->GetName() << " (" << box << ")";
        }
    for (const cGameObject* child : object.GetChildren())
        CheckTextsOffButtons(*child, buttons);
}

// The outermost panels with buttons: a picture that is no button and holds buttons.
void CheckPanels(const cGameObject& object)
{
    std::vector<const cGameObject*> buttons;
    if (!ModelArea(object).IsEmpty() && !dynamic_cast<const cGameButton*>(&object))
        CollectButtons(object, buttons);
    if (!buttons.empty()) {
        SCOPED_TRACE(object.GetName());
        CheckTextsOffButtons(object, buttons);
        return;
    }
    for (const cGameObject* child : object.GetChildren())
        CheckPanels(*child);
}

// Every text and picture the object and its visible descendants draw, with the path to it.
void CollectDrawn(const cGameObject& object, const std::string& path,
                  std::vector<std::pair<std::string, sDrawnArea>>& drawn)
{
    if (!object.IsVisible())
        return;
    const std::string here = path + "/" + object.GetName();
    const bool isText = dynamic_cast<const cTextVisual*>(object.GetVisual()) != nullptr;
    if (const sDrawnArea area = isText ? TextArea(object) : ModelArea(object); !area.IsEmpty())
        drawn.emplace_back(here, area);
    for (const cGameObject* child : object.GetChildren())
        CollectDrawn(*child, here, drawn);
}

// What the object's descendants draw stays inside the area and on the screen.
void CheckDrawnInside(const cGameObject& object, const sDrawnArea& inner)
{
    std::vector<std::pair<std::string, sDrawnArea>> drawn;
    for (const cGameObject* child : object.GetChildren())
        CollectDrawn(*child, object.GetName(), drawn);
    ASSERT_FALSE(drawn.empty()) << object.GetName();
    for (const auto& [path, area] : drawn) {
        EXPECT_TRUE(inner.Contains(area)) << path << " (" << area << ") is not inside " << inner;
        EXPECT_TRUE(sDrawnArea::Screen().Contains(area)) << path << " (" << area << ") leaves the screen";
    }
}

void CheckTexts(const cGameObject& object, const sScreen& screen, const std::string& path)
{
    const std::string here = path + "/" + object.GetName();
    if (const sDrawnArea drawn = TextArea(object); !drawn.IsEmpty()) {
        sDrawnArea box;
        if (const cGameObject* under = BoxUnder(object, box); under && box.Centres(drawn)) {
            if (dynamic_cast<const cGameButton*>(under)) {
                const float rim = (box.right - box.left) * kButtonRimFraction;
                box.left += rim;
                box.right -= rim;
            }
            EXPECT_TRUE(box.Contains(drawn)) << here << " (" << drawn << ") leaves " << under->GetName() << " (" << box
                                             << ")";
        }
        if (screen.placedAsIs) {
            EXPECT_TRUE(sDrawnArea::Screen().Contains(drawn)) << here << " (" << drawn << ") leaves the screen";
        }
    }
    for (const cGameObject* child : object.GetChildren())
        CheckTexts(*child, screen, here);
}

class ScreenLayoutContentTest : public ::testing::Test
{
protected:
    // With every font the game's configuration maps: the figures use fonts beyond the three.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(m_content.OpenWithTexts());
        cResourceHandleOf<cXmlResource> config;
        ASSERT_TRUE(config.SetByName("game_config"));
        const XmlNode* fonts = config->Document().GetRoot().FindChild("fonts");
        ASSERT_NE(fonts, nullptr);
        for (const XmlNode* font = fonts->GetFirstChild(); font; font = font->GetNextSibling())
            if (font->GetName() == "font")
                cDirectXGraphicsText::Instance()->AddFont(std::stoi(GetXmlAttribute(font, "id")),
                                                          GetXmlAttribute(font, "name"));
    }
    void TearDown() override { m_content.Close(); }

    // The screen's scene shown with the longest values its texts hold; null without it.
    cGameObject* ShowWithLongestValues(const sScreen& screen)
    {
        cGameObject* root = m_content.Show(screen.scene);
        if (root) {
            FillLongValues(*root);
            root->UpdateTransforms(true, true);
        }
        return root;
    }

    cContentScene m_content;
};

TEST_F(ScreenLayoutContentTest, EveryTextStaysInsideItsBoxAndOnTheScreen)
{
    for (const sScreen& screen : kScreens) {
        SCOPED_TRACE(screen.scene);
        cGameObject* root = ShowWithLongestValues(screen);
        ASSERT_NE(root, nullptr);
        CheckTexts(*root, screen, "");
    }
}

TEST_F(ScreenLayoutContentTest, APanelsFiguresAndTextsStayOffItsButtons)
{
    for (const sScreen& screen : kScreens) {
        SCOPED_TRACE(screen.scene);
        cGameObject* root = ShowWithLongestValues(screen);
        ASSERT_NE(root, nullptr);
        CheckPanels(*root);
    }
}

TEST_F(ScreenLayoutContentTest, WhatABarHoldsStaysOffItsRim)
{
    for (const sBar& bar : kBars) {
        SCOPED_TRACE(bar.scene);
        cGameObject* root = m_content.Show(bar.scene);
        ASSERT_NE(root, nullptr);
        root->UpdateTransforms(true, true);
        const cGameObject* panel = root->FindByPath(bar.path);
        ASSERT_NE(panel, nullptr);
        const sDrawnArea inner = InsideRim(ModelArea(*panel), kRimFraction, kRimFraction);
        std::vector<std::pair<const cGameObject*, sDrawnArea>> models;
        for (const cGameObject* neighbour : panel->GetParent()->GetChildren())
            if (neighbour != panel)
                CollectModels(*neighbour, models);
        ASSERT_FALSE(models.empty());
        for (const auto& [model, drawn] : models)
            EXPECT_TRUE(inner.Contains(drawn)) << model->GetName() << " (" << drawn << ") is not inside " << inner;
    }
}

TEST_F(ScreenLayoutContentTest, WhatAPanelHoldsStaysOffItsRim)
{
    for (const sBar& holder : kPanels) {
        SCOPED_TRACE(holder.scene);
        cGameObject* root = m_content.Show(holder.scene);
        ASSERT_NE(root, nullptr);
        root->UpdateTransforms(true, true);
        const cGameObject* panel = root->FindByPath(holder.path);
        ASSERT_NE(panel, nullptr);
        const sDrawnArea inner = InsideRim(ModelArea(*panel), kRimFraction, kRimFraction);
        std::vector<std::pair<const cGameObject*, sDrawnArea>> models;
        for (const cGameObject* child : panel->GetChildren())
            CollectModels(*child, models);
        ASSERT_FALSE(models.empty());
        for (const auto& [model, drawn] : models)
            EXPECT_TRUE(inner.Contains(drawn)) << model->GetName() << " (" << drawn << ") is not inside " << inner;
    }
}

// Each building's build-button tip, with the building's name and needs, and the page's info
// panel the tip fills with the building's name, description and figures: what they draw stays
// inside the tip's border and the page's rim, and off the page's buttons.
TEST_F(ScreenLayoutContentTest, EveryBuildingsTipAndInfoPanelKeepTheirTextsInsideTheirFrames)
{
    cGameObject* root = ShowWithLongestValues({"interface", true});
    ASSERT_NE(root, nullptr);
    int tips = 0;
    for (cGameObject* page : root->GetChildren()) {
        if (!dynamic_cast<cBuildingPage*>(page))
            continue;
        for (cGameObject* button : page->GetChildren()) {
            if (!dynamic_cast<cGameButton*>(button) || !cBuildingCatalogue::Instance()->GetConfig(button->GetName()))
                continue;
            SCOPED_TRACE(button->GetName());
            cButtonPopup* tip = MakeBuildButtonPopup(button->GetName(), *page, root);
            // No player: every need is short, in the warning font with its sign.
            tip->ShowNear(button);
            root->UpdateTransforms(true, true);
            const cGameObject* back = tip->FindChild("back");
            ASSERT_NE(back, nullptr);
            CheckDrawnInside(*back, InsideRim(ModelArea(*back), kTipBorderX, kTipBorderY));
            ASSERT_NE(tip->Panel(), nullptr);
            CheckDrawnInside(*tip->Panel(), InsideRim(ModelArea(*page), kRimFraction, kRimFraction));
            CheckPanels(*page);
            tip->Hide();
            delete tip;
            ++tips;
        }
    }
    EXPECT_GT(tips, 0);
}

} // namespace screen_layout
