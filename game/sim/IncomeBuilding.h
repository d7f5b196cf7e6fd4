// A building that earns from the tourists living in the player's hotels within its
// range; the range grows with the upgrade level ("range_0" to "range_3").
#pragma once

#include "sim/UpgradableBuilding.h"

#include <array>
#include <cstdint>
#include <string>

class cPopupForm;

class cIncomeBuilding : public cUpgradableBuilding
{
public:
    cIncomeBuilding(const std::string& typeName, cGameObject* parent);

    // Finds and hides the four ranges; a missing one is left out.
    void OnLoaded() override;
    // Earns as upgradable buildings do, then counts the tourists in range for the next
    // frame and shows the income sign while they earn.
    void Update(float dt) override;
    // Shows the range unless broken, then the upgrade menu.
    void OnSelected() override;
    // The upgrade menu, then the hover popup's figures.
    void UpdateMenu() override;
    void OnDeselected() override { HideRange(); }
    // The number after "income_button_", plus 10.
    int32_t GetFallOrder() const override;
    // The range of the current level, laid on top of the ground.
    void ShowRange() override;
    void HideRange() override;
    void FillInfoPage() override;
    // 0 while broken or not the player's; else the current income.
    int32_t GetIncome() const override;
    // The type's income for every tourist in range, without the improvement factor.
    int32_t GetCurrentIncome() const override;

    // The tourists of the player's hotels that the current range reaches; the hotels
    // show their markers while this building is the selected one.
    int32_t CountTouristsInRange();

    int32_t TouristsInRange() const { return m_touristsInRange; }
    bool IsIncomeSignShown() const { return m_incomeSignShown; }
    // The range of an upgrade level; none when the content lacks it.
    cGameObject* Range(int32_t level) const;
    cPopupForm* InfoPopup() const { return m_infoPopup; }

private:
    cPopupForm* m_infoPopup = nullptr;
    std::array<cGameObject*, kMaxLevel + 1> m_ranges{};
    int32_t m_touristsInRange = 0;
    bool m_incomeSignShown = true;
};
