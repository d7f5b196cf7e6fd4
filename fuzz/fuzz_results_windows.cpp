// The results window, the building info popups and the tourist meter on arbitrary scene
// bytes (stored, or the XML the compiler takes) as their layouts: each is built, shown,
// clicked and updated, and whatever the layout lacks, nothing crashes, the results'
// "on_close" fires at most once a show and the meter's row stays finite and in number.
#include "FuzzSceneBytes.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "app/Win32Application.h"
#include "framework/SceneManager.h"
#include "framework/SceneResource.h"
#include "input/InputManager.h"
#include "io/MemoryStream.h"
#include "screens/BuildingInfoPopup.h"
#include "screens/GameWidgetTypes.h"
#include "screens/HotelInfoPopup.h"
#include "screens/ResultsWindow.h"
#include "screens/TouristMeter.h"
#include "sim/Hotel.h"
#include "sim/IncomeBuilding.h"
#include "support/MouseButtonInput.h"
#include "xml/XmlDocument.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace fuzz_results_windows {

namespace {

// All four layouts are made from the same input bytes, so one input meets every window in turn.
const char* const kLayouts[] = {cResultsWindow::kScene, "hotel_popup", "income_popup", "no_tourist"};
// At 0.5 a frame this is 12.0 of update time and, with the button down on even frames, 12 clicks.
constexpr int kFrames = 24;

// Shared by CountClose, which raises it, and RunResults, which sets it to 0 before each show.
int g_closes = 0;

void CountClose(cGameObject*)
{
    ++g_closes;
}

void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

// Frames of input and update with the left button going down and up in turn, the mouse on
// the window's centre.
void RunFrames(cSceneManager& scene, cInputManager& input, int frames)
{
    // The ray starts at z -1000 and runs 2000 along z, so it crosses the plane z = 0 half way.
    scene.SetMouseRay({512.0f, 384.0f - 140.0f, -1000.0f}, {0.0f, 0.0f, 2000.0f});
    for (int frame = 0; frame < frames; ++frame) {
        SetLeftMouseButton(input, frame % 2 == 0);
        // The input manager is updated before the scene processes input, so the scene sees this
        // frame's button state and not the last one's.
        input.Update(0.0f);
        scene.ProcessInput();
        scene.Update(0.5f);
    }
    // Leaves the button up even after an odd number of frames, so the next call begins with a real
    // press.
    SetLeftMouseButton(input, false);
    input.Update(0.0f);
}

void RunResults(cSceneManager& scene, cInputManager& input)
{
    auto* window = new cResultsWindow("level_complete", scene.GetRoot());
    scene.Update(0.0f);
    window->SetEventHandler("on_close", MakeDelegate(&CountClose));
    // The window is shown twice to cover opening it again after a close.
    for (int show = 0; show < 2; ++show) {
        g_closes = 0;
        window->Show();
        RunFrames(scene, input, kFrames);
        window->OnOk(nullptr);
        // The second call must not raise a second "on_close", even if a click in the frames above
        // has already closed the window.
        window->OnOk(nullptr);
        RunFrames(scene, input, 4);
        // No close at all is accepted too, since the layout may lack what closing needs.
        Require(g_closes <= 1, "the results closed twice in one show");
        Require(window->Phase() >= 0 && window->Phase() <= cResultsWindow::kLastPhase, "a phase out of range");
    }
    delete window;
}

// Each popup gets its building both as its subject and as its parent, so deleting the two
// buildings at the end takes the popups along.
void RunPopups(cSceneManager& scene, cInputManager& input)
{
    auto* hotel = new cHotel("hotel_button_0", scene.GetRoot());
    auto* hotelPopup = new cHotelInfoPopup("hotel_popup", hotel, hotel);
    auto* building = new cIncomeBuilding("income_button_0", scene.GetRoot());
    auto* buildingPopup = new cBuildingInfoPopup("income_popup", building, building);
    for (int32_t level = 0; level <= 3; ++level) {
        hotel->SetUpgradeLevel(level);
        building->SetUpgradeLevel(level);
        hotel->SetTourists(level);
        hotelPopup->ShowNear(hotel);
        buildingPopup->ShowNear(building);
        RunFrames(scene, input, 2);
        // Hidden at once, so that the next level's ShowNear starts from a hidden popup.
        hotelPopup->HideNow();
        buildingPopup->HideNow();
    }
    delete hotel;
    delete building;
}

void RunMeter(cSceneManager& scene)
{
    auto* meter = new cTouristMeter("meter", scene.GetRoot());
    // The meter is built by hand and not loaded from a scene, so it is given bounds of 80 by 16
    // around the origin before OnLoaded is called.
    meter->Transform().SetLocalBounds(cBoundingBox({-40, -8, 0}, {40, 8, 0}));
    meter->OnLoaded();
    // Counts arrive as text, as properties do: none, a few, a negative one, a large one and one
    // that is no number.
    for (const char* count : {"0", "3", "-4", "250", "abc"}) {
        meter->SetPropertyByName("tourists", count);
        scene.Update(0.5f);
        const std::vector<cVector3> row = meter->Positions();
        // The count is raised to at least 0 before the conversion: -4 allows 0 figures, where a
        // direct cast to size_t would give a huge limit. Fewer figures than tourists are accepted.
        Require(row.size() <= size_t(std::max(meter->Tourists(), 0)), "more figures than tourists");
        for (const cVector3& at : row)
            Require(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z), "a figure off the numbers");
    }
    delete meter;
}

} // namespace

static int TestOneInput(const uint8_t* data, size_t size)
{
    // The initialiser runs on the first input only, and creates the application and the input
    // manager before the scene manager.
    static cSceneManager* const scene = [] {
        cWin32Application::Instance();
        cInputManager::Instance();
        auto* manager = new cSceneManager(sSceneSetup{false});
        RegisterGameWidgetTypes(manager->Factory());
        return manager;
    }();
    cInputManager& input = *cInputManager::Instance();
    std::vector<std::unique_ptr<cSceneResource>> layouts;
    for (const char* name : kLayouts) {
        // Bytes that give no scene end the input here, before any window is built.
        layouts.push_back(SceneFromBytes(name, data, size));
        if (!layouts.back())
            return 0;
        layouts.back()->Register();
    }
    RunResults(*scene, input);
    RunPopups(*scene, input);
    RunMeter(*scene);
    // The layouts are unregistered only after every window made from them is gone, and before the
    // vector destroys them.
    for (auto& layout : layouts)
        layout->Unregister();
    return 0;
}

static const cFuzzTarget kTarget("fuzz_results_windows", &TestOneInput, nullptr);

}  // namespace fuzz_results_windows
