/*
 * Adds a building's people to the HUD count when it is owned and working, and takes them off when
 * a sale or demolition finishes. Update does the adding and OnProcessDone the removing, with
 * m_notCounted carrying the state between them.
 */
#include "sim/RatingBuilding.h"

#include "core/StringHelpers.h"
#include "sim/BuildingParams.h"
#include "sim/FallOrder.h"
#include "sim/Level.h"
#include "sim/ScreenServices.h"

cRatingBuilding::cRatingBuilding(const std::string& typeName, cGameObject* parent)
    : cBuilding(typeName, parent), m_people(GetParamInt(GetConfig(), "people", 1))
{
    SetClickSound("rating_click");
}

void cRatingBuilding::Update(float dt)
{
    cBuilding::Update(dt);
    // The flag limits the addition to one update; without it the people would be added again each
    // frame.
    if (m_notCounted && IsPlayerOwn() && ProcessState() == STATE_WORKING) {
        m_notCounted = false;
        ScreenServices().Hud().AddPeople(m_people);
    }
}

void cRatingBuilding::OnProcessDone()
{
    // The state is tested before the base class handles the end of the process.
    if (ProcessState() == STATE_SALE || (ProcessState() == STATE_DEMOLITION && !m_notCounted)) {
        ScreenServices().Hud().AddPeople(-m_people);
        m_notCounted = true;
    }
    cBuilding::OnProcessDone();
}

void cRatingBuilding::OnSelected()
{
    iBuildingShopService& shop = ScreenServices().Shop();
    shop.BindButton("sell", SellAction());
    shop.BindButton("remove", DemolishAction());
    if (!shop.HideSections(*this))
        return;
    shop.SetButtonState("upgrade", false, false);
    // A building without a level counts as one where demolition is not allowed, so both buttons
    // are on.
    const bool ownMenu = !(OwnerLevel() && OwnerLevel()->IsDemolishAllowed());
    shop.SetButtonState("sell", ownMenu, ownMenu);
    shop.SetButtonState("remove", ownMenu, ownMenu);
    shop.UpdatePage();
}

int32_t cRatingBuilding::GetFallOrder() const
{
    return FallOrderOf(GetName(), "raiting_button_", 20);
}

void cRatingBuilding::FillInfoPage()
{
    iGameScreenService& screen = ScreenServices().Screen();
    screen.ShowInfoPage("rating");
    screen.SetInfoPageProperty("rating", "name", "text_id", GetName());
    screen.SetInfoPageProperty("rating", "bag", "text", IntToText(m_people));
}
