// Offers: a building that belongs to nobody shows its sale sign for a while at a
// drawn price, and the player may buy it while the sign stands.
#include "sim/Building.h"

#include "core/Random.h"
#include "core/StringHelpers.h"
#include "framework/HintController.h"
#include "sim/Level.h"
#include "sim/PlayerProgress.h"
#include "sim/ScreenServices.h"

namespace {

// Drawn prices above this are rounded down to whole hundreds.
constexpr int32_t kOfferPriceStep = 100;

} // namespace

bool cBuilding::CanBeOffered() const
{
    return !m_playerOwn && (!m_saleSign || !m_saleSign->IsVisible());
}

void cBuilding::OnForSale(float duration)
{
    m_price = m_minCost;
    if (m_maxCost > m_minCost)
        m_price = m_minCost + Random() % (m_maxCost - m_minCost);
    if (m_minCost != m_maxCost && m_price > kOfferPriceStep)
        m_price = m_price / kOfferPriceStep * kOfferPriceStep;
    m_offerExpired = false;
    if (m_saleSign)
        m_saleSign->SetVisible(true);
    if (m_cost) {
        m_cost->SetVisible(true);
        m_cost->SetPropertyByName("text", IntToText(m_price));
    }
    m_offerCountdown = duration;
    if (m_level)
        m_level->CallScriptEvent("OnForSale", this);
}

void cBuilding::UpdateOffer(float dt)
{
    if (!m_saleSign || !m_saleSign->IsVisible())
        return;
    UpdateBuyButton();
    m_offerCountdown -= dt;
    if (m_sellPopup)
        ScreenServices().Popups().SetCost(*m_sellPopup, m_price);
    if (m_offerCountdown >= 0.0f)
        return;
    // Disabling drops a support hint that the sign may be showing.
    m_supportHints->SetEnabled(false);
    m_offerExpired = true;
    m_saleSign->SetVisible(false);
    if (m_cost)
        m_cost->SetVisible(false);
    if (sSelected == this)
        ClearSelection();
    m_supportHints->SetEnabled(true);
}

void cBuilding::Buy()
{
    iBuildingShopService& shop = ScreenServices().Shop();
    shop.BindButton("sell", SellAction());
    shop.BindButton("remove", DemolishAction());
    if (m_level)
        m_level->PlaySound("money");
    SetPlayerOwn(true);
    PlayAnimations("buy");
    if (m_cost)
        m_cost->SetVisible(false);
    if (m_saleSign)
        m_saleSign->SetVisible(false);
    // The buy buttons are enabled only while the money covers the price.
    ScreenServices().Hud().AddMoney(-m_price, false);
    if (sSelected == this)
        ClearSelection();
    ScreenServices().Screen().SetFrozen(false);
    ScreenServices().Hud().UpdateMinusState();
}

void cBuilding::ShowOfferPrice()
{
    iBuildingShopService& shop = ScreenServices().Shop();
    shop.ShowBuyCost(m_price);
    if (!shop.HideSections(*this))
        return;
    // While the sign stands the shop's page opens with "buy", enabled when the money covers it.
    if (m_saleSign && m_saleSign->IsVisible()) {
        const cPlayerProgress* record = cPlayerProgress::Current();
        shop.SetButtonState("buy", true, record && record->levelMoney >= m_price);
    }
    shop.UpdatePage();
}

void cBuilding::UpdateBuyButton()
{
    cGameObject* buy = m_saleSign ? m_saleSign->FindChild("buy") : nullptr;
    if (!buy)
        return;
    const cPlayerProgress* record = cPlayerProgress::Current();
    const int32_t money = record ? record->levelMoney : 0;
    buy->SetEnabled(money >= m_price);
}
