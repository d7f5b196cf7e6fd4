/*
 * Supplies the popups that buildings ask for during a level. Price popups are loaded from a scene,
 * repair popups are a class of their own, and info popups are passed on to the installed game
 * windows, giving null when there are none. Hints hang under one manager, created on demand and
 * tracked by script id.
 */
#include "screens/ScreenPopups.h"

#include "screens/CostPopup.h"

#include "framework/HintController.h"
#include "framework/PopupForm.h"
#include "framework/SceneResource.h"
#include "script/ScriptObjectTable.h"

cPopupForm* MakeScenePopup(const std::string& name, cGameObject& owner)
{
    cSceneResourceHandle scene;
    // The scene is checked before anything is created, so a missing one leaves no empty popup
    // under the owner.
    if (!scene.SetByName(name) || !scene->Data())
        return nullptr;
    auto* popup = new cPopupForm(name, &owner);
    popup->Load(scene->Root());
    return popup;
}

void cScreenPopups::SetHintOwner(cGameObject& owner)
{
    m_hintOwnerId = cScriptObjectTable::Get().IdOf(&owner);
}

cPopupForm* cScreenPopups::MakeBuyPopup(const std::string& name, cGameObject& owner)
{
    return MakeScenePopup(name, owner);
}

void cScreenPopups::SetCost(cPopupForm& popup, int32_t amount)
{
    if (cGameObject* cost = popup.FindDescendant("cost"))
        cost->SetPropertyByName("text", std::to_string(amount));
}

cPopupForm* cScreenPopups::MakeRepairPopup(const std::string& name, cGameObject& owner)
{
    // Without its scene the building goes without a repair hint.
    cSceneResourceHandle scene;
    // The scene is only tested here, under a fixed name whatever name the popup gets; the popup
    // itself is built from name and owner.
    if (!scene.SetByName("repair_popup") || !scene->Data())
        return nullptr;
    return new cRepairPopup(name, &owner);
}

void cScreenPopups::SetRepairCost(cPopupForm& popup, int32_t materials)
{
    // Any other kind of popup, such as a price popup, passes through unchanged.
    if (auto* repair = dynamic_cast<cRepairPopup*>(&popup))
        repair->SetRepairCost(materials);
}

void cScreenPopups::SetText(cPopupForm& popup, int32_t value)
{
    if (auto* repair = dynamic_cast<cRepairPopup*>(&popup))
        repair->SetText(value);
}

cPopupForm* cScreenPopups::MakeHotelInfoPopup(const std::string& name, cHotel& hotel)
{
    iGameWindowService* windows = InstalledGameWindows();
    return windows ? windows->MakeHotelInfoPopup(name, hotel) : nullptr;
}

void cScreenPopups::FillHotelInfoPopup(cPopupForm& popup, const cHotel&)
{
    if (iGameWindowService* windows = InstalledGameWindows())
        windows->FillInfoPopup(popup);
}

cPopupForm* cScreenPopups::MakeBuildingInfoPopup(const std::string& name, cGameObject& owner)
{
    iGameWindowService* windows = InstalledGameWindows();
    return windows ? windows->MakeBuildingInfoPopup(name, owner) : nullptr;
}

void cScreenPopups::FillBuildingInfoPopup(cPopupForm& popup, const std::string&, int32_t, int32_t, int32_t)
{
    if (iGameWindowService* windows = InstalledGameWindows())
        windows->FillInfoPopup(popup);
}

cGameObject* cScreenPopups::HintParent()
{
    cScriptObjectTable& objects = cScriptObjectTable::Get();
    // A manager that still exists is returned again. Once its id no longer resolves, a new one is
    // made under the owner, or null is returned if the owner is gone too.
    if (cGameObject* hints = objects.Find(m_hintParentId))
        return hints;
    cGameObject* owner = objects.Find(m_hintOwnerId);
    if (!owner)
        return nullptr;
    auto* hints = new cHintController("hint_manager", owner);
    // Remembering the id is what makes the next call find this manager instead of adding a second.
    m_hintParentId = objects.IdOf(hints);
    return hints;
}
