// "material_page", page 4 of the in-level screen: buys materials. The research "mat_1"
// adds the bonus offer, "mat_2" makes deliveries faster and "mat_3" switches to the
// improved offers. Before a delivery lands the progress objects play "hide"; the one on
// the tab face keeps showing the delivery while the page is closed.
#pragma once

#include "screens/DeliveryPage.h"

class cMaterialPage : public cDeliveryPage
{
public:
    static constexpr const char* kType = "material_page";
    // With "mat_2", a delivery takes this share of the offer's time.
    static constexpr float kFastDeliveryFactor = 0.75f;

    cMaterialPage(const std::string& name, cGameObject* parent);

    void OnLoaded() override;
    // A negative step refreshes; otherwise the delivery moves on.
    void Update(float dt) override;
    const char* PageType() const override { return kType; }

    // "material_config"(index, amount, price, time[, improved]): the base offer, copied to
    // the improved one, or with improved true the improved offer alone. Texts and buttons
    // follow at the next refresh.
    void OnCommand(cScriptArgs* args) override;

    const std::vector<DeliveryOffer>& BaseOffers() const { return m_baseOffers; }
    const std::vector<DeliveryOffer>& ImprovedOffers() const { return m_improvedOffers; }

protected:
    const DeliveryOffer* OfferAt(size_t index) const override;
    void ClearOffers() override;

private:
    void RefreshLots();
    // The bonus button shows only while "mat_1" is unlocked and no delivery runs.
    void ShowBonus(bool shown);
    // Plays "hide" on the progress objects not already hiding; true once none that is
    // on screen still plays it.
    bool ProgressHidden();
    const std::vector<DeliveryOffer>& ActiveOffers() const { return m_improved ? m_improvedOffers : m_baseOffers; }

    std::vector<DeliveryOffer> m_baseOffers;
    std::vector<DeliveryOffer> m_improvedOffers;
    float m_timeFactor = 1.0f;
    bool m_improved = false;
    cGameObject* m_bonus = nullptr;
};
