// The player's side of a building: hover and click, the building menu a click
// opens in the shop, the hover hint and the question before a demolition.
#include "sim/Building.h"

#include "framework/HintController.h"
#include "framework/MessageBoxes.h"
#include "framework/PopupForm.h"
#include "input/InputManager.h"
#include "math/Matrix4.h"
#include "sim/Level.h"
#include "sim/ScreenServices.h"
#include "text/TextManager.h"

namespace {

// The remove-cost popup shows the share of the materials a demolition returns.
constexpr double kRemoveCostFactor = 0.8;
// The info popup floats this far in front of the building.
constexpr float kInfoPopupDepth = -1200.0f;
// Anchor bit 1: the popup sits on the max-y side of the building.
constexpr int32_t kInfoPopupAnchor = 1;

// A shown message box keeps the field from reacting to the mouse.
bool AnyMessageBoxShown()
{
    cOkMessageBox* ok = cMessageBoxes::Ok();
    cYesNoMessageBox* yesNo = cMessageBoxes::YesNo();
    cEditMessageBox* edit = cMessageBoxes::Edit();
    return ok && yesNo && edit && (ok->IsVisible() || yesNo->IsVisible() || edit->IsVisible());
}

const WideString& InteractionText(const char* id)
{
    return TextManager::Exists() ? TextManager::Instance()->GetText(id) : TextManager::EmptyText();
}

} // namespace

void cBuilding::PreInput()
{
    m_hovered = !AnyMessageBoxShown() && !m_demolishing && Transform().CollisionShape().HitTest(GetLocalMouseRay());
    if (m_glow)
        m_glow->SetVisible(false);
}

bool cBuilding::HandleInput()
{
    if (AnyMessageBoxShown())
        return cGameObject::HandleInput();
    const bool clicked = m_hovered && cInputManager::Instance()->GetMouse().WasPressed(0);
    if (IsBusy()) {
        // The menu then offers the cancel button (see UpdateSelection).
        if (clicked && !m_cancelCommand.empty() && !m_demolishing)
            Select();
    } else if (clicked && ScreenServices().ToolCursor().Mode() != iToolCursorService::MODE_DEMOLISH) {
        if (m_playerOwn)
            OpenOwnMenu();
        else
            OpenOfferMenu();
    }
    return cGameObject::HandleInput();
}

bool cBuilding::IsBusy() const
{
    return m_processState != STATE_WORKING || ProgressObject() || (m_offerExpired && m_playerOwn);
}

void cBuilding::OpenOwnMenu()
{
    if (m_clickSound && !IsOutOfService())
        PlayEffect(m_clickSound);
    iBuildingShopService& shop = ScreenServices().Shop();
    shop.BindButton("sell", SellAction());
    shop.BindButton("remove", DemolishAction());
    shop.ShowRemoveCost(int32_t(double(GetMaterialsValue()) * kRemoveCostFactor));
    Select();
    OnSelected();
    shop.ShowSellPrice(GetPrice());
}

void cBuilding::OpenOfferMenu()
{
    Select();
    ShowRange();
    ScreenServices().Shop().BindButton("buy", BuyAction());
    ShowOfferPrice();
    UpdateBuyButton();
}

void cBuilding::UpdateSelection()
{
    m_hints->SetEnabled(ScreenServices().ToolCursor().Mode() == iToolCursorService::MODE_NONE);
    if (sSelected != this)
        return;
    if (ProgressObject()) {
        if (!m_cancelCommand.empty())
            ShowCancelButton();
        else
            ClearSelection();
    } else if (m_playerOwn) {
        UpdateMenu();
    } else {
        ScreenServices().Shop().BindButton("buy", BuyAction());
        ShowOfferPrice();
    }
}

void cBuilding::ShowCancelButton()
{
    iBuildingShopService& shop = ScreenServices().Shop();
    if (!shop.HideSections(*this))
        return;
    shop.BindButton(m_cancelCommand, CancelAction());
    shop.SetButtonState(m_cancelCommand, true, true);
    shop.UpdatePage();
}

void cBuilding::AttachInfoPopup(cPopupForm& popup)
{
    cMatrix4 placement = cMatrix4::Identity;
    placement.SetTranslation({0.0f, 0.0f, kInfoPopupDepth});
    popup.Transform().SetLocalMatrix(placement);
    cBoundingBox line;
    if (GetLineBounds(line))
        popup.SetScreenLimits(-1.0f, -1.0f, -1.0f, line.min.y);
    popup.anchor = kInfoPopupAnchor;
    m_hints->WatchObject(this, cHintSource{&popup, {}});
    // The placement sticks only to a watched object.
    m_hints->SetHintPlacement(this, Footprint());
}

bool cBuilding::GetLineBounds(cBoundingBox& box) const
{
    return ScreenServices().Screen().GetLineBounds(box);
}

void cBuilding::AskDemolish()
{
    if (!m_playerOwn || !CanBeDemolished())
        return;
    ScreenServices().ToolCursor().Cancel();
    cMessageBoxes::ShowYesNo(InteractionText("demolish_title"), InteractionText("demolish_ask"), DemolishAction(), {});
    ClearSelection();
}
