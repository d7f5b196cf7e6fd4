// The first location played headless from the real content as a player would: the
// opening fall, a hotel built with the mouse, the offered hotel bought, the goals
// completed and the results closed; the record keeps the medal through a save.
#include "ContentScene.h"
#include "LocationDemo.h"
#include "ScreenSetup.h"
#include "script/TestScript.h"
#include "support/MouseButtonInput.h"

#include "app/Win32Application.h"
#include "core/Random.h"
#include "framework/GameCamera.h"
#include "graphics/text/DirectXGraphicsText.h"
#include "input/InputManager.h"
#include "profile/ProfileManager.h"
#include "script/ScriptObjectTable.h"
#include "script/ScriptServer.h"
#include "sim/Building.h"
#include "sim/BuildingCatalogue.h"
#include "sim/Level.h"
#include "sim/LevelEvent.h"
#include "sim/PlainScreenServices.h"
#include "sim/PlayerProgress.h"
#include "sim/QuestManager.h"
#include "support/ByteStreams.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr float kPlayStep = 1.0f / 30.0f;
constexpr uint8_t kPlayF8ScanCode = 0x42;
// Where the new hotel's 2 x 2 footprint goes: above the road, right of the offered hotel.
constexpr int32_t kNewHotelColumn = 11;
constexpr int32_t kNewHotelRow = 5;
constexpr int32_t kOfferedHotelCell = 70;

void KeepCamerasOffTheMouseRay(cGameObject& object)
{
    if (auto* camera = dynamic_cast<cGameCamera*>(&object))
        camera->mouseRayEnabled = false;
    for (cGameObject* child : object.GetChildren())
        KeepCamerasOffTheMouseRay(*child);
}

class LocationPlayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(m_content.Open());
        // Script files join a group only once the script server knows their kind.
        cScriptServer::Instance();
        cResourceManager::Instance()->RemoveGroup("data");
        cResourceManager::Instance()->AddGroup("data");
        cDirectXGraphicsText::Instance()->AddFont(0, "font_body");
        SetUpDefaultCamera();
        m_record.MakeCurrent();
        m_catalogue = cBuildingCatalogue::Instance();
        if (cLevelEventTypes::Instance()->IndexOf("building_sale") < 0)
            cLevelEventTypes::Instance()->AddStandardKinds();
        cWin32Application::Instance();
        m_input = cInputManager::Instance();
        SetButton(false);
        m_savedCheat = cProfileManager::Instance()->IsCheatMode();
    }
    void TearDown() override
    {
        cProfileManager::Instance()->SetCheatMode(m_savedCheat);
        m_content.DestroyScene();
        DestroySingleton(m_catalogue);
        m_content.Close();
    }

    void Frame()
    {
        m_input->Update(0.0f);
        m_content.scene->ProcessInput();
        m_content.scene->Update(kPlayStep);
    }
    // Frames until the condition holds, for at most the seconds given.
    bool FramesUntil(float seconds, const std::function<bool()>& done)
    {
        for (int frame = 0; frame < int(seconds / kPlayStep); ++frame) {
            if (done())
                return true;
            Frame();
        }
        return done();
    }
    // Headless there is no window cursor: the cameras leave the scene's mouse ray to the
    // test, which aims it along +z as the camera looks: a segment through the scene's depth.
    void MouseAt(const cVector3& point)
    {
        KeepCamerasOffTheMouseRay(*m_content.scene->GetRoot());
        m_content.scene->SetMouseRay({point.x, point.y, -1000.0f}, {0.0f, 0.0f, 2000.0f});
    }
    void SetButton(bool down) { SetLeftMouseButton(*m_input, down); }
    void Click(const cVector3& point)
    {
        MouseAt(point);
        SetButton(true);
        Frame();
        SetButton(false);
        Frame();
    }
    void PressKey(uint8_t scanCode)
    {
        sInputEvent event;
        event.type = eInputEventType::KeyDown;
        event.scanCode = scanCode;
        m_input->OnInputEvent(event);
        Frame();
        event.type = eInputEventType::KeyUp;
        m_input->OnInputEvent(event);
        Frame();
    }

    cContentScene m_content;
    cPlayerProgress m_record;
    cBuildingCatalogue* m_catalogue = nullptr;
    cInputManager* m_input = nullptr;
    bool m_savedCheat = false;
};

cBuilding* OfferedHotel(cLevel& level)
{
    for (iFieldBuilding* building : level.GetField().Buildings()) {
        const CellRect& cells = building->Cells();
        if (cells.top * level.GetField().Width() + cells.left == kOfferedHotelCell)
            return dynamic_cast<cBuilding*>(building);
    }
    return nullptr;
}

int32_t OwnedHotels(cLevel& level)
{
    int32_t owned = 0;
    for (iFieldBuilding* building : level.GetField().Buildings())
        owned += building->IsPlayerOwn() && building->FieldObject().GetName() == "hotel_button_0" ? 1 : 0;
    return owned;
}

bool HasGoalLine(const cPlainScreenServices& services, const std::string& line)
{
    const std::vector<std::string> lines = services.GoalLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(LocationPlayTest, APlayerBuildsAHotelBuysTheOfferedOneFinishesWithAMedalAndTheSaveKeepsIt)
{
    // Passers-by and the offer's price are drawn: the same every run.
    RandomSeedWith(11);
    cLevelInfo info;
    info.name = "location1";
    info.researchPoints = {1, 2, 3, 4};
    cLocationDemo* demo = cLocationDemo::Start(*m_content.scene->GetRoot(), info);
    ASSERT_NE(demo, nullptr);
    cLevel& level = demo->Level();
    cPlainScreenServices& services = demo->Services();

    const int32_t pointsBefore = m_record.researchPoints;
    // The form appears, the plain goals window closes at once and the fall plays.
    ASSERT_TRUE(FramesUntil(30.0f, [&] { return level.started; }));
    EXPECT_TRUE(MatchesGoldenImage(m_content.Draw(), "location1_after_fall", 24, 0.01));

    // A hotel picked from the tools and placed with the mouse beside the road.
    ASSERT_TRUE(services.PickTool("hotel_button_0"));
    MouseAt(level.GetField().CellCenter(kNewHotelColumn, kNewHotelRow));
    Frame();
    EXPECT_TRUE(level.FootprintFits());
    EXPECT_EQ(level.FootprintCell(), (kNewHotelRow - 1) * 16 + kNewHotelColumn - 1);
    const size_t standing = level.GetField().Buildings().size();
    Click(level.GetField().CellCenter(kNewHotelColumn, kNewHotelRow));
    ASSERT_EQ(level.GetField().Buildings().size(), standing + 1);
    EXPECT_EQ(services.Mode(), iToolCursorService::MODE_NONE);
    ASSERT_TRUE(FramesUntil(60.0f, [&] { return OwnedHotels(level) == 1 && m_record.busyWorkers == 0; }));

    // The offered hotel shows its sale sign: selected with a click and bought from the shop.
    cBuilding* offered = OfferedHotel(level);
    ASSERT_NE(offered, nullptr);
    const cGameObject* saleSign = offered->FindByPath("parent/sales");
    ASSERT_NE(saleSign, nullptr);
    ASSERT_TRUE(FramesUntil(30.0f, [&] { return saleSign->IsVisible(); }));
    const int32_t moneyBefore = m_record.levelMoney;
    ASSERT_GE(moneyBefore, offered->OfferPrice());
    const CellRect cells = offered->Cells();
    const cBoundingBox span = level.GetField().CellRectBounds(cells);
    Click((span.min + span.max) * 0.5f);
    EXPECT_EQ(services.LastBuyCost(), offered->OfferPrice()) << "the offer page shows the price";
    ASSERT_TRUE(services.Press("buy"));
    EXPECT_TRUE(offered->IsPlayerOwn());
    EXPECT_EQ(m_record.levelMoney, moneyBefore - offered->OfferPrice());
    ASSERT_TRUE(FramesUntil(5.0f, [&] { return HasGoalLine(services, "goal_hotels 2/2"); }));

    // Tourists move into the hotels, but too few yet: the guests' goal is completed with
    // the debug key.
    EXPECT_FALSE(HasGoalLine(services, "goal_guests 8/8"));
    EXPECT_TRUE(services.ResultsLine().empty());
    cProfileManager::Instance()->SetCheatMode(true);
    PressKey(kPlayF8ScanCode);
    ASSERT_TRUE(FramesUntil(5.0f, [&] { return !services.ResultsLine().empty(); }));
    EXPECT_TRUE(services.CloseResults());
    EXPECT_EQ(m_record.finishedLevel, "location1") << "noted for the quests as the player leaves";
    const LocationResult& result = m_record.completedLocations["location1"];
    // Well within the gold time: the best result and its points.
    EXPECT_EQ(result.medal, cLevelInfo::RESULT_GOLD);
    EXPECT_EQ(m_record.researchPoints, pointsBefore + info.researchPoints.back());

    // The record written and read back keeps the medal and the points.
    cMemoryStream saved;
    m_record.Write(saved);
    cPlayerProgress reloaded;
    cMemoryStream stream = StreamOf(BytesOf(saved));
    ASSERT_TRUE(reloaded.Read(stream, 1));
    EXPECT_EQ(reloaded.completedLocations["location1"].medal, result.medal);
    EXPECT_EQ(reloaded.researchPoints, m_record.researchPoints);
}

// Closing the first location's results brings the bay in its place, on the same record; the
// first level goes at the next frame.
TEST_F(LocationPlayTest, ClosingTheFirstLocationsResultsStartsTheSecond)
{
    RandomSeedWith(5);
    cLocationDemo* first = cLocationDemo::Start(*m_content.scene->GetRoot());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Level().GetName(), "location1");
    ASSERT_TRUE(FramesUntil(30.0f, [&] { return first->Level().started; }));
    // The clock runs once the player acts: the goals are then completed with the debug key.
    first->Services().SetPaused(false);
    cProfileManager::Instance()->SetCheatMode(true);
    PressKey(kPlayF8ScanCode);
    ASSERT_TRUE(FramesUntil(5.0f, [&] { return !first->Services().ResultsLine().empty(); }));
    ASSERT_TRUE(first->Services().CloseResults());

    cLocationDemo* second = first->Successor();
    ASSERT_NE(second, nullptr);
    cLevel& bay = second->Level();
    EXPECT_EQ(bay.GetName(), "location2");
    EXPECT_EQ(cLocationDemo::NextLocation("location2"), "");
    cScriptObjectTable& objects = cScriptObjectTable::Get();
    const int32_t firstId = objects.IdOf(&first->Level());
    Frame();
    EXPECT_EQ(objects.Find(firstId), nullptr) << "the first level is gone";
    EXPECT_EQ(&ScreenServices(), static_cast<iScreenServices*>(&second->Services()));
    // The bay's description stands: the headquarters, two hotels, the income building and the
    // plot (whatever the script builds besides).
    std::map<std::string, int> standing;
    for (iFieldBuilding* building : bay.GetField().Buildings())
        ++standing[building->FieldObject().GetName()];
    EXPECT_EQ(standing["hq"], 1);
    EXPECT_EQ(standing["hotel_button_0"], 2);
    EXPECT_EQ(standing["income_button_0"], 1);
    EXPECT_EQ(standing["ground"], 1);
    ASSERT_TRUE(FramesUntil(30.0f, [&] { return bay.started; }));
    EXPECT_TRUE(HasGoalLine(second->Services(), "goal_hotels_bay 1/3"));
}

TEST_F(LocationPlayTest, TheRecordsQuestsStartWithTheLocationAndHearThatThePlayerLeftIt)
{
    cTestScript quest("q_demo", R"(
        function on_init() char_enable("guide", true) end
        function on_level_complete(name) quest_progress("q_demo", "left " .. name) end)");
    // Gone before its script.
    struct sQuests
    {
        cQuestManager* manager = cQuestManager::Instance();
        ~sQuests() { DestroySingleton(manager); }
    } quests;
    m_record.activeQuests = {"q_demo"};
    cLocationDemo* demo = cLocationDemo::Start(*m_content.scene->GetRoot());
    ASSERT_NE(demo, nullptr);
    ASSERT_TRUE(FramesUntil(30.0f, [&] { return !m_record.enabledCharacters.empty(); }));
    EXPECT_EQ(m_record.enabledCharacters, std::vector<std::string>{"guide"});
    EXPECT_EQ(quests.manager->LoadedQuests(), std::vector<std::string>{"q_demo"});

    demo->Level().OnMap();
    ASSERT_TRUE(FramesUntil(1.0f, [&] { return m_record.finishedLevel.empty(); }));
    EXPECT_EQ(m_record.questProgress["q_demo"], "left location1");
    EXPECT_EQ(demo->Successor(), nullptr) << "a location left unfinished is not followed";
}

} // namespace
