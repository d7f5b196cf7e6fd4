// The popups buildings make while the in-level screen runs: the repair popup is the
// screen's own cost popup; every other kind comes from the fallback services.
#pragma once

#include "sim/ScreenServices.h"

class cScreenPopups final : public iPopupService
{
public:
    // The fallback outlives these popups.
    explicit cScreenPopups(iPopupService& fallback) : m_fallback(fallback) {}

    cPopupForm* MakeBuyPopup(const std::string& name, cGameObject& owner) override;
    void SetCost(cPopupForm& popup, int32_t amount) override;
    // A cRepairPopup; null when its scene is missing.
    cPopupForm* MakeRepairPopup(const std::string& name, cGameObject& owner) override;
    // A repair popup of this screen shows the materials against the stock; one the
    // fallback made is left to it.
    void SetRepairCost(cPopupForm& popup, int32_t materials) override;
    void SetText(cPopupForm& popup, int32_t value) override;
    cPopupForm* MakeHotelInfoPopup(const std::string& name, cHotel& hotel) override;
    void FillHotelInfoPopup(cPopupForm& popup, const cHotel& hotel) override;
    cGameObject* HintParent() override;
    cPopupForm* MakeBuildingInfoPopup(const std::string& name, cGameObject& owner) override;
    void FillBuildingInfoPopup(cPopupForm& popup, const std::string& name, int32_t upgradeLevel,
                               int32_t currentIncome, int32_t fullIncome) override;

private:
    iPopupService& m_fallback;
};
