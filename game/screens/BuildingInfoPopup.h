// The hover popup of an income building ("income_popup"): its name, its upgrade level as
// up to three marks and what it earns. The building makes it, watches it with its hint
// controller and refills it whenever its state changes; showing it refills it too.
#pragma once

#include "framework/PopupForm.h"

#include <array>
#include <cstdint>
#include <string>

class cIncomeBuilding;

// What an info popup shows as income: the current income while there is one; else "0",
// followed by "/" and the full income when the building could earn anything.
std::string InfoPopupIncomeText(int32_t currentIncome, int32_t fullIncome);
// "upgrade_3", "upgrade_2" and "upgrade_1" in that order: the first shows from level 1 on,
// the last at level 3. Missing marks are skipped.
void ShowUpgradeMarks(const std::array<cGameObject*, 3>& marks, int32_t level);
// The marks by those names among the children of "back".
std::array<cGameObject*, 3> FindUpgradeMarks(cGameObject* back);

// What both info popups share: their scene with "back", its "name", an income text and the
// upgrade marks. Showing the popup refills it.
class cInfoPopup : public cPopupForm
{
public:
    void ShowNear(cGameObject* target) override;
    virtual void Fill() = 0;

protected:
    // Built from the scene of that name; a missing scene or part is logged or left out.
    cInfoPopup(const std::string& sceneName, cGameObject* parent, const char* incomeChild);
    void ShowCommon(const std::string& name, int32_t level, const std::string& incomeText);

    cGameObject* m_back = nullptr;

private:
    cGameObject* m_name = nullptr;
    cGameObject* m_income = nullptr;
    std::array<cGameObject*, 3> m_marks{};
};

class cBuildingInfoPopup : public cInfoPopup
{
public:
    // The building is not owned.
    cBuildingInfoPopup(const std::string& sceneName, cGameObject* parent, cIncomeBuilding* building);

    // The building's name, its marks and its income.
    void Fill() override;

private:
    cIncomeBuilding* m_building;
};
