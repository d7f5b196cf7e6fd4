// A plot of ground on the field that belongs to nobody: the player buys it, it plays
// its "buy" animation, and once that is over the price is paid and the plot leaves
// the field, its cells free again.
#pragma once

#include "sim/Building.h"

class cBuildingBuyButton : public cBuilding
{
public:
    cBuildingBuyButton(const std::string& typeName, cGameObject* parent);

    // The catalogue's creator for the class "ground".
    static cBuilding* Make(const std::string& typeName, cGameObject* parent);

    // Nobody's, never shown as an offer that ran out, its sparkle hidden.
    void OnLoaded() override;
    // Starts the "buy" animation with the plot's sparkle; nothing is paid yet.
    void Buy() override;
    // The shop's panel names the plot and says it is land for sale.
    void FillInfoPage() override;
    // Pays and leaves once the "buy" motion and animation are over.
    void Update(float dt) override;

    bool IsBought() const { return m_bought; }

private:
    bool m_bought = false;
};
