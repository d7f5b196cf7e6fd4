/*
 * Runs one delivery at a time for a page of offer buttons. A click looks up the offer at the
 * button's index, hides the buttons, takes the price and starts the progress display; Advance()
 * then moves that display on and Finish() brings the page back to idle. The derived page holds the
 * offers and the script command's handling, and is reached through virtual calls. The button order
 * is the offer order, so both must be kept in step.
 */
#include "screens/DeliveryPage.h"

#include "core/Logger.h"
#include "core/StringHelpers.h"
#include "script/ScriptArgs.h"
#include "script/ScriptServer.h"
#include "sim/PlayerProgress.h"
#include "sim/ScreenServices.h"

#include <algorithm>

namespace {

const std::string kBuild = "build";
const char* const kFromScreen = "../";

} // namespace

cDeliveryPage::cDeliveryPage(const std::string& name, cGameObject* parent, const char* command,
                             const char* startSound)
    : cGamePage(name, parent), m_command(command)
{
    cScriptServer::Instance()->RegisterCommand(m_command, MakeDelegate(this, &cDeliveryPage::Command));
    m_completeSound.SetByName("delivery_complete");
    m_startSound.SetByName(startSound);
}

cDeliveryPage::~cDeliveryPage()
{
    // No script may reach a page that is gone.
    if (cScriptServer::IsAlive())
        cScriptServer::Instance()->RegisterCommand(m_command, cDelegateRef());
}

// The extra button comes last, so its offer index equals the number of numbered buttons found:
// after three of them it is 3.
void cDeliveryPage::CollectButtons(const std::string& prefix, const char* extra)
{
    m_buttons.clear();
    FindNumberedChildren(m_buttons, prefix, 0);
    if (extra) {
        if (cGameObject* button = FindChild(extra))
            m_buttons.push_back(button);
        else
            LOG_ERROR("%s: no \"%s\"", GetName().c_str(), extra);
    }
    for (cGameObject* button : m_buttons)
        button->SetEventHandler("on_click", MakeDelegate(this, &cDeliveryPage::OnButtonClick));
}

const std::vector<cGameObject*>& cDeliveryPage::Progress()
{
    if (m_progressFound)
        return m_progress;
    // Set before the search, so that a missing object is logged once and not at each call. Paths
    // set after this have no effect.
    m_progressFound = true;
    for (const std::string& path : m_progressPaths) {
        const bool fromScreen = path.rfind(kFromScreen, 0) == 0;
        const cGameObject* base = fromScreen ? GetParent() : this;
        // The three characters of "../" are cut off because the search already starts at the
        // parent.
        cGameObject* object = base ? base->FindByPath(fromScreen ? path.substr(3) : path) : nullptr;
        if (object)
            m_progress.push_back(object);
        else
            LOG_ERROR("%s: no \"%s\"", GetName().c_str(), path.c_str());
    }
    return m_progress;
}

void cDeliveryPage::SetProgressVisible(bool visible)
{
    for (cGameObject* object : Progress())
        object->SetVisible(visible);
}

void cDeliveryPage::Reset()
{
    for (cGameObject* button : m_buttons)
        button->SetVisible(true);
    SetProgressVisible(false);
    m_currentOffer = -1;
    ClearOffers();
}

void cDeliveryPage::OnButtonClick(cGameObject* button)
{
    const auto found = std::find(m_buttons.begin(), m_buttons.end(), button);
    if (found == m_buttons.end())
        return;
    const size_t index = size_t(found - m_buttons.begin());
    const DeliveryOffer* offer = OfferAt(index);
    // Nothing has changed up to here, so a click on a button without an offer leaves the page
    // idle.
    if (!offer || !offer->IsMade())
        return;
    // With all the buttons hidden, no second delivery can be picked until Finish() or Reset()
    // shows them.
    for (cGameObject* each : m_buttons)
        each->SetVisible(false);
    m_currentOffer = int32_t(index);
    m_elapsed = 0.0f;
    // Posed by hand from here on: started, then held at once.
    for (cGameObject* object : Progress()) {
        object->VisualTree().PlayAnimation(kBuild);
        object->VisualTree().PauseAnimation();
        object->Motion().PlayMotion(kBuild);
        object->Motion().StopMotion();
    }
    SetProgressVisible(true);
    ScreenServices().Hud().AddMoney(-offer->price, false);
    PlayEffect(m_startSound);
    ScreenServices().Screen().SetFrozen(false);
}

// With 2.5 s gone of 10 the share is 0.25, and a motion 4 s long is set to its first second. At 1
// the objects are not posed any more; the caller is expected to see the full share and call
// Finish().
float cDeliveryPage::Advance(float dt, float time)
{
    m_elapsed += dt;
    // A delivery without a time is there at the first step that moves time on.
    const float progress = time > 0.0f ? std::clamp(m_elapsed / time, 0.0f, 1.0f) : (m_elapsed > 0.0f ? 1.0f : 0.0f);
    if (progress < 1.0f)
        for (cGameObject* object : Progress()) {
            object->VisualTree().SetAnimationPhase(progress);
            object->Motion().SetMotionTime(kBuild, progress * object->Motion().GetMaxMotionLength());
        }
    return progress;
}

// Hands out no goods itself. The page has to use CurrentOffer() before this call, which sets it
// back to -1.
void cDeliveryPage::Finish()
{
    PlayEffect(m_completeSound);
    for (cGameObject* button : m_buttons)
        button->SetVisible(true);
    SetProgressVisible(false);
    m_currentOffer = -1;
}

void cDeliveryPage::EnableAffordable(const std::vector<DeliveryOffer>& offers)
{
    const cPlayerProgress* record = cPlayerProgress::Current();
    const int32_t money = record ? record->levelMoney : 0;
    // Stops at the shorter of the two lists; buttons beyond the offers keep their state. A price
    // equal to the money is still affordable.
    for (size_t i = 0; i < offers.size() && i < m_buttons.size(); ++i)
        m_buttons[i]->SetEnabled(offers[i].IsMade() && offers[i].price <= money);
}

void cDeliveryPage::ShowOfferTexts(size_t index, const DeliveryOffer& offer)
{
    if (index >= m_buttons.size())
        return;
    // An amount of 20 reads "x20"; a button without an offer gets empty texts, which wipes those
    // of an earlier level.
    SetObjectPropertyByName(m_buttons[index]->FindChild("lot"), "text",
                            offer.IsMade() ? std::string("x").append(IntToText(offer.amount)) : "");
    SetObjectPropertyByName(m_buttons[index]->FindChild("price"), "text", offer.IsMade() ? IntToText(offer.price) : "");
}

bool cDeliveryPage::IsShownOnScreen(const cGameObject& object)
{
    for (const cGameObject* each = &object; each; each = each->GetParent())
        if (!each->IsVisible())
            return false;
    return true;
}

bool ReadOfferArguments(cScriptArgs& args, size_t count, size_t& index, DeliveryOffer& offer)
{
    // Starts out of range, so that an index left unread is refused. On refusal neither index nor
    // offer is touched.
    int32_t at = -1;
    args.GetInt(1, at);
    if (at < 0 || size_t(at) >= count)
        return false;
    index = size_t(at);
    args.GetInt(2, offer.amount);
    args.GetInt(3, offer.price);
    args.GetFloat(4, offer.time);
    return true;
}
