// The hover windows of the shop's option buttons and of a building's repair: what a
// purchase, a demolition, a sale, an upgrade or a repair costs or brings, in the warning
// font when the player cannot pay. Each is built from a scene of its own whose child
// "hotel_button_popup" holds its texts.
#pragma once

#include "framework/PopupForm.h"

#include <cstdint>
#include <string>
#include <vector>

class cCostPopup : public cPopupForm
{
public:
    // The price in the warning font when it is above the player's money.
    void SetCost(int32_t value);
    // The plain number of the first text; its font stays.
    void SetText(int32_t value);
    // The materials text "m" against the player's materials.
    void SetRepairCost(int32_t value);

    // The text of that name under "hotel_button_popup"; none when the scene lacks it.
    cGameObject* Text(const std::string& name) const;

protected:
    // Built from the scene, placed at depth z; texts are the names of its texts, the first one first.
    cCostPopup(const std::string& name, cGameObject* parent, const char* scene, float z,
               std::vector<std::string> texts);

private:
    std::vector<std::string> m_textNames;
    std::vector<cGameObject*> m_texts;
};

class cBuyPopup final : public cCostPopup
{
public:
    cBuyPopup(const std::string& name, cGameObject* parent);
};

class cDemolishPopup final : public cCostPopup
{
public:
    cDemolishPopup(const std::string& name, cGameObject* parent);
};

class cSellPopup final : public cCostPopup
{
public:
    cSellPopup(const std::string& name, cGameObject* parent);
};

class cRepairPopup final : public cCostPopup
{
public:
    cRepairPopup(const std::string& name, cGameObject* parent);
};

class cUpgradePopup final : public cCostPopup
{
public:
    cUpgradePopup(const std::string& name, cGameObject* parent);
    // The next level's cost; the sign "no_material" or "no_worker" shows while the player is short.
    void SetMaterialCost(int32_t value);
    void SetWorkerCost(int32_t value);
};

// The stock a cost is held against, from the current progress record (0 without one).
enum class eStock
{
    Money,
    Materials,
    Workers,
};
int32_t PlayerStock(eStock stock);
// Needed more than the stock holds: equal is enough.
bool IsShort(int32_t needed, eStock stock);
// "31", the warning font, when short, else "29".
const char* CostFont(bool isShort);
