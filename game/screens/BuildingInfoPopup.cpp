/*
 * Fills the hover popup of a building with its name, upgrade marks and income. cInfoPopup looks up
 * the scene's parts once, when constructed; ShowNear then calls the subclass's Fill, which gathers
 * the values and passes them to ShowCommon. Parts that were not found stay null and are skipped.
 */
#include "screens/BuildingInfoPopup.h"

#include "core/Logger.h"
#include "core/StringHelpers.h"
#include "framework/SceneLoading.h"
#include "sim/IncomeBuilding.h"

std::string InfoPopupIncomeText(int32_t currentIncome, int32_t fullIncome)
{
    // Income 40 of 60 gives "40", 0 of 60 gives "0/60", and 0 of 0 gives plain "0".
    if (currentIncome != 0 || fullIncome == 0)
        return IntToText(currentIncome);
    return IntToText(currentIncome) + "/" + IntToText(fullIncome);
}

void ShowUpgradeMarks(const std::array<cGameObject*, 3>& marks, int32_t level)
{
    // Level 2 shows entries 0 and 1 and hides entry 2; level 0 hides all three.
    for (size_t i = 0; i < marks.size(); ++i)
        if (marks[i])
            marks[i]->SetVisible(level > int32_t(i));
}

std::array<cGameObject*, 3> FindUpgradeMarks(cGameObject* back)
{
    if (!back)
        return {};
    // ShowUpgradeMarks goes by position, not by name, so this order makes "upgrade_3" the mark of
    // level 1.
    return {back->FindChild("upgrade_3"), back->FindChild("upgrade_2"), back->FindChild("upgrade_1")};
}

cInfoPopup::cInfoPopup(const std::string& sceneName, cGameObject* parent, const char* incomeChild)
    : cPopupForm(sceneName, parent)
{
    if (!LoadSceneInto(*this, sceneName))
        LOG_ERROR("The info popup has no scene \"%s\"", sceneName.c_str());
    m_back = FindChild("back");
    // Without "back" the remaining pointers stay null, and ShowCommon then changes nothing.
    if (!m_back)
        return;
    m_name = m_back->FindChild("name");
    m_income = m_back->FindChild(incomeChild);
    m_marks = FindUpgradeMarks(m_back);
}

void cInfoPopup::ShowNear(cGameObject* target)
{
    cPopupForm::ShowNear(target);
    Fill();
}

void cInfoPopup::ShowCommon(const std::string& name, int32_t level, const std::string& incomeText)
{
    if (m_name)
        m_name->SetPropertyByName("text_id", name);
    ShowUpgradeMarks(m_marks, level);
    if (m_income)
        m_income->SetPropertyByName("text", incomeText);
}

cBuildingInfoPopup::cBuildingInfoPopup(const std::string& sceneName, cGameObject* parent, cIncomeBuilding* building)
    : cInfoPopup(sceneName, parent, "m"), m_building(building)
{
}

void cBuildingInfoPopup::Fill()
{
    // Without a building the popup keeps the texts it already has.
    if (!m_building)
        return;
    // The simulation's income now (0 while broken or idle) and its income fully used.
    ShowCommon(m_building->GetName(), m_building->UpgradeLevel(),
               InfoPopupIncomeText(m_building->GetIncome(), m_building->GetCurrentIncome()));
}
