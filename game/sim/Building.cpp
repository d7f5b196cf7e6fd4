/*
 * Sets up a building's signs, hints, bound properties and menu handlers, and keeps track of the
 * selected building. The constructor makes the hint controllers and the sale popup; OnLoaded then
 * finds the signs, copes with missing ones, and joins the sale sign's buy button to the popup and
 * to Buy. One static pointer is shared by all buildings: Select sets it and ClearSelection empties
 * it, also when the selected building is destroyed.
 */
#include "sim/Building.h"

#include "core/PropertyKey.h"
#include "framework/HintController.h"
#include "framework/MessageBoxes.h"
#include "framework/NamedSound.h"
#include "framework/PopupForm.h"
#include "framework/PropertyBinding.h"
#include "sim/BuildingConfig.h"
#include "sim/Level.h"
#include "sim/OptionalObjects.h"
#include "sim/OverlapArea.h"
#include "sim/ScreenServices.h"

namespace {

constexpr float kHintDelay = 1.0f;
constexpr float kSupportHintDelay = 0.5f;
// Anchor bit 2: the popup sits on the min-y side of the sign.
constexpr int32_t kSellPopupAnchor = 2;

// Every building binds the same names: their ids are found once.
struct sBuildingKeys
{
    cPropertyKey minCost{"min_cost"};
    cPropertyKey maxCost{"max_cost"};
    cPropertyKey playerOwn{"player_own"};
    cPropertyKey clickSound{"click_snd"};
};

const sBuildingKeys& Keys()
{
    static const sBuildingKeys keys;
    return keys;
}

} // namespace

cBuilding::cBuilding(const std::string& typeName, cGameObject* parent)
    : cPlaceable(typeName, parent), m_level(dynamic_cast<cLevel*>(parent))
{
    m_hints = new cHintController("hints", this);
    m_hints->delay = kHintDelay;
    m_supportHints = new cHintController("support_hints", this);
    m_supportHints->delay = kSupportHintDelay;
    m_sellPopup = ScreenServices().Popups().MakeBuyPopup("sell_hint", *this);
    if (m_sellPopup) {
        m_sellPopup->anchor = kSellPopupAnchor;
        m_sellPopup->verticalFlip = false;
    }
    // The two costs are bound straight to their fields, while player_own goes through its setter,
    // so that writing the property also switches the signs.
    Properties().BindInt(Keys().minCost, &m_minCost);
    Properties().BindInt(Keys().maxCost, &m_maxCost);
    BindBoolProperty(this, Keys().playerOwn, this, &cBuilding::IsPlayerOwn, &cBuilding::SetPlayerOwn);
    BindPropertyCallbacks<cBuilding>(this, Keys().clickSound, this, nullptr, &cBuilding::SetClickSound);
}

cBuilding::~cBuilding()
{
    // The derived part is already gone here, so ClearSelection reaches this class's empty
    // OnDeselected and not a family's override.
    if (sSelected == this)
        ClearSelection();
    // The question about pulling it down goes with it: its answer would reach a freed building.
    cMessageBoxes::Dismiss(m_demolishAction);
    // Nothing may reach a building that is gone: not the level's lists, not the
    // workers still on their way.
    if (m_level)
        m_level->RemoveBuilding(*this);
    ScreenServices().Hud().ReturnWorkers(*this);
}

void cBuilding::OnLoaded()
{
    cPlaceable::OnLoaded();
    ShowChild("builds", false);
    ShowChild("lux", false);
    m_light = FindChild("light");
    SetVisibleIfAny(m_light, false);
    m_info = FindChild("info");
    SetVisibleIfAny(m_info, false);
    m_cost = FindChild("cost");
    SetVisibleIfAny(m_cost, false);
    // The sale sign and the glow are looked up through the parent, unlike the signs above, which
    // are the building's own children.
    m_saleSign = FindByPath("parent/sales");
    if (m_saleSign) {
        m_saleSign->SetVisible(false);
        if (cGameObject* buy = m_saleSign->FindChild("buy")) {
            m_hints->WatchObject(buy, cHintSource{m_sellPopup, {}});
            buy->SetEventHandler("on_click", BuyAction());
        }
    }
    m_glow = FindByPath("parent/glow");
    SetVisibleIfAny(m_glow, false);
    m_hints->SetHintPlacement(this, Footprint());
    // This call is virtual and comes last, so a family's override finds the sign pointers already
    // set.
    SetPlayerOwn(true);
}

const cDelegateRef& cBuilding::SellAction()
{
    return KeptDelegate(m_sellAction, this, &cBuilding::StartSale);
}

const cDelegateRef& cBuilding::CancelAction()
{
    return KeptDelegate(m_cancelAction, this, &cBuilding::CancelProcess);
}

const cDelegateRef& cBuilding::DemolishAction()
{
    // The destructor hands this kept delegate to cMessageBoxes::Dismiss, so it has to stay the
    // same one for the building's whole life.
    return KeptDelegate(m_demolishAction, this, &cBuilding::StartDemolish);
}

const cDelegateRef& cBuilding::BuyAction()
{
    return KeptDelegate(m_buyAction, this, &cBuilding::Buy);
}

void cBuilding::Select()
{
    ScreenServices().Shop().Open(*this);
    SetVisibleIfAny(m_light, true);
    // Set last: while the shop opens, Selected() still gives the earlier building or none.
    sSelected = this;
}

void cBuilding::ClearSelection()
{
    if (cBuilding* selected = sSelected) {
        // The pointer is emptied only after the hook, so OnDeselected still sees its building as
        // the selected one. The shop page is left even when nothing was selected.
        selected->m_hints->ForceHint(selected, false);
        SetVisibleIfAny(selected->m_light, false);
        selected->OnDeselected();
        sSelected = nullptr;
    }
    ScreenServices().Screen().LeaveShopPage();
}

void cBuilding::SetPlayerOwn(bool own)
{
    m_playerOwn = own;
    ShowChild("not_owned", !own);
    ShowIncomeSign(own);
}

void cBuilding::ShowIncomeSign(bool show)
{
    cGameObject* income = FindChild("income");
    // A sign already in the wanted state is left alone, so repeated calls do not start its
    // animation again.
    if (!income || income->IsVisible() == show)
        return;
    income->SetVisible(show);
    // Started and halted within one call, the animation and the motion get no time to advance,
    // which leaves the sign at their beginning.
    income->VisualTree().PlayAnimation("income");
    income->Motion().PlayMotion("income");
    income->VisualTree().PauseAnimation();
    income->Motion().StopMotion();
}

void cBuilding::SetClickSound(const std::string& name)
{
    SetNamedSound(m_clickSound, name, GetName());
}

int32_t cBuilding::GetMaterialsValue() const
{
    return GetConfig() ? GetConfig()->materials : 0;
}

int32_t cBuilding::GetPrice() const
{
    // The first upgrade cost serves as the price; a type without a config costs 0.
    return GetConfig() ? GetConfig()->upgradeCost[0] : 0;
}

bool cBuilding::Overlaps(const cGameObject& area) const
{
    return Overlaps(cOverlapArea(area));
}

void cBuilding::ShowChild(const char* name, bool show)
{
    SetVisibleIfAny(FindChild(name), show);
}

void cBuilding::PlayAnimations(const std::string& name)
{
    Motion().PlayMotion(name);
    VisualTree().PlayAnimation(name);
}
