/*
 * Runs the hiring page: loading collects the buttons and makes one offer slot for each, commands
 * fill the slots by index, and Update advances the chosen offer until its workers are added to the
 * HUD.
 */
#include "screens/WorkerPage.h"

#include "sim/ScreenServices.h"

cWorkerPage::cWorkerPage(const std::string& name, cGameObject* parent)
    : cDeliveryPage(name, parent, "worker_config", "worker_start")
{
    SetProgressPaths({"build_progress"});
}

void cWorkerPage::OnLoaded()
{
    // The buttons must be collected first, because ClearOffers sizes the offer list by them.
    CollectButtons("worker_button_", nullptr);
    ClearOffers();
}

void cWorkerPage::ClearOffers()
{
    m_offers.assign(m_buttons.size(), {});
    for (size_t i = 0; i < m_offers.size(); ++i)
        ShowOfferTexts(i, m_offers[i]);
}

void cWorkerPage::OnCommand(cScriptArgs* args)
{
    size_t index = 0;
    DeliveryOffer offer;
    if (!ReadOfferArguments(*args, m_offers.size(), index, offer))
        return;
    m_offers[index] = offer;
    ShowOfferTexts(index, offer);
}

const DeliveryOffer* cWorkerPage::OfferAt(size_t index) const
{
    return index < m_offers.size() ? &m_offers[index] : nullptr;
}

void cWorkerPage::Update(float dt)
{
    if (IsRefresh(dt)) {
        if (!IsDelivering(m_currentOffer))
            SetProgressVisible(false);
        EnableAffordable(m_offers);
        // A refresh updates the buttons and moves no hiring time.
        return;
    }
    // A hidden page skips its base update, yet the hiring below still moves on.
    if (IsVisible())
        cGamePage::Update(dt);
    if (!IsDelivering(m_currentOffer))
        return;
    const DeliveryOffer offer = m_offers[size_t(m_currentOffer)];
    if (Advance(dt, offer.time) < 1.0f)
        return;
    ScreenServices().Hud().AddWorkers(offer.amount);
    Finish();
}
