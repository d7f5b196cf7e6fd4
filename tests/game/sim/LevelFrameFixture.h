// A running level for the frame update and the field input: a 16 x 6 field of
// 10-unit cells (row 0 at the top, y 60), a tourist figure, the helicopter and
// the income display made of clip objects whose animations last the seconds
// given, a small catalogue, a logging level script, the recording screen
// services and the input manager driven through its event entry.
#pragma once

#include "RecordingScreenServices.h"
#include "script/TestScript.h"
#include "support/BoxHitShape.h"
#include "support/MouseButtonInput.h"
#include "support/SceneFixtures.h"
#include "support/TempFolder.h"

#include "app/Win32Application.h"
#include "core/Random.h"
#include "core/Singleton.h"
#include "framework/EmbeddedVisual.h"
#include "framework/SceneManager.h"
#include "input/InputManager.h"
#include "resource/XmlResource.h"
#include "script/ScriptInterface.h"
#include "sim/BuildingCatalogue.h"
#include "sim/Human.h"
#include "sim/LevelEvent.h"
#include "sim/PlayerProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Plays only the clips it has a length for; another name leaves the current one
// running.
class cFrameClipVisual : public cVisual
{
public:
    void SetAnimSpeed(const std::string& name, float seconds) override { m_lengths[name] = seconds; }
    void PlayAnimation(const std::string& name) override
    {
        if (!m_lengths.count(name))
            return;
        m_name = name;
        m_time = 0;
        m_playing = true;
    }
    void PauseAnimation() override { m_playing = false; }
    void ResumeAnimation() override { m_playing = !m_name.empty() && m_time < m_lengths[m_name]; }
    void Update(float dt) override
    {
        if (!m_playing)
            return;
        m_time += dt;
        m_playing = m_time < m_lengths[m_name];
    }
    bool IsPlaying() const override { return m_playing; }
    bool IsAnimationPlaying(const std::string& name) const override { return m_playing && name == m_name; }
    bool IsCurrentAnimation(const std::string& name) const override { return name == m_name; }
    const std::string& GetAnimationName() const override { return m_name; }

private:
    std::map<std::string, float> m_lengths;
    std::string m_name;
    float m_time = 0;
    bool m_playing = false;
};

class cFrameClipObject : public cGameObject
{
public:
    cFrameClipObject(const std::string& name, cGameObject* parent) : cGameObject(name, parent) {}

private:
    cEmbeddedVisual<cFrameClipVisual> m_clip{*this};
};

// The level's "field": its size in cells comes from the scene, 10 units each.
class cFrameTestField : public cGameObject
{
public:
    cFrameTestField(const std::string& name, cGameObject* parent) : cGameObject(name, parent) {}
    void OnLoaded() override
    {
        const float width = std::stof(GetPropertyByName("width"));
        const float height = std::stof(GetPropertyByName("height"));
        Transform().SetLocalBounds(cBoundingBox({0, 0, 0}, {width * 10, height * 10, 0}));
    }
};

// Types of one to three cells a side; the pier goes on water. Hotels of five places
// earning 20, 30, 40, 50 per tourist by level and of one place; a palm cell adds 5 %.
inline const char* const kFrameCatalogueXml = R"(<catalogue><building_config>
  <building name="hut" size="1, 1" pad_type="land" income="0" materials="0" worker="0" periodicity_buy_time="0"/>
  <building name="lodge" size="2, 2" pad_type="land" income="0" materials="0" worker="0" periodicity_buy_time="0"/>
  <building name="hall" size="3, 3" pad_type="land" income="0" materials="0" worker="0" periodicity_buy_time="0"/>
  <building name="pier" size="1, 1" pad_type="water" income="0" materials="0" worker="0" periodicity_buy_time="0"/>
  <building name="hotel_button_0" size="1, 1" pad_type="land" income="0" materials="0" worker="0"
            periodicity_buy_time="0" building_time="1" demolish_time="1" demolish_worker="0" upgrade_cost_0="300"
            max_people="5" income_0="20" income_1="30" income_2="40" income_3="50"/>
  <building name="hotel_button_1" size="1, 1" pad_type="land" income="0" materials="0" worker="0"
            periodicity_buy_time="0" building_time="1" demolish_time="1" demolish_worker="0" max_people="1"/>
</building_config>
<cell_type_values><cell_type_value cell_type="palm" value="5"/></cell_type_values></catalogue>)";

// A hotel's parts: the free-place sign, the income sign, the level markers and the
// range marker.
inline const char* const kFrameHotelModel = R"(<object name="no_tourist"/><object name="income"/>
  <object name="lux"/><object name="info"><object name="level_1"/><object name="level_2"/><object name="level_3"/></object>
  <object name="parent"><object name="area"/></object>)";

// Logs what the level calls into "log".
inline const char* const kFrameLevelScript = R"(
log = ""
local function Log(text) log = log .. text .. ";" end
function on_game_started() Log("on_game_started") end
function OnTimer(seconds) Log(string.format("OnTimer %.2f", seconds)) end
function OnInsertTourist(hotel) Log("OnInsertTourist") end
)";

class cLevelFrameFixture : public ::testing::Test
{
protected:
    static constexpr int32_t kWidth = 16;
    static constexpr int32_t kHeight = 6;
    // The only drown cell: column 5, row 4.
    static constexpr int32_t kDrownCell = 4 * kWidth + 5;

    void SetUp() override
    {
        RandomSeedWith(7);
        m_manager = new cSceneManager(sSceneSetup{false});
        m_manager->Factory().Register("frame_clip", &CreateObjectOf<cFrameClipObject>);
        m_manager->Factory().Register("frame_test_field", &CreateObjectOf<cFrameTestField>);
        m_manager->GetDefaultCamera()->mouseRayEnabled = false;
        record.MakeCurrent();
        // No research: one tourist kind, no bonus money.
        for (const char* perk : {"str_1", "str_2", "str_3", "tour_1", "tour_2", "tour_3", "dop_1", "dop_2", "dop_3"})
            record.unlockFlags[perk] = false;
        services = std::make_unique<cRecordingScreenServices>(*m_manager->GetRoot());
        AddScene(R"(<resource type="scene_resource" name="bay">
          <frame_test_field name="field" width="16" height="6"/>
          <frame_clip name="cliff"><animation name="fall" speed="0.5"/></frame_clip></resource>)");
        AddScene(R"(<resource type="scene_resource" name="cove">
          <frame_test_field name="field" width="4" height="4"/></resource>)");
        AddScene(TouristSceneXml("tourist"));
        AddScene(R"(<resource type="scene_resource" name="helicopter">
          <frame_clip name="helicopter"><animation name="safe" speed="0.5"/><animation name="up" speed="0.5"/>
            <frame_clip name="rotor"><animation name="spin" speed="60"/></frame_clip></frame_clip>
          </resource>)");
        AddScene(R"(<resource type="scene_resource" name="income_tourist">
          <object name="income"><object name="money"/></object></resource>)");
        AddScene(R"(<resource type="scene_resource" name="buildings">
          <object name="hut"/><object name="lodge"/><object name="hall"/><object name="pier"/>
          <object name="hotel_button_0">)" + std::string(kFrameHotelModel) + R"(</object>
          <object name="hotel_button_1">)" + kFrameHotelModel + R"(</object></resource>)");
        // Passers-by: one figure per way, each stepping for half a second.
        for (const char* name : {"human_1", "human_2", "human_3", "human_4", "human_5"}) {
            std::string xml =
                std::string(R"(<resource type="scene_resource" name=")") + name + R"("><object name="parent">)";
            for (const char* figure : {"up", "left", "right", "down", "stand"})
                xml += std::string(R"(<frame_clip name=")") + figure +
                       R"("><animation name="move" speed="0.5"/></frame_clip>)";
            AddScene(xml + "</object></resource>");
        }
        m_folder.WriteFile("building_config.xml", kFrameCatalogueXml);
        m_catalogueText = std::make_unique<cXmlResource>(
            "building_config", cResourceSource(cCountedRef<cStream>(), m_folder / "building_config.xml", "", false));
        m_catalogueText->Register();
        if (cLevelEventTypes::Instance()->IndexOf("drown_tourist") < 0)
            cLevelEventTypes::Instance()->AddStandardKinds();
        for (const char* name : {"bay", "cove"})
            m_scripts.push_back(std::make_unique<cTestScript>(name, kFrameLevelScript));

        // The application first: singletons go newest first at exit.
        cWin32Application::Instance();
        m_input = cInputManager::Instance();
        // The input manager outlives the test: every test starts with the button
        // up.
        SetButton(false);
        m_input->Update(0.0f);
    }
    void TearDown() override
    {
        level.reset();
        m_scripts.clear();
        services.reset();
        DestroySingleton(m_manager);
        if (cBuildingCatalogue* catalogue = cBuildingCatalogue::Get())
            DestroySingleton(catalogue);
        m_catalogueText->Unregister();
        for (auto& scene : m_scenes)
            scene->Unregister();
    }

    // The drowning figure of a tourist kind: "tourist" for the first, "tourist_1" and on for the others.
    static std::string TouristSceneXml(const std::string& name)
    {
        return R"(<resource type="scene_resource" name=")" + name + R"(">
          <frame_clip name="swimmer">
            <animation name="build" speed="1"/><animation name="disappear" speed="0.5"/>
            <object name="tourist"><object name="focus" local="1 0 0 0 1 0 0 0 1 0 3 0"/><object name="click_area"/></object>
            <object name="rescue"/>
          </frame_clip></resource>)";
    }
    void AddScene(const std::string& xml)
    {
        m_scenes.push_back(CompileSceneXml(xml));
        m_scenes.back()->Register();
    }

    // The level under the scene's root, shown; the medals stay in reach, so no
    // random event runs.
    cLevel& MakeLevel(const char* name = "bay")
    {
        level = std::make_unique<cLevel>(name);
        level->SetParent(m_manager->GetRoot(), false);
        level->Show();
        for (int32_t medal :
             {iLevelHudService::MEDAL_GOLD, iLevelHudService::MEDAL_SILVER, iLevelHudService::MEDAL_BRONZE})
            services->Plain().SetMedalTime(medal, 1000.0f);
        if (cGameObject* body = level->Helicopter() ? level->Helicopter()->FindChild("helicopter") : nullptr)
            body->Transform().SetLocalBounds(cBoundingBox({-20, -20, 0}, {20, 20, 0}));
        return *level;
    }
    // Shown, then frames until the goals are closed and the opening is over; the
    // player has acted, so the screen is no longer frozen.
    cLevel& StartLevel(const char* name = "bay")
    {
        cLevel& started = MakeLevel(name);
        for (int frame = 0; frame < 5 && !started.IsStarted(); ++frame)
            Frame(0.0f);
        EXPECT_TRUE(started.IsStarted());
        services->Plain().SetFrozen(false);
        Global("log");
        return started;
    }
    void Frame(float dt) { m_manager->Update(dt); }

    // A drowning on the one drown cell, the figure's transforms brought up to
    // date.
    cGameObject& Drown()
    {
        level->GetField().SetCellWater(kDrownCell, true);
        level->DrownTourist();
        cGameObject* figure = level->TouristFigure(level->DrowningKind());
        EXPECT_NE(figure, nullptr);
        figure->FindByPath("tourist/click_area")->Transform().CollisionShape().SetCustom(&m_hitBox);
        Frame(0.0f);
        return *figure;
    }

    // The global as text ("nil" when unset); "log" is emptied after reading.
    std::string Global(const char* name)
    {
        const std::string scriptName = level->GetName();
        const auto script =
            std::find_if(m_scripts.begin(), m_scripts.end(), [&](const auto& s) { return s->Name() == scriptName; });
        return ScriptGlobalText(**script, name, std::string(name) == "log");
    }
    bool Logged(const std::string& line) const
    {
        return std::find(services->log.begin(), services->log.end(), line) != services->log.end();
    }

    // Input: the ray along +z through (x, y); a frame reads the input and runs
    // the input pass.
    // A ray along the view's depth through the point (a surfaced swimmer lies far behind the field).
    void MouseAt(const cVector3& point)
    {
        m_manager->SetMouseRay({point.x, point.y, point.z - 100.0f}, {0.0f, 0.0f, 200.0f});
    }
    void InputFrame()
    {
        m_input->Update(0.0f);
        m_manager->ProcessInput();
    }
    void SetButton(bool down) { SetLeftMouseButton(*m_input, down); }
    void Click(const cVector3& point)
    {
        MouseAt(point);
        SetButton(true);
        InputFrame();
        SetButton(false);
        InputFrame();
    }
    void Key(uint8_t scanCode, bool down)
    {
        sInputEvent event;
        event.type = down ? eInputEventType::KeyDown : eInputEventType::KeyUp;
        event.scanCode = scanCode;
        m_input->OnInputEvent(event);
    }

    cPlayerProgress record;
    std::unique_ptr<cRecordingScreenServices> services;
    std::unique_ptr<cLevel> level;
    cSceneManager* m_manager = nullptr;

private:
    std::vector<std::unique_ptr<cSceneResource>> m_scenes;
    std::vector<std::unique_ptr<cTestScript>> m_scripts;
    cTempFolder m_folder;
    std::unique_ptr<cXmlResource> m_catalogueText;
    cInputManager* m_input = nullptr;
    cBoxHitShape m_hitBox;
};
