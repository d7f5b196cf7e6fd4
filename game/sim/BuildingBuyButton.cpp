/*
 * Carries a plot through its purchase in two steps. Buy starts the "buy" animation and sets
 * m_bought, and Update then waits until neither the motion nor the animation of that name is
 * playing. Only after that does Update queue the plot's deletion, take it out of the level and
 * charge the offer price, so the money leaves at the end of the animation and not at the click.
 */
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
    // The sparkle waits for the purchase.
    SetVisibleIfAny(FindByPath("parent/sfx"), false);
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
    SetVisibleIfAny(FindByPath("parent/sfx"), true);
}

void cBuildingBuyButton::FillInfoPage()
{
    iGameScreenService& screen = ScreenServices().Screen();
    screen.ShowInfoPage("support");
    screen.SetInfoPageProperty("support", "name", "text_id", GetName());
    screen.SetInfoPageProperty("support", "desc", "text_id", GetName() + "_info");
}

void cBuildingBuyButton::Update(float dt)
{
    cBuilding::Update(dt);
    // A plot already waiting for deletion returns here too, so a later Update cannot charge the
    // price twice.
    if (!m_bought || IsDeletePending() || Motion().IsMotionPlaying("buy") || VisualTree().IsAnimationPlaying("buy"))
        return;
    DeleteLater();
    if (cLevel* level = OwnerLevel())
        level->RemoveBuilding(*this);
    ScreenServices().Hud().AddMoney(-OfferPrice(), false);
}
