#include "screens/BuildingInfoPopup.h"

#include "core/Logger.h"
#include "core/StringHelpers.h"
#include "framework/SceneLoading.h"
#include "sim/IncomeBuilding.h"

std::string InfoPopupIncomeText(int32_t currentIncome, int32_t fullIncome)
{
    if (currentIncome != 0 || fullIncome == 0)
        return IntToText(currentIncome);
    return IntToText(currentIncome) + "/" + IntToText(fullIncome);
}

void ShowUpgradeMarks(const std::array<cGameObject*, 3>& marks, int32_t level)
{
    for (size_t i = 0; i < marks.size(); ++i)
        if (marks[i])
            marks[i]->SetVisible(level > int32_t(i));
}

std::array<cGameObject*, 3> FindUpgradeMarks(cGameObject* back)
{
    if (!back)
        return {};
    return {back->FindChild("upgrade_3"), back->FindChild("upgrade_2"), back->FindChild("upgrade_1")};
}

cBuildingInfoPopup::cBuildingInfoPopup(const std::string& sceneName, cGameObject* parent, cIncomeBuilding* building)
    : cPopupForm(sceneName, parent), m_building(building)
{
    if (!LoadSceneInto(*this, sceneName))
        LOG_ERROR("The info popup has no scene \"%s\"", sceneName.c_str());
    cGameObject* back = FindChild("back");
    if (!back)
        return;
    m_name = back->FindChild("name");
    m_income = back->FindChild("m");
    m_marks = FindUpgradeMarks(back);
}

void cBuildingInfoPopup::ShowNear(cGameObject* target)
{
    cPopupForm::ShowNear(target);
    Fill();
}

void cBuildingInfoPopup::Fill()
{
    if (!m_building)
        return;
    if (m_name)
        m_name->SetPropertyByName("text_id", m_building->GetName());
    // The simulation's income now (0 while broken or idle) and its income fully used.
    if (m_income)
        m_income->SetPropertyByName("text", InfoPopupIncomeText(m_building->GetIncome(), m_building->GetCurrentIncome()));
    ShowUpgradeMarks(m_marks, m_building->UpgradeLevel());
}
