// The in-level screen built from the content folder's "interface": every part the screen
// and its HUD look up is there, its texts are in the English texts, its tabs sound and its
// income cycle times a period. Then the screen over the first location, as the loader
// builds it: what a player sees and clicks there.
#include "game/ContentScene.h"
#include "game/LocationPlay.h"
#include "support/LocationDemo.h"

#include "core/Random.h"
#include "framework/FrameworkUtils.h"
#include "framework/GameButton.h"
#include "framework/GameText.h"
#include "framework/HintController.h"
#include "framework/ObjectFactory.h"
#include "framework/SubtreeWalk.h"
#include "graphics/font/FontResource.h"
#include "graphics/text/DirectXGraphicsText.h"
#include "screens/BuildingShop.h"
#include "screens/BuildingToolCursor.h"
#include "screens/CostPopup.h"
#include "screens/GamePage.h"
#include "screens/GameScreen.h"
#include "screens/GoalsWindow.h"
#include "screens/InGameOptions.h"
#include "screens/ResultsWindow.h"
#include "sim/Hotel.h"
#include "sim/Level.h"
#include "sim/PlayerProgress.h"
#include "support/DrawnParts.h"
#include "support/GoldenImage.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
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
        ASSERT_NO_FATAL_FAILURE(m_content.OpenWithTexts());
        // The counters' figures, short of something, and the flying money's gain and loss.
        ASSERT_TRUE(cFrameworkUtils::MapConfigFonts());
        for (const char* type : {"building_page", "material_page", "worker_page", "construction_page"})
            if (m_content.scene->Factory().FindType(type) < 0)
                m_content.scene->Factory().Register(type, &CreateObjectOf<cPlainPage>);
        record.MakeCurrent();
    }
    void TearDown() override
    {
        m_content.DestroyScene();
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
    // On the shop's cream panel every text is dark, or green for what is earned; each figure
    // of a selected hotel has its picture beside it (the upgraded income the upgrade's star).
    for (const char* panel : {"hotel_info", "rating_info", "income_info", "support_info"}) {
        cGameObject* shopPanel = screen->FindByPath(std::string("page_6/") + panel);
        ASSERT_NE(shopPanel, nullptr) << panel;
        ForEachInSubtree(shopPanel, [&](cGameObject& next) {
            auto* text = dynamic_cast<cGameText*>(&next);
            if (!text || text->Text().GetFontId() == 39)
                return;
            const cColor& colour = next.Transform().GetLocalColor();
            EXPECT_LT(0.3f * colour.r + 0.59f * colour.g + 0.11f * colour.b, 0.4f) << panel << "/" << next.GetName();
        });
    }
    for (const char* beside : {"tourists_icon", "income_icon", "upg_income/icon"})
        EXPECT_NE(screen->FindByPath(std::string("page_6/hotel_info/") + beside), nullptr) << beside;

    // The flying money has fonts of its own that write every signed amount.
    cDirectXGraphicsText* text = cDirectXGraphicsText::Instance();
    for (const auto& [id, name] : {std::pair{39, "font_gain"}, std::pair{40, "font_loss"}}) {
        ASSERT_NE(text->GetFont(id), nullptr) << id;
        EXPECT_EQ(text->FontNames().at(id), name);
        for (char16_t figure : u"+-0123456789")
            EXPECT_TRUE(figure == 0 || text->HasGlyph(id, figure)) << id << " " << char(figure);
    }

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

// The screen as the loader builds it (without its options window) over a location, the
// first unless a test's fixture names another.
class LevelScreenPlayTest : public cLocationPlayFixture
{
protected:
    virtual const char* Location() const { return "location1"; }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(cLocationPlayFixture::SetUp());
        // Passers-by and the offer's price are drawn: the same every run.
        RandomSeedWith(11);
        ASSERT_NO_FATAL_FAILURE(cContentScene::LoadEnglishTexts());
        cContentScene::AddGameFonts();
        ASSERT_TRUE(cFrameworkUtils::MapConfigFonts());
        screen = new cGameScreen();
        screen->AttachGoals(std::make_unique<cGoalsWindow>());
        screen->AttachToolCursor(std::make_unique<cBuildingToolCursor>());
        screen->AttachShop(std::make_unique<cBuildingShop>());
        m_content.scene->Update(0.0f);
        cLevelInfo info;
        info.name = Location();
        demo = cLocationDemo::Run(*m_content.scene->GetRoot(), info.name, info);
        ASSERT_NE(demo, nullptr);
    }
    void TearDown() override
    {
        m_content.DestroyScene();
        cResourceManager::Instance()->RemoveGroup("localization.en");
        cLocationPlayFixture::TearDown();
    }

    cGoalsWindow& Goals() { return static_cast<cGoalsWindow&>(*screen->Goals()); }
    cField& Field() { return demo->Level().GetField(); }
    // The goals window the level opens once it has appeared, closed with its OK.
    void CloseOpeningGoals()
    {
        ASSERT_TRUE(FramesUntil(30.0f, [&] { return Goals().IsFormVisible(); }));
        cGameObject* ok = Goals().Form()->FindDescendant("ok");
        ASSERT_NE(ok, nullptr);
        ClickObject(*ok);
        ASSERT_TRUE(FramesUntil(30.0f, [&] { return demo->Level().IsStarted(); }));
    }
    void ClickObject(const cGameObject& object) { Click(object.Transform().GetWorldMatrix().GetTranslation()); }
    // The shown text, figures and marks only.
    static std::string TextOf(cGameObject* object)
    {
        auto* text = dynamic_cast<cGameText*>(object);
        if (!text)
            return "(none)";
        std::string narrow;
        for (auto character : text->Text().GetText())
            narrow += char(character);
        return narrow;
    }
    static std::string FontOf(cGameObject* object)
    {
        auto* text = dynamic_cast<cGameText*>(object);
        return text ? std::to_string(text->Text().GetFontId()) : "(none)";
    }
    // Where the object's own bounds stand on the screen.
    bool IsShown(const cGameObject* object) const
    {
        for (; object && object != screen; object = object->GetParent())
            if (!object->IsVisible())
                return false;
        return object == screen;
    }

    cGameScreen* screen = nullptr;
    cLocationDemo* demo = nullptr;
};

// Everything of the screen that takes a click (its buttons and pages) stays off the field:
// a player reaches every cell, the sea rows at the bottom too.
TEST_F(LevelScreenPlayTest, NothingThatTakesClicksCoversTheField)
{
    ASSERT_NO_FATAL_FAILURE(CloseOpeningGoals());
    cBoundingBox field = Field().CellRectBounds(CellRect{0, 0, Field().Width(), Field().Height()});
    std::vector<cGameObject*> objects{screen};
    int32_t checked = 0;
    while (!objects.empty()) {
        cGameObject* object = objects.back();
        objects.pop_back();
        for (cGameObject* child : object->GetChildren())
            objects.push_back(child);
        const bool takesClicks = dynamic_cast<cGameButton*>(object) || dynamic_cast<cGamePage*>(object);
        if (!takesClicks || !IsShown(object) || object->Transform().GetLocalBounds().IsEmpty())
            continue;
        ++checked;
        cBoundingBox box = object->Transform().GetLocalBounds();
        box.Transform(object->Transform().GetWorldMatrix());
        const bool overlaps = box.min.x < field.max.x && box.max.x > field.min.x && box.min.y < field.max.y &&
                              box.max.y > field.min.y;
        EXPECT_FALSE(overlaps) << object->GetName() << " at " << box.min.x << "," << box.min.y << " .. " << box.max.x
                               << "," << box.max.y;
    }
    EXPECT_GT(checked, 6) << "the tabs and the current page at least";
}

// The counters, goal panels and buttons of the screen are drawn after the level's building
// effects (the smoke of a building at the top of a full field) and after the fireworks
// behind the results: neither hides what the player reads and clicks.
TEST_F(LevelScreenPlayTest, TheCountersAreDrawnOverTheBuildingEffectsAndTheFireworks)
{
    ASSERT_NO_FATAL_FAILURE(CloseOpeningGoals());
    iFieldBuilding* placed = Field().PlaceBuilding(1, "raiting_button_0", false);
    ASSERT_NE(placed, nullptr);
    iFieldBuilding& building = *placed;
    // The building drawn in front of every other one a full field can hold.
    cMatrix4 front = building.FieldObject().Transform().GetWorldMatrix();
    const cGameObject* field = demo->Level().FindChild("field");
    ASSERT_NE(field, nullptr);
    front.m[3][2] = field->Transform().GetWorldZ() - 5.0f - float(Field().Width() * Field().Height());
    building.FieldObject().Transform().SetWorldMatrix(front);
    auto* results = new cResultsWindow("level_complete", m_content.scene->GetDefaultCamera());
    m_content.scene->Update(0.0f);
    m_content.scene->GetRoot()->UpdateTransforms(false, false);

    std::vector<const cGameObject*> effects;
    for (const char* path : {"effects/emitters/smoke", "effects/emitters/dust", "effects/emitters/sparkles"})
        effects.push_back(building.FieldObject().FindByPath(path));
    for (const char* burst : {"burst_1", "burst_2", "burst_3"})
        effects.push_back(results->FindByPath(std::string("window_results/fireworks/") + burst + "/firework"));
    std::vector<const cGameObject*> counters;
    for (const char* name : {"line", "money_icon", "income_progress", "income", "goal_1", "goal_2", "goals", "menu",
                             "button_0", "back_0"})
        if (cGameObject* part = screen->FindChild(name))
            for (const cGameObject* drawn : DrawnParts(*part))
                counters.push_back(drawn);
    ASSERT_GT(counters.size(), 10u);
    const auto drawnAfter = [](const cGameObject& a, const cGameObject& b) {
        return a.GetSortKey() != b.GetSortKey() ? a.GetSortKey() > b.GetSortKey()
                                                : a.Transform().GetWorldZ() < b.Transform().GetWorldZ();
    };
    for (const cGameObject* effect : effects) {
        ASSERT_NE(effect, nullptr);
        for (const cGameObject* counter : counters)
            EXPECT_TRUE(drawnAfter(*counter, *effect))
                << "\"" << counter->GetName() << "\" is drawn before \"" << effect->GetName() << "\"";
    }
    // The quests' bubbles, which hang over the counters, still speak in front of them.
    for (const char* name : {"common", "guide_bubble"}) {
        cGameObject* bubble = m_content.Show(name);
        ASSERT_NE(bubble, nullptr) << name;
        bubble->UpdateTransforms(true, true);
        for (const cGameObject* part : DrawnParts(*bubble))
            for (const cGameObject* counter : counters)
                EXPECT_TRUE(drawnAfter(*part, *counter))
                    << name << ": \"" << part->GetName() << "\" is drawn before \"" << counter->GetName() << "\"";
    }
}

// The lost-income sign stands beside the figure it warns of, at least half as large again
// as the figures; the goal panels' stars keep clear of the goals button below them.
TEST_F(LevelScreenPlayTest, TheHudsSignsAndStarsStandWhereTheyAreRead)
{
    ASSERT_NO_FATAL_FAILURE(CloseOpeningGoals());
    const cGameObject* minus = screen->FindByPath("line/minus");
    const cGameObject* income = screen->FindChild("income");
    ASSERT_TRUE(minus && income);
    const cVector3 sign = minus->Transform().GetWorldMatrix().GetTranslation();
    const cVector3 figure = income->Transform().GetWorldMatrix().GetTranslation();
    EXPECT_GT(sign.x, figure.x);
    EXPECT_LT(sign.x - figure.x, 45.0f) << "right beside the figure";
    EXPECT_NEAR(sign.y, figure.y, 1.0f);
    EXPECT_GE(minus->Transform().GetWorldMatrix().m[0][0], 1.5f * income->Transform().GetWorldMatrix().m[0][0]);

    for (const char* task : {"a", "b", "c"})
        Goals().SetTask(task, "buildings", 5, 3, "goal_hotels");
    Frame();
    const cBoundingBox button = WorldBox(*screen->FindChild("goals"));
    for (const char* panel : {"goal_1", "goal_2", "goal_3"})
        for (const cGameObject* part : DrawnParts(*screen->FindChild(panel))) {
            if (!IsShown(part))
                continue;
            EXPECT_GE(WorldBox(*part).min.y - button.max.y, 8.0f) << panel << "/" << part->GetName();
        }
}

// The screen opens on the first page that offers something, its build buttons inside it.
TEST_F(LevelScreenPlayTest, TheScreenOpensOnAPageWithItsBuildButtonsShown)
{
    ASSERT_NO_FATAL_FAILURE(CloseOpeningGoals());
    cGamePage* page = screen->Page(screen->currentPage);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsVisible());
    EXPECT_TRUE(page->available);
    cBoundingBox panel = page->Transform().GetLocalBounds();
    panel.Transform(page->Transform().GetWorldMatrix());
    int32_t shown = 0;
    for (cGameObject* button : screen->BuildButtons()) {
        if (button->GetParent() != page || !button->IsVisible())
            continue;
        ++shown;
        const cVector3 at = button->Transform().GetWorldMatrix().GetTranslation();
        EXPECT_TRUE(at.x > panel.min.x && at.x < panel.max.x && at.y > panel.min.y && at.y < panel.max.y)
            << button->GetName() << " stands outside its page";
    }
    EXPECT_GT(shown, 0);
    EXPECT_TRUE(MatchesGoldenImage(m_content.Draw(), "screen_level_location1"));

    // A page whose types the level no longer offers gives way to the first one that has some.
    const auto other = std::find_if(screen->BuildButtons().begin(), screen->BuildButtons().end(),
                                    [&](const cGameObject* button) { return button->GetParent() != page; });
    ASSERT_NE(other, screen->BuildButtons().end());
    m_catalogue->ClearAvailable();
    m_catalogue->MarkAvailable((*other)->GetName());
    screen->RefreshPages();
    EXPECT_EQ(screen->Page(screen->currentPage), (*other)->GetParent());
    EXPECT_TRUE((*other)->GetParent()->IsVisible());
    EXPECT_FALSE(page->IsVisible());
}

// The medal times the level's script sets after the screen's reset, and the perks add to,
// are what the goals window shows.
TEST_F(LevelScreenPlayTest, TheGoalsWindowShowsTheLevelsMedalTimes)
{
    ASSERT_TRUE(FramesUntil(30.0f, [&] { return Goals().IsFormVisible(); }));
    Frame();
    const cGameObject* window = Goals().Form();
    const std::pair<const char*, int32_t> limits[] = {
        {"gold_time", iLevelHudService::MEDAL_GOLD},
        {"silver_time", iLevelHudService::MEDAL_SILVER},
        {"bronze_time", iLevelHudService::MEDAL_BRONZE},
    };
    for (const auto& [name, medal] : limits) {
        const float seconds = screen->Hud().medalTimes[size_t(medal - 1)];
        EXPECT_GE(seconds, 120.0f) << name;
        EXPECT_EQ(TextOf(window->FindByPath(std::string("window_goal/") + name)), ClockText(seconds)) << name;
    }
    EXPECT_TRUE(MatchesGoldenImage(m_content.Draw(), "screen_level_goals"));
}

// What a player sees of the screen's windows and popups, each in a picture: the window the
// "menu" button opens, a build button's popup with its panel, and a delivery on its way.
TEST_F(LevelScreenPlayTest, TheOptionsWindowOpensFromTheMenuButton)
{
    ASSERT_NO_FATAL_FAILURE(CloseOpeningGoals());
    auto* options = new cInGameOptions(cInGameOptions::kScene, screen);
    screen->SetOptionsWindow(options);
    Frame();
    cGameObject* menu = screen->FindChild("menu");
    ASSERT_NE(menu, nullptr);
    ClickObject(*menu);
    ASSERT_TRUE(FramesUntil(5.0f, [&] { return options->GetState() == cGameForm::STATE_WORKING; }));
    EXPECT_TRUE(screen->IsOptionsVisible());
    EXPECT_TRUE(MatchesGoldenImage(m_content.Draw(), "screen_level_options"));
}

TEST_F(LevelScreenPlayTest, ABuildButtonUnderTheMouseShowsItsPopupWithItsPanel)
{
    ASSERT_NO_FATAL_FAILURE(CloseOpeningGoals());
    const auto shown = std::find_if(screen->BuildButtons().begin(), screen->BuildButtons().end(),
                                    [&](const cGameObject* button) { return IsShown(button); });
    ASSERT_NE(shown, screen->BuildButtons().end());
    MouseAt((*shown)->Transform().GetWorldMatrix().GetTranslation());
    for (int frame = 0; frame < 10; ++frame)
        Frame();
    EXPECT_TRUE(MatchesGoldenImage(m_content.Draw(), "screen_level_build_popup"));
}

TEST_F(LevelScreenPlayTest, AMaterialDeliveryRunsOnItsPage)
{
    ASSERT_NO_FATAL_FAILURE(CloseOpeningGoals());
    constexpr int32_t kMaterialPage = 4;
    screen->SelectPage(kMaterialPage, true);
    Frame();
    cGameObject* offer = screen->FindByPath("page_4/material_button_0");
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(IsShown(offer));
    const int32_t moneyBefore = m_record.levelMoney;
    ClickObject(*offer);
    EXPECT_LT(m_record.levelMoney, moneyBefore) << "a delivery is paid when it is ordered";
    for (int frame = 0; frame < 30; ++frame)
        Frame();
    EXPECT_TRUE(IsShown(screen->FindByPath("page_4/build_progress")));
    // The tab's clock turns in sight, between the tab and the field.
    const cGameObject* clock = screen->FindByPath("back_4/clock");
    ASSERT_TRUE(IsShown(clock));
    const cBoundingBox clockBox = WorldBox(*clock);
    const cBoundingBox field = Field().CellRectBounds(CellRect{0, 0, Field().Width(), Field().Height()});
    EXPECT_GE(clockBox.min.x, WorldBox(*screen->FindChild("button_4")).max.x) << "beside its tab, on the screen";
    EXPECT_LE(clockBox.max.x, field.min.x);
    EXPECT_TRUE(MatchesGoldenImage(m_content.Draw(), "screen_level_delivery"));
}

// The second location offers a hotel for sale.
class LevelScreenOfferTest : public LevelScreenPlayTest
{
protected:
    static constexpr int32_t kOfferedHotelCell = 116;
    const char* Location() const override { return "location2"; }
};

// The offered hotel, clicked while its sign stands, opens the shop's page with "buy"; the
// buy button buys it. Broken, its repair popup tells what a repair takes, and a click repairs.
TEST_F(LevelScreenOfferTest, TheOfferedHotelIsBoughtFromTheShopAndRepairedWhenBroken)
{
    ASSERT_NO_FATAL_FAILURE(CloseOpeningGoals());
    // The level stands still until the player's first build; the offer comes with time.
    screen->frozen = false;
    auto* hotel = BuildingAt<cHotel>(Field(), kOfferedHotelCell);
    ASSERT_NE(hotel, nullptr);
    const cGameObject* saleSign = hotel->FindByPath("parent/sales");
    ASSERT_NE(saleSign, nullptr);
    ASSERT_TRUE(FramesUntil(40.0f, [&] { return saleSign->IsVisible(); }));
    ASSERT_GE(m_record.levelMoney, hotel->OfferPrice());

    ClickBuilding(*hotel, Field());
    EXPECT_EQ(screen->currentPage, cGameScreen::kShopPage);
    cGameObject* buy = screen->FindByPath("page_6/buy/buy");
    ASSERT_NE(buy, nullptr);
    ASSERT_TRUE(IsShown(buy));
    EXPECT_TRUE(buy->IsEnabled());
    EXPECT_FALSE(IsShown(screen->FindByPath("page_6/building")));
    EXPECT_TRUE(MatchesGoldenImage(m_content.Draw(), "screen_level_shop_buy"));
    const int32_t moneyBefore = m_record.levelMoney;
    ClickObject(*buy);
    EXPECT_TRUE(hotel->IsPlayerOwn());
    EXPECT_EQ(m_record.levelMoney, moneyBefore - hotel->OfferPrice());
    EXPECT_NE(screen->currentPage, cGameScreen::kShopPage) << "the bought hotel is let go";
    ASSERT_TRUE(FramesUntil(10.0f, [&] { return hotel->ProcessState() == cBuilding::STATE_WORKING; }));

    hotel->Break();
    cRepairPopup* popup = nullptr;
    for (cGameObject* child : hotel->GetChildren())
        if (auto* repair = dynamic_cast<cRepairPopup*>(child))
            popup = repair;
    ASSERT_NE(popup, nullptr) << "the screen's repair popup";
    Frame();
    EXPECT_EQ(TextOf(popup->Text("m")), std::to_string(hotel->RepairMaterials()));
    EXPECT_EQ(FontOf(popup->Text("m")), CostFont(false));
    const int32_t materials = m_record.levelMaterials;
    m_record.levelMaterials = hotel->RepairMaterials() - 1;
    Frame();
    EXPECT_EQ(FontOf(popup->Text("m")), CostFont(true)) << "short of materials";
    m_record.levelMaterials = materials;

    ClickBuilding(*hotel, Field());
    EXPECT_EQ(m_record.levelMaterials, materials - hotel->RepairMaterials());
    ASSERT_TRUE(FramesUntil(60.0f, [&] { return !hotel->IsBroken(); }));
}

// The build pages and the shop's page: where their popups stand, what their info panels
// show and how a picked building's button looks.
class BuildPagesContentTest : public LevelScreenPlayTest
{
protected:
    static constexpr float kDesignWidth = 1024.0f;
    static constexpr float kDesignHeight = 768.0f;

    cBuildingShop& Shop() { return static_cast<cBuildingShop&>(*screen->Shop()); }
    // The hover popup the screen made for a build button: named like its type.
    cPopupForm* ButtonPopup(const std::string& type)
    {
        return dynamic_cast<cPopupForm*>(screen->Hints()->FindChild(type));
    }
    // Every build button of a catalogue type offered, so that every page shows.
    void MarkEveryTypeAvailable()
    {
        for (const cGameObject* button : screen->BuildButtons())
            if (m_catalogue->GetConfig(button->GetName()))
                m_catalogue->MarkAvailable(button->GetName());
        screen->RefreshPages();
    }
    int32_t PageOf(const cGameObject& button)
    {
        const auto& pages = screen->Pages();
        for (size_t index = 0; index < pages.size(); ++index)
            if (pages[index] == button.GetParent())
                return int32_t(index);
        return -1;
    }
};

// The shop's cost popups are shown where their scenes put them: each stands just above its
// own button on the shop's page, whole on the screen, also once a selected building has
// handed the shop its x.
TEST_F(BuildPagesContentTest, EachShopPopupStandsAboveItsButtonOnTheScreen)
{
    Shop().SetUpgradePopupX(200.0f);
    const std::pair<const char*, cPopupForm*> popups[] = {
        {"page_6/building/upgrade", Shop().UpgradePopup()},
        {"page_6/building/sell", Shop().SellPopup()},
        {"page_6/building/remove", Shop().DemolishPopup()},
        {"page_6/buy/buy", Shop().BuyPopup()},
    };
    for (const auto& [path, popup] : popups) {
        cGameObject* button = screen->FindByPath(path);
        ASSERT_NE(button, nullptr) << path;
        ASSERT_NE(popup, nullptr) << path;
        popup->ShowNear(button);
        Frame();
        const cGameObject* back = popup->FindByPath("hotel_button_popup/back");
        ASSERT_NE(back, nullptr) << path;
        const cBoundingBox panel = WorldBox(*back), face = WorldBox(*button);
        EXPECT_TRUE(panel.min.x >= 0 && panel.max.x <= kDesignWidth && panel.min.y >= 0 &&
                    panel.max.y <= kDesignHeight)
            << path << " leaves the screen: " << panel.min.x << "," << panel.min.y << " .. " << panel.max.x << ","
            << panel.max.y;
        const float middle = (panel.min.x + panel.max.x) * 0.5f;
        EXPECT_TRUE(middle > face.min.x && middle < face.max.x) << path << " stands over another button";
        EXPECT_GE(panel.min.y, face.max.y) << path << " covers its button";
        EXPECT_LT(panel.min.y - face.max.y, 20.0f) << path << " stands away from its button";
        popup->HideNow();
    }
}

// A figure the player is short of turns to the big warning font: its digits stay inside
// their popup, and the sign beside them leaves them readable.
TEST_F(BuildPagesContentTest, AFigureThePlayerIsShortOfStaysInsideItsPopupBesideItsSign)
{
    m_record.levelMaterials = 0;
    m_record.levelWorkers = 0;
    Shop().UpgradePopup()->SetMaterialCost(24);
    Shop().UpgradePopup()->SetWorkerCost(3);
    cGameObject* hotel = screen->FindDescendant("hotel_button_0");
    ASSERT_NE(hotel, nullptr);
    const cFontResource* warning = cDirectXGraphicsText::Instance()->GetFont(31);
    ASSERT_NE(warning, nullptr);
    const struct
    {
        cPopupForm* popup;
        cGameObject* target;
        const char* back;
    } popups[] = {
        {Shop().UpgradePopup(), screen->FindByPath("page_6/building/upgrade"), "hotel_button_popup/back"},
        {ButtonPopup("hotel_button_0"), hotel, "back"},
    };
    for (const auto& c : popups) {
        ASSERT_NE(c.popup, nullptr);
        ASSERT_NE(c.target, nullptr);
        c.popup->ShowNear(c.target);
    }
    Frame();
    for (const auto& c : popups) {
        const cBoundingBox panel = WorldBox(*c.popup->FindByPath(c.back));
        for (const auto& [figure, sign] : {std::pair{"m", "no_material"}, std::pair{"w", "no_worker"}}) {
            auto* text = dynamic_cast<cGameText*>(c.popup->FindDescendant(figure));
            const cGameObject* mark = c.popup->FindDescendant(sign);
            ASSERT_NE(text, nullptr) << c.popup->GetName() << " " << figure;
            ASSERT_NE(mark, nullptr) << c.popup->GetName() << " " << sign;
            EXPECT_EQ(FontOf(text), CostFont(true)) << c.popup->GetName() << " " << figure;
            EXPECT_TRUE(mark->IsVisible()) << c.popup->GetName() << " " << sign;
            // Right-aligned digits, their line centred on the text's frame.
            float width = 0;
            for (char16_t digit : text->Text().GetText())
                width += warning->GetAdvance(digit);
            const cBoundingBox frame = WorldBox(*text);
            const float middle = (frame.min.y + frame.max.y) * 0.5f, half = float(warning->GetLineHeight()) * 0.5f;
            const float left = frame.max.x - width, right = frame.max.x;
            EXPECT_TRUE(left >= panel.min.x && right <= panel.max.x && middle - half >= panel.min.y &&
                        middle + half <= panel.max.y)
                << c.popup->GetName() << " " << figure << " overflows its popup";
            const cBoundingBox signBox = WorldBox(*mark);
            EXPECT_GE(signBox.min.x, right) << c.popup->GetName() << " " << sign << " covers the digits";
            EXPECT_LE(signBox.max.x, panel.max.x) << c.popup->GetName() << " " << sign << " leaves the popup";
        }
    }
    EXPECT_TRUE(MatchesGoldenImage(m_content.Draw(), "screen_level_short_popups"));
}

// Hovering a build button fills the info panel of its page: what a full hotel earns and its
// places, a sight's guests, a shop's income, a service's description, inside the page.
TEST_F(BuildPagesContentTest, ABuildButtonsPopupFillsItsPagesInfoPanel)
{
    const struct
    {
        const char* type;
        const char* panel;
        std::vector<std::pair<const char*, std::string>> texts;
    } families[] = {
        {"hotel_button_0", "build_info", {{"name", "Guest house"}, {"income", "40"}, {"tourist", "4"}}},
        {"raiting_button_0", "rating_info", {{"name", "Flower garden"}, {"bag", "6"}}},
        {"income_button_0", "income_info", {{"name", "Snack kiosk"}, {"income", "5"}}},
        {"help_button_0", "support_info",
         {{"name01", "Workshop"}, {"desc", "Keeps the buildings around it from breaking down."}}},
    };
    MarkEveryTypeAvailable();
    for (const auto& family : families) {
        cGameObject* button = screen->FindDescendant(family.type);
        ASSERT_NE(button, nullptr) << family.type;
        cPopupForm* popup = ButtonPopup(family.type);
        ASSERT_NE(popup, nullptr) << family.type;
        screen->SelectPage(PageOf(*button), true);
        popup->ShowNear(button);
        Frame();
        cGameObject* panel = button->GetParent()->FindChild(family.panel);
        ASSERT_NE(panel, nullptr) << family.panel;
        EXPECT_TRUE(IsShown(panel)) << family.panel;
        const cBoundingBox page = WorldBox(*button->GetParent());
        for (const auto& [name, shown] : family.texts) {
            cGameObject* text = panel->FindChild(name);
            EXPECT_EQ(TextOf(text), shown) << family.panel << " " << name;
            if (!text)
                continue;
            // Left-aligned figures start at their frame's left edge, centred texts fill it.
            const cBoundingBox frame = WorldBox(*text);
            const float middle = (frame.min.y + frame.max.y) * 0.5f;
            EXPECT_TRUE(frame.min.x > page.min.x && middle > page.min.y && middle < page.max.y)
                << family.panel << " " << name << " stands outside its page: " << frame.min.x << "," << frame.min.y
                << " .. " << frame.max.x << "," << frame.max.y;
        }
        popup->HideNow();
        Frame();
        EXPECT_FALSE(panel->IsVisible()) << family.panel;
    }
}

// Every build button of a building type has its pushed and lock marks; a picked building's
// button shows itself pushed among the others, each with the picture of its own type.
TEST_F(BuildPagesContentTest, APickedBuildingsButtonShowsPushedAmongItsOwnPictures)
{
    for (cGameObject* button : screen->BuildButtons()) {
        if (!m_catalogue->GetConfig(button->GetName()))
            continue;
        EXPECT_NE(button->FindChild("push"), nullptr) << button->GetName();
        EXPECT_NE(button->FindChild("lock"), nullptr) << button->GetName();
    }
    ASSERT_NO_FATAL_FAILURE(CloseOpeningGoals());
    MarkEveryTypeAvailable();
    cGameObject* picked = screen->FindDescendant("raiting_button_1");
    ASSERT_NE(picked, nullptr);
    screen->SelectPage(PageOf(*picked), true);
    screen->ToolCursor()->Select(iToolCursorService::MODE_BUILDING, picked);
    Frame();
    for (cGameObject* button : picked->GetParent()->GetChildren())
        if (const cGameObject* push = button->FindChild("push")) {
            EXPECT_EQ(IsShown(push), button == picked) << button->GetName();
        }
    // The page as drawn: the sights' pictures, the picked one framed.
    EXPECT_TRUE(MatchesGoldenImage(m_content.Draw(200, 624, 624, 144), "screen_level_build_picked"));
}

} // namespace
