// The island map built from the content folder: the structure the map looks up, the
// records of its six locations, the texts it names, and the map as a fresh player and a
// seasoned one see it.
#include "config/UserDataFolder.h"
#include "game/ContentScene.h"
#include "game/PicturePatches.h"

#include "ScreenSetup.h"
#include "core/Singleton.h"
#include "framework/HintController.h"
#include "framework/GameText.h"
#include "framework/PopupForm.h"
#include "screens/LevelGoalsPopup.h"
#include "framework/SceneLoading.h"
#include "screens/GlobalPanel.h"
#include "screens/IslandMap.h"
#include "screens/LevelButton.h"
#include "sim/BuildingCatalogue.h"
#include "support/PlainMessageBubble.h"
#include "sim/PlayerProgress.h"
#include "sim/UnlockFlags.h"
#include "support/GoldenImage.h"
#include "support/ByteStreams.h"
#include "support/MouseButtonInput.h"
#include "support/SceneFixtures.h"
#include "text/TextManager.h"

#include "CurrentPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

namespace {

class IslandMapContentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(m_content.OpenWithTexts());
        SetUpDefaultCamera();
        ASSERT_NO_FATAL_FAILURE(StartCurrentPlayer("mc", record));
        cBuildingCatalogue::Instance();
    }
    void TearDown() override
    {
        Profiles()->Shutdown();
        m_content.DestroyScene();
        m_content.Close();
    }
    static cProfileManager* Profiles() { return cProfileManager::Instance(); }

    cIslandMap* Build()
    {
        auto* map = new cIslandMap(cIslandMap::kScene, m_content.scene->GetDefaultCamera());
        m_content.scene->Update(0.0f);
        return map;
    }
    static cGameObject* At(cIslandMap* map, const std::string& path)
    {
        return map->FindByPath("zoom_parent/zoom_parent_scale/" + path);
    }
    // Where the object's own bounds stand on the screen.
    static cBoundingBox WorldBox(const cGameObject& object)
    {
        cBoundingBox box = object.Transform().GetLocalBounds();
        box.Transform(object.Transform().GetWorldMatrix());
        return box;
    }

    cContentScene m_content;
    cPlayerProgress* record = nullptr;

private:
    cUserDataFolder m_user;
};

// A click on a location plays the island's zoom, then the map disappears under the shade:
// the disappearance starts where the zoom left the map, so that it fades once, without a
// flash back.
TEST_F(IslandMapContentTest, TheZoomLeavesTheMapWhereItsDisappearanceStarts)
{
    cIslandMap* map = Build();
    cGameObject* faded = map->FindChild("zoom_parent");
    ASSERT_NE(faded, nullptr);
    for (const char* zoom : {"zoom_0", "zoom_1", "zoom_2"}) {
        SCOPED_TRACE(zoom);
        map->Motion().PlayMotion(zoom);
        for (int frame = 0; frame < 20; ++frame)
            m_content.scene->Update(0.1f);
        const float zoomed = faded->Transform().GetWorldColor().a;
        map->Motion().PlayMotion("disappear");
        m_content.scene->Update(0.0f);
        EXPECT_NEAR(faded->Transform().GetWorldColor().a, zoomed, 0.05f);
    }
}

TEST_F(IslandMapContentTest, TheSceneAndRecordsHoldWhatTheMapLooksUp)
{
    cIslandMap* map = Build();
    ASSERT_EQ(map->Locations().size(), 6u);
    ASSERT_EQ(map->Routes().size(), 2u);
    for (cGameObject* location : map->Locations()) {
        SCOPED_TRACE(location->GetName());
        EXPECT_NE(dynamic_cast<cLevelButton*>(location), nullptr);
        EXPECT_NE(location->FindByPath("cups/gold"), nullptr);
        EXPECT_NE(location->FindChild("sfx"), nullptr);
        EXPECT_NE(At(map, "shadow/" + location->GetName()), nullptr);
        const cLevelInfo* info = map->Records().Find(location->GetName());
        ASSERT_NE(info, nullptr);
        EXPECT_GT(info->ResearchPointsFor(cLevelInfo::RESULT_GOLD), 0);
        EXPECT_GT(info->IncomeFor(cLevelInfo::RESULT_GOLD), 0);
        EXPECT_FALSE(info->availableBuildingTypes.empty());
    }
    for (cGameObject* route : map->Routes())
        EXPECT_NE(map->FindChild("buy_" + route->GetName()), nullptr) << route->GetName();
    EXPECT_NE(At(map, "bonus"), nullptr);
    EXPECT_EQ(map->Records().Find("location6")->island, 2);
    EXPECT_EQ(map->Records().Find("location2")->requiredLevel, 1);
    for (const std::string& key : cContentScene::TextIdsOf("data/scenes/map.resource"))
        EXPECT_FALSE(TextManager::Instance()->GetText(key).empty()) << key;
    // The assistant's line on a location that cannot be played yet, by what it lacks.
    for (const char* missing : {"research", "money", "tourists", "income"})
        EXPECT_FALSE(TextManager::Instance()->GetText(std::string("level_inaccesible\\") + missing).empty()) << missing;
    EXPECT_GT(map->Motion().GetMaxNamedMotionLength("zoom_1"), 0.0f);
}

// Every goals popup lists, row by row, every condition its location's description sets
// (the location to finish first, money, tourists, income, each building type the lab must
// open) and nothing else; a location without conditions has none. Each stands whole on
// screen below the global panel and covers no other location.
TEST_F(IslandMapContentTest, EveryGoalsPopupListsEveryConditionOfItsLocation)
{
    // The global panel's strip covers the top of the screen over the map.
    constexpr float kBelowThePanel = 660.0f;
    record->unlockFlags["route_1"] = true;
    record->unlockFlags["route_2"] = true;
    cIslandMap* map = Build();
    map->Show();
    const cBuildingCatalogue* catalogue = cBuildingCatalogue::Get();
    ASSERT_NE(catalogue, nullptr);
    for (cGameObject* location : map->Locations()) {
        SCOPED_TRACE(location->GetName());
        const cLevelInfo& info = *map->Records().Find(location->GetName());
        std::vector<std::string> conditions;
        if (info.requiredLevel >= 0)
            conditions.push_back("level location" + std::to_string(info.requiredLevel));
        for (const auto& [criterion, amount] :
             {std::pair{"money", info.requiredMoney}, {"people", info.requiredTourists}, {"income", info.requiredIncome}})
            if (amount > 0)
                conditions.push_back(std::string(criterion) + " " + std::to_string(amount));
        for (const std::string& type : info.availableBuildingTypes)
            if (catalogue->Researches().count(type))
                conditions.push_back("building " + type);

        cPopupForm* popup = nullptr;
        for (const HintEntry& entry : map->Hints()->Entries())
            if (entry.object == location)
                popup = entry.source.form;
        if (conditions.empty()) {
            EXPECT_EQ(popup, nullptr);
            continue;
        }
        ASSERT_NE(popup, nullptr);
        popup->ShowNear(location);
        m_content.scene->Update(0.0f);
        std::vector<std::string> rows;
        for (const cLevelGoalsPopup::Row& row : static_cast<cLevelGoalsPopup*>(popup)->Rows())
            for (cGameObject* criterion : row.criteria) {
                if (!criterion->IsVisible())
                    continue;
                if (auto* text = dynamic_cast<cGameText*>(criterion->FindChild("text"))) {
                    rows.push_back(criterion->GetName() + " " + WideToUtf8(text->Text().GetText()));
                    continue;
                }
                for (cGameObject* named : criterion->GetChildren())
                    if (named->IsVisible())
                        rows.push_back(criterion->GetName() + " " + named->GetName());
            }
        EXPECT_EQ(rows, conditions);

        cGameObject* back = popup->FindByPath("root/back");
        ASSERT_NE(back, nullptr);
        back->Transform().UpdateWorldBounds();
        const cBoundingBox& box = back->Transform().GetWorldBounds();
        EXPECT_GE(box.min.x, 0.0f);
        EXPECT_GE(box.min.y, 0.0f);
        EXPECT_LE(box.max.x, 1024.0f);
        EXPECT_LE(box.max.y, kBelowThePanel);
        for (cGameObject* other : map->Locations()) {
            const cVector3 at = other->Transform().GetWorldMatrix().GetTranslation();
            EXPECT_FALSE(at.x > box.min.x - 28.0f && at.x < box.max.x + 28.0f && at.y > box.min.y - 28.0f &&
                         at.y < box.max.y + 28.0f)
                << "covers " << other->GetName();
        }
        popup->HideNow();
    }
}

// A bonus object shows only once a script applies it: one that no shipped script applies
// would never be seen, nor its button answered.
TEST_F(IslandMapContentTest, EveryBonusObjectIsAppliedBySomeScript)
{
    std::set<std::string> applied;
    const std::regex call(R"(apply_bonus\s*\(\s*["']([^"']+)["'])");
    for (const auto& file : std::filesystem::directory_iterator(RESORT_SOURCE_DIR "/content/data/scripts")) {
        std::ifstream lua(file.path());
        const std::string text((std::istreambuf_iterator<char>(lua)), std::istreambuf_iterator<char>());
        for (auto match = std::sregex_iterator(text.begin(), text.end(), call); match != std::sregex_iterator(); ++match)
            applied.insert((*match)[1]);
    }
    cIslandMap* map = Build();
    cGameObject* panel = m_content.Show("global_panel");
    ASSERT_NE(panel, nullptr);
    for (cGameObject* holder : {At(map, "bonus"), panel->FindByPath("line/bonus")}) {
        ASSERT_NE(holder, nullptr);
        for (cGameObject* bonus : holder->GetChildren())
            EXPECT_EQ(applied.count(bonus->GetName()), 1u) << bonus->GetName();
    }
}

TEST_F(IslandMapContentTest, AFreshPlayerCanPlayOnlyTheFirstLocation)
{
    cIslandMap* map = Build();
    map->Show();
    for (const char* route : {"route_1", "route_2"}) {
        EXPECT_FALSE(record->unlockFlags.at(route)) << route;
        EXPECT_FALSE(At(map, route)->IsVisible()) << route;
        EXPECT_TRUE(map->FindChild(std::string("buy_") + route)->IsVisible()) << route;
    }
    std::vector<bool> enabled;
    for (cGameObject* location : map->Locations())
        enabled.push_back(location->IsEnabled());
    EXPECT_EQ(enabled, (std::vector<bool>{true, false, false, false, false, false}));
}

// A fresh player and a record saved before the bonus perks were sold: the map lists every
// research the record lacks as locked and leaves what it lists alone; names that are no
// research (upgrade levels below the researched ones, types without upgrades) stay open.
TEST_F(IslandMapContentTest, TheMapLocksTheResearchesARecordLacksAndNothingElse)
{
    const struct
    {
        const char* label;
        FlagMap saved;
        bool str1, route1;
        int32_t hotelLevel;
    } cases[] = {
        {"fresh", {}, false, false, 1},
        {"old", {{"str_1", true}, {"route_1", true}, {"hotel_button_0#2", true}}, true, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        cPlayerProgress old;
        old.unlockFlags = c.saved;
        cMemoryStream saved;
        old.Write(saved);
        cMemoryStream stream = StreamOf(BytesOf(saved));
        ASSERT_TRUE(record->Read(stream, 1));
        for (const char* perk : {"dop_1", "dop_2", "dop_3"})
            EXPECT_TRUE(IsUnlocked(perk)) << perk << ": absent before the map has shown";

        cIslandMap* map = Build();
        map->Show();
        for (const char* perk : {"dop_1", "dop_2", "dop_3"})
            EXPECT_FALSE(IsUnlocked(perk)) << perk;
        EXPECT_EQ(IsUnlocked("str_1"), c.str1);
        EXPECT_EQ(IsUnlocked("route_1"), c.route1);
        EXPECT_EQ(record->unlockFlags.size(), cBuildingCatalogue::Get()->Researches().size()) << "nothing else listed";
        EXPECT_TRUE(IsUnlocked("hotel_button_0#1"));
        cBuildingCatalogue* catalogue = cBuildingCatalogue::Get();
        for (const char* type : {"hotel_button_0", "raiting_button_0"})
            catalogue->MarkAvailable(type);
        EXPECT_EQ(catalogue->GetUpgradeLevel("hotel_button_0"), c.hotelLevel);
        EXPECT_EQ(catalogue->GetUpgradeLevel("raiting_button_0"), 3);
        map->DeleteLater();
        m_content.scene->Update(0.0f);
    }
}

// Gold on the first location, bronze on the second, the first route bought: the third
// location opens; the fourth waits for the third, the last two for the second route.
TEST_F(IslandMapContentTest, TheMapShowsMedalsAndABoughtRoute)
{
    record->completedLocations["location1"] = {4, 20};
    record->completedLocations["location2"] = {2, 12};
    record->wealth = 1200;
    record->unlockFlags["route_1"] = true;
    cIslandMap* map = Build();
    map->Show();
    for (int frame = 0; frame < 30; ++frame)
        m_content.scene->Update(0.05f);
    ASSERT_EQ(map->GetState(), cGameForm::STATE_WORKING);
    EXPECT_EQ(record->income, 300 + 200);
    EXPECT_EQ(record->peopleTotal, 32);
    EXPECT_TRUE(At(map, "location3")->IsEnabled());
    EXPECT_FALSE(At(map, "location4")->IsEnabled());
    EXPECT_FALSE(At(map, "location5")->IsEnabled());
    EXPECT_TRUE(MatchesGoldenImage(m_content.Draw(0, 0, 1024, 768), "screen_island_map"));
}

// The sea moves under the map while the islands and their buttons stay put, and the sun in
// the north-west shades the islands' southern slopes.
TEST_F(IslandMapContentTest, TheSeaMovesUnderStillIslandsThatTheSunShades)
{
    // Screen pixels, rows from the top: open sea, a locked location's button (Lagoon Point), the middle
    // island's slopes facing the sun (north) and away from it (south).
    constexpr uint32_t kOpenSea[2] = {48, 68}, kButton[2] = {778, 416}, kNorthSlope[2] = {520, 220},
                       kSouthSlope[2] = {520, 340};
    cIslandMap* map = Build();
    map->Show();
    for (int frame = 0; frame < 30; ++frame)
        m_content.scene->Update(0.05f);
    const TestImage before = m_content.Draw();
    m_content.scene->Update(0.5f);
    const TestImage after = m_content.Draw();
    EXPECT_GT(PatchChange(before, after, kOpenSea[0], kOpenSea[1]), 4.0);
    for (const auto& still : {kButton, kNorthSlope, kSouthSlope})
        EXPECT_LT(PatchChange(before, after, still[0], still[1]), 0.5) << still[0] << " " << still[1];

    cGameObject* sun = At(map, "sun");
    ASSERT_NE(sun, nullptr);
    sun->SetVisible(false);
    const TestImage unlit = m_content.Draw();
    EXPECT_LT(PatchBrightness(after, kSouthSlope[0], kSouthSlope[1]),
              PatchBrightness(unlit, kSouthSlope[0], kSouthSlope[1]) - 15.0);
    EXPECT_GT(PatchBrightness(after, kNorthSlope[0], kNorthSlope[1]),
              PatchBrightness(after, kSouthSlope[0], kSouthSlope[1]) + 15.0);
}

// A location's goals beside it (money not yet met) and the next
// route's price with the sign that the wealth falls short.
TEST_F(IslandMapContentTest, TheGoalsAndPricePopupsShowBesideTheirObjects)
{
    record->completedLocations["location1"] = {1, 5};
    record->wealth = 200;
    record->unlockFlags["route_1"] = true;
    cIslandMap* map = Build();
    map->Show();
    for (int frame = 0; frame < 30; ++frame)
        m_content.scene->Update(0.05f);
    // The third location, behind the bought first route, its money not yet met.
    cGameObject* third = At(map, "location3");
    cGameObject* button = map->FindChild("buy_route_2");
    cPopupForm* goals = nullptr;
    cPopupForm* price = nullptr;
    for (const HintEntry& entry : map->Hints()->Entries()) {
        if (entry.object == third)
            goals = entry.source.form;
        if (entry.object == button)
            price = entry.source.form;
    }
    ASSERT_NE(goals, nullptr);
    ASSERT_NE(price, nullptr);
    goals->ShowNear(third);
    price->ShowNear(button);
    for (int frame = 0; frame < 20; ++frame)
        m_content.scene->Update(0.05f);
    const cVector3 at = price->Transform().GetWorldMatrix().GetTranslation();
    EXPECT_EQ(price->GetState(), cGameForm::STATE_WORKING) << at.x << " " << at.y << " " << at.z;
    EXPECT_TRUE(price->IsEffectivelyVisible()) << at.x << " " << at.y << " " << at.z;
    EXPECT_TRUE(price->FindByPath("window/no_money")->IsVisible());
    EXPECT_FALSE(goals->FindByPath("root/slot_1/check")->IsVisible());
    EXPECT_TRUE(MatchesGoldenImage(m_content.Draw(0, 0, 1024, 768), "screen_island_map_popups"));
}

// The assistant speaks over the map from its portrait on the panel: the bubble leaves
// every location and every route button free to be seen and clicked.
TEST_F(IslandMapContentTest, TheAssistantsBubbleCoversNoButtonOfTheMap)
{
    record->enabledCharacters = {"assistant"};
    cIslandMap* map = Build();
    auto* panel = new cGlobalPanel("global_panel", m_content.scene->GetDefaultCamera());
    auto* bubble = new cPlainMessageBubble("common_r");
    bubble->SetParent(m_content.scene->GetDefaultCamera(), false);
    bubble->SetMessage("panel_research", nullptr);
    map->Show();
    panel->Show();
    panel->ShowHelperBubble(*bubble, "assistant");
    for (int frame = 0; frame < 40; ++frame) {
        panel->Tick(0.0f);
        m_content.scene->Update(0.05f);
    }
    ASSERT_EQ(panel->GetState(), cGameForm::STATE_WORKING);
    const cGameObject* body = bubble->FindByPath("back/body");
    ASSERT_NE(body, nullptr);
    const cBoundingBox speech = WorldBox(*body);
    std::vector<const cGameObject*> buttons;
    for (int i = 1; const cGameObject* location = At(map, "location" + std::to_string(i)); ++i)
        buttons.push_back(location);
    for (const cGameObject* child : map->GetChildren())
        if (child->GetName().rfind("buy_", 0) == 0)
            buttons.push_back(child);
    ASSERT_GE(buttons.size(), 6u);
    for (const cGameObject* button : buttons) {
        const cBoundingBox face = WorldBox(*button);
        EXPECT_FALSE(face.min.x < speech.max.x && face.max.x > speech.min.x && face.min.y < speech.max.y &&
                     face.max.y > speech.min.y)
            << button->GetName() << " under the bubble: " << face.min.x << "," << face.min.y << " .. "
            << face.max.x << "," << face.max.y << " against " << speech.min.x << "," << speech.min.y << " .. "
            << speech.max.x << "," << speech.max.y;
    }
}

// The eight looks of the location button from its atlas, side by side: normal, hover,
// pressed and disabled, then the same once passed.
TEST_F(IslandMapContentTest, TheLevelButtonShowsEachLookFromItsAtlas)
{
    struct Look
    {
        bool passed, hover, pressed, enabled;
    };
    const Look looks[] = {
        {false, false, false, true}, {false, true, false, true}, {false, true, true, true}, {false, false, false, false},
        {true, false, false, true},  {true, true, false, true},  {true, true, true, true},  {true, false, false, false},
    };
    std::string xml = R"(<resource type="scene_resource" name="atlas_looks">)";
    for (size_t i = 0; i < std::size(looks); ++i)
        xml += "<level_button name=\"look" + std::to_string(i) +
               R"(" model="map.level" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 )" +
               std::to_string(36 + 64 * i) + " 732 0\"/>";
    const auto scene = CompileSceneXml(xml + "</resource>");
    scene->Register();
    auto* row = new cGameObject("row", m_content.scene->GetDefaultCamera());
    ASSERT_TRUE(LoadSceneInto(*row, "atlas_looks"));
    row->UpdateTransforms(false, true);

    cInputManager& input = *cInputManager::Instance();
    for (size_t i = 0; i < std::size(looks); ++i) {
        auto* button = dynamic_cast<cLevelButton*>(row->GetChildren()[i]);
        ASSERT_NE(button, nullptr);
        // Silent: a click still playing would outlast the content.
        button->SetClickSound("");
        button->SetPassed(looks[i].passed);
        if (looks[i].hover) {
            // The mouse over this button alone: only its own input step runs.
            button->Transform().UpdateWorldBounds();
            const cBoundingBox& box = button->Transform().GetWorldBounds();
            const cVector3 middle = (box.min + box.max) * 0.5f;
            m_content.scene->SetMouseRay({middle.x, middle.y, -1000.0f}, {0.0f, 0.0f, 2000.0f});
            SetLeftMouseButton(input, looks[i].pressed);
            input.Update(0.0f);
            button->HandleInput();
            SetLeftMouseButton(input, false);
            input.Update(0.0f);
        }
        button->SetEnabled(looks[i].enabled);
        EXPECT_EQ(button->IsHovered(), looks[i].hover) << i;
        EXPECT_EQ(button->IsPressed(), looks[i].pressed) << i;
    }
    EXPECT_TRUE(MatchesGoldenImage(m_content.Draw(0, 0, 520, 72), "level_button_atlas_looks"));
    delete row;
    scene->Unregister();
}

} // namespace
