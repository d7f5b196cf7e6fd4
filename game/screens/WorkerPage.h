// "worker_page", page 5 of the in-level screen: hires workers. Its offers know no
// research, and a hiring lands as soon as its time is up.
#pragma once

#include "screens/DeliveryPage.h"

class cWorkerPage : public cDeliveryPage
{
public:
    static constexpr const char* kType = "worker_page";

    cWorkerPage(const std::string& name, cGameObject* parent);

    void OnLoaded() override;
    // A negative step refreshes; otherwise the hiring moves on.
    void Update(float dt) override;
    const char* PageType() const override { return kType; }

    // "worker_config"(index, amount, price, time): the offer, with its button's texts at once.
    void OnCommand(cScriptArgs* args) override;

    const std::vector<DeliveryOffer>& Offers() const { return m_offers; }

protected:
    const DeliveryOffer* OfferAt(size_t index) const override;
    // The page shows its texts as each offer is made, so clearing blanks them too.
    void ClearOffers() override;

private:
    std::vector<DeliveryOffer> m_offers;
};
