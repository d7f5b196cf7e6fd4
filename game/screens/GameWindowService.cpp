/*
 * Serves the simulation's requests for windows without showing it the concrete classes. The
 * results window is an existing object that is given its data and shown, while an info popup is
 * created on request and filled later through the base type, its real kind found by a cast.
 */
#include "screens/GameWindowService.h"

#include "framework/SceneResource.h"
#include "screens/BuildingInfoPopup.h"
#include "screens/HotelInfoPopup.h"
#include "screens/ResultsWindow.h"
#include "sim/Hotel.h"
#include "sim/IncomeBuilding.h"

namespace {

bool SceneExists(const std::string& name)
{
    cSceneResourceHandle scene;
    // Both steps must succeed: a name that is accepted but brings no data counts as missing too.
    return scene.SetByName(name) && scene->Data();
}

} // namespace

bool cGameWindowService::ShowResults(const cLevelInfo& info, const cDelegateRef& onClose)
{
    cResultsWindow* window = cResultsWindow::Current();
    if (!window)
        return false;
    window->SetLevelInfo(info);
    window->SetEventHandler("on_close", onClose);
    window->Show();
    return true;
}

cPopupForm* cGameWindowService::MakeHotelInfoPopup(const std::string& name, cHotel& hotel)
{
    // The hotel fills both roles here, the owner object and the typed building.
    return SceneExists(name) ? new cHotelInfoPopup(name, &hotel, &hotel) : nullptr;
}

cPopupForm* cGameWindowService::MakeBuildingInfoPopup(const std::string& name, cGameObject& owner)
{
    auto* building = dynamic_cast<cIncomeBuilding*>(&owner);
    return building && SceneExists(name) ? new cBuildingInfoPopup(name, &owner, building) : nullptr;
}

bool cGameWindowService::FillInfoPopup(cPopupForm& popup)
{
    if (auto* hotel = dynamic_cast<cHotelInfoPopup*>(&popup)) {
        hotel->Fill();
        return true;
    }
    if (auto* building = dynamic_cast<cBuildingInfoPopup*>(&popup)) {
        building->Fill();
        return true;
    }
    return false;
}
