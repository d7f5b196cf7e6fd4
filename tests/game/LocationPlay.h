// What tests that play the locations headless from the real content stand on: the
// content scene with the level's singletons, fixed frames, and the mouse and keys as a
// player uses them (the mouse ray aimed by the test, the left button and scan codes
// through the input manager).
#pragma once

#include "ContentScene.h"
#include "ScreenSetup.h"
#include "support/MouseButtonInput.h"

#include "app/Win32Application.h"
#include "framework/GameCamera.h"
#include "graphics/text/DirectXGraphicsText.h"
#include "input/InputManager.h"
#include "profile/ProfileManager.h"
#include "script/ScriptServer.h"
#include "sim/Building.h"
#include "sim/BuildingCatalogue.h"
#include "sim/Field.h"
#include "sim/Hotel.h"
#include "sim/LevelEvent.h"
#include "sim/PlayerProgress.h"
#include "support/PlainScreenServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

class cLocationPlayFixture : public ::testing::Test
{
protected:
    static constexpr float kPlayStep = 1.0f / 30.0f;
    // The debug key that completes the goals while cheats are on.
    static constexpr uint8_t kF8ScanCode = 0x42;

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
    // A click in the middle of the building's footprint.
    void ClickBuilding(iFieldBuilding& building, const cField& field)
    {
        const cBoundingBox span = field.CellRectBounds(building.Cells());
        Click((span.min + span.max) * 0.5f);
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

    // A building picked from the tools and placed with the mouse resting on the cell (a 2 x 2
    // footprint then starts one cell up and left); false when it does not stand there.
    bool PlaceWithMouse(cPlainScreenServices& services, cField& field, const std::string& type, int32_t column,
                        int32_t row)
    {
        const size_t standing = field.Buildings().size();
        if (!services.PickTool(type))
            return false;
        Click(field.CellCenter(column, row));
        return field.Buildings().size() == standing + 1;
    }
    // The building at the cell bought from its offer page once its sale sign shows.
    bool BuyWhenOffered(cPlainScreenServices& services, cField& field, int32_t cell)
    {
        cBuilding* offered = BuildingAt<cBuilding>(field, cell);
        if (!offered || !FramesUntil(60.0f, [&] { return !offered->CanBeOffered(); }))
            return false;
        ClickBuilding(*offered, field);
        return services.Press("buy");
    }
    // A click on every broken hotel sends its repair.
    void RepairBrokenHotels(cField& field)
    {
        for (cHotel* hotel : HotelRegistry::All())
            if (hotel->IsBroken() && hotel->IsPlayerOwn() && !hotel->ProgressObject())
                ClickBuilding(*hotel, field);
    }

    static bool HasGoalLine(const cPlainScreenServices& services, const std::string& line)
    {
        const std::vector<std::string> lines = services.GoalLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // The building whose footprint starts at the cell index; null for none.
    template <class T = iFieldBuilding>
    static T* BuildingAt(cField& field, int32_t cell)
    {
        for (iFieldBuilding* building : field.Buildings()) {
            const CellRect& cells = building->Cells();
            if (cells.top * field.Width() + cells.left == cell)
                return dynamic_cast<T*>(building);
        }
        return nullptr;
    }
    static int32_t OwnedOfType(cField& field, const std::string& type)
    {
        int32_t owned = 0;
        for (iFieldBuilding* building : field.Buildings())
            owned += building->IsPlayerOwn() && building->FieldObject().GetName() == type ? 1 : 0;
        return owned;
    }

    cContentScene m_content;
    cPlayerProgress m_record;
    cBuildingCatalogue* m_catalogue = nullptr;
    cInputManager* m_input = nullptr;
    bool m_savedCheat = false;

private:
    static void KeepCamerasOffTheMouseRay(cGameObject& object)
    {
        if (auto* camera = dynamic_cast<cGameCamera*>(&object))
            camera->mouseRayEnabled = false;
        for (cGameObject* child : object.GetChildren())
            KeepCamerasOffTheMouseRay(*child);
    }
};
