#include "sim/BuildingBuyButton.h"

#include "sim/Level.h"
#include "sim/OptionalObjects.h"
#include "sim/ScreenServices.h"

cBuildingBuyButton::cBuildingBuyButton(const std::string& typeName, cGameObject* parent) : cBuilding(typeName, parent)
{
}

cBuilding* cBuildingBuyButton::Make(const std::string& typeName, cGameObject* parent)
{
    return new cBuildingBuyButton(typeName, parent);
}

void cBuildingBuyButton::OnLoaded()
{
    cBuilding::OnLoaded();
    SetPlayerOwn(false);
    SetOfferExpired(true);
}

void cBuildingBuyButton::Buy()
{
    m_bought = true;
    PlayAnimations("buy");
    if (cLevel* level = OwnerLevel())
        level->PlaySound("money");
    if (Selected() == this)
        ClearSelection();
    ScreenServices().Screen().SetFrozen(false);
    SetVisibleIfAny(FindChild("cost"), false);
    SetVisibleIfAny(FindByPath("parent/sales"), false);
}

void cBuildingBuyButton::Update(float dt)
{
    cBuilding::Update(dt);
    if (!m_bought || IsDeletePending() || Motion().IsMotionPlaying("buy") || VisualTree().IsAnimationPlaying("buy"))
        return;
    DeleteLater();
    if (cLevel* level = OwnerLevel())
        level->RemoveBuilding(*this);
    ScreenServices().Hud().AddMoney(-OfferPrice(), false);
}
