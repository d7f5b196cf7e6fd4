#include "screens/ScreenPopups.h"

#include "screens/CostPopup.h"

#include "framework/SceneResource.h"

cPopupForm* cScreenPopups::MakeBuyPopup(const std::string& name, cGameObject& owner)
{
    return m_fallback.MakeBuyPopup(name, owner);
}

void cScreenPopups::SetCost(cPopupForm& popup, int32_t amount)
{
    m_fallback.SetCost(popup, amount);
}

cPopupForm* cScreenPopups::MakeRepairPopup(const std::string& name, cGameObject& owner)
{
    // Without its scene the building goes without a repair hint, as with the fallback.
    cSceneResourceHandle scene;
    if (!scene.SetByName("repair_popup") || !scene->Data())
        return nullptr;
    return new cRepairPopup(name, &owner);
}

void cScreenPopups::SetRepairCost(cPopupForm& popup, int32_t materials)
{
    if (auto* repair = dynamic_cast<cRepairPopup*>(&popup))
        repair->SetRepairCost(materials);
    else
        m_fallback.SetRepairCost(popup, materials);
}

void cScreenPopups::SetText(cPopupForm& popup, int32_t value)
{
    if (auto* repair = dynamic_cast<cRepairPopup*>(&popup))
        repair->SetText(value);
    else
        m_fallback.SetText(popup, value);
}

cPopupForm* cScreenPopups::MakeHotelInfoPopup(const std::string& name, cHotel& hotel)
{
    return m_fallback.MakeHotelInfoPopup(name, hotel);
}

void cScreenPopups::FillHotelInfoPopup(cPopupForm& popup, const cHotel& hotel)
{
    m_fallback.FillHotelInfoPopup(popup, hotel);
}

cGameObject* cScreenPopups::HintParent()
{
    return m_fallback.HintParent();
}

cPopupForm* cScreenPopups::MakeBuildingInfoPopup(const std::string& name, cGameObject& owner)
{
    return m_fallback.MakeBuildingInfoPopup(name, owner);
}

void cScreenPopups::FillBuildingInfoPopup(cPopupForm& popup, const std::string& name, int32_t upgradeLevel,
                                          int32_t currentIncome, int32_t fullIncome)
{
    m_fallback.FillBuildingInfoPopup(popup, name, upgradeLevel, currentIncome, fullIncome);
}
