/*
 * Keeps two parallel lists of delivery offers, one entry per button, and runs the delivery bought
 * from the active one. OnLoaded sizes the lists, OnCommand fills them and a refresh picks which
 * list counts. Update then advances the delivery, waits for the progress objects to hide and only
 * then pays out.
 */
#include "screens/MaterialPage.h"

#include "script/ScriptArgs.h"
#include "sim/ScreenServices.h"
#include "sim/UnlockFlags.h"

namespace {

const std::string kHide = "hide";

} // namespace

cMaterialPage::cMaterialPage(const std::string& name, cGameObject* parent)
    : cDeliveryPage(name, parent, "material_config", "material_start")
{
    SetProgressPaths({"build_progress", "../back_4/clock", "clock_big"});
}

// The buttons must be collected before ClearOffers, which takes the length of both lists from
// them.
void cMaterialPage::OnLoaded()
{
    CollectButtons("material_button_", "material_button_bonus");
    m_bonus = FindChild("material_button_bonus");
    ClearOffers();
}

void cMaterialPage::OnCommand(cScriptArgs* args)
{
    size_t index = 0;
    DeliveryOffer offer;
    if (!ReadOfferArguments(*args, m_buttons.size(), index, offer))
        return;
    bool improved = false;
    if (args->GetCount() >= 5)
        args->GetBool(5, improved);
    // Without a fifth argument improved stays false and both lists get the offer, so a later
    // improved call overrides only its own list.
    m_improvedOffers[index] = offer;
    if (!improved)
        m_baseOffers[index] = offer;
}

const DeliveryOffer* cMaterialPage::OfferAt(size_t index) const
{
    const std::vector<DeliveryOffer>& offers = ActiveOffers();
    return index < offers.size() ? &offers[index] : nullptr;
}

void cMaterialPage::ClearOffers()
{
    m_baseOffers.assign(m_buttons.size(), {});
    m_improvedOffers.assign(m_buttons.size(), {});
}

void cMaterialPage::ShowBonus(bool shown)
{
    if (m_bonus)
        m_bonus->SetVisible(shown);
}

void cMaterialPage::RefreshLots()
{
    // Both research results are read before ActiveOffers is used below, so buttons and texts
    // follow the list just chosen.
    m_timeFactor = IsUnlocked("mat_2") ? kFastDeliveryFactor : 1.0f;
    m_improved = IsUnlocked("mat_3");
    if (IsDelivering(m_currentOffer)) {
        ShowBonus(false);
    } else {
        SetProgressVisible(false);
        ShowBonus(IsUnlocked("mat_1"));
    }
    const std::vector<DeliveryOffer>& offers = ActiveOffers();
    EnableAffordable(offers);
    for (size_t i = 0; i < offers.size(); ++i)
        ShowOfferTexts(i, offers[i]);
}

bool cMaterialPage::ProgressHidden()
{
    bool hidden = true;
    for (cGameObject* object : Progress()) {
        // Started only when neither the animation nor the motion is already "hide"; otherwise
        // polling each frame would restart it and it would never end.
        if (object->VisualTree().GetAnimationName() != kHide && object->Motion().GetMotionName() != kHide) {
            object->VisualTree().PlayAnimation(kHide);
            object->Motion().PlayMotion(kHide);
        }
        // One out of sight need not be waited for.
        const bool hiding = object->VisualTree().IsAnimationPlaying(kHide) || object->Motion().IsMotionPlaying(kHide);
        if (hiding && IsShownOnScreen(*object))
            hidden = false;
    }
    return hidden;
}

void cMaterialPage::Update(float dt)
{
    if (IsRefresh(dt)) {
        RefreshLots();
        return;
    }
    if (IsVisible())
        cGamePage::Update(dt);
    if (!IsDelivering(m_currentOffer))
        return;
    const DeliveryOffer offer = ActiveOffers()[size_t(m_currentOffer)];
    // ProgressHidden is reached only at full progress, so hiding starts then. An offer of time 20
    // with the factor 0.75 is advanced against 15.
    if (Advance(dt, offer.time * m_timeFactor) < 1.0f || !ProgressHidden())
        return;
    ScreenServices().Hud().AddMaterials(offer.amount);
    Finish();
    ShowBonus(IsUnlocked("mat_1"));
}
