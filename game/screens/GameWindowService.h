// The simulation's way to the game's results window and building info popups: the
// results go to the window loading built, the popups are the game's own kinds.
#pragma once

#include "sim/ScreenServices.h"

class cGameWindowService final : public iGameWindowService
{
public:
    // False while loading has not built the results window yet.
    bool ShowResults(const cLevelInfo& info, const cDelegateRef& onClose) override;
    // Null when the popup's scene is missing.
    cPopupForm* MakeHotelInfoPopup(const std::string& name, cHotel& hotel) override;
    // Null when the popup's scene is missing or the owner is no income building.
    cPopupForm* MakeBuildingInfoPopup(const std::string& name, cGameObject& owner) override;
    bool FillInfoPopup(cPopupForm& popup) override;
};
