// The popups buildings make while a level runs on the in-level screen: price popups from
// their scenes, the screen's own repair popup, the game windows' info popups, and a hint
// manager of the level's for the hints of scripted shop buttons.
#pragma once

#include "sim/ScreenServices.h"

#include <cstdint>
#include <string>

// A popup from the scene of that name under the owner; none without the scene.
cPopupForm* MakeScenePopup(const std::string& name, cGameObject& owner);

class cScreenPopups final : public iPopupService
{
public:
    // The hint manager is made under the owner (the running level) when first asked for.
    void SetHintOwner(cGameObject& owner);

    cPopupForm* MakeBuyPopup(const std::string& name, cGameObject& owner) override;
    // Writes the amount into the popup's "cost" text.
    void SetCost(cPopupForm& popup, int32_t amount) override;
    // A cRepairPopup; null when its scene is missing.
    cPopupForm* MakeRepairPopup(const std::string& name, cGameObject& owner) override;
    // The materials against the stock, and the workers, on a repair popup of this screen.
    void SetRepairCost(cPopupForm& popup, int32_t materials) override;
    void SetText(cPopupForm& popup, int32_t value) override;
    // The game windows' hover popups; none without the windows.
    cPopupForm* MakeHotelInfoPopup(const std::string& name, cHotel& hotel) override;
    void FillHotelInfoPopup(cPopupForm& popup, const cHotel& hotel) override;
    cGameObject* HintParent() override;
    cPopupForm* MakeBuildingInfoPopup(const std::string& name, cGameObject& owner) override;
    void FillBuildingInfoPopup(cPopupForm& popup, const std::string& name, int32_t upgradeLevel,
                               int32_t currentIncome, int32_t fullIncome) override;

private:
    // By script id: the level that owns them goes before the services.
    int32_t m_hintOwnerId = 0;
    int32_t m_hintParentId = 0;
};
