// The price hint of a route's "buy_" button on the island map: the route's price and a
// sign when the player's wealth does not cover it. Shown only for a route that can be
// bought now.
#pragma once

#include "framework/PopupForm.h"

#include <string>

class cMoneyPopup : public cPopupForm
{
public:
    cMoneyPopup(const std::string& layout, const std::string& routeName, cGameObject* parent);

    void ShowNear(cGameObject* target) override;

private:
    std::string m_routeName;
    cGameObject* m_priceText = nullptr;
    cGameObject* m_noMoneySign = nullptr;
};
