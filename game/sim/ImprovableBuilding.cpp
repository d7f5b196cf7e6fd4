/*
 * Feeds the building's income into the frame's sum and keeps the improvements that raise it.
 * GetIncome is virtual, so Update adds whatever a derived class answers.
 */
#include "sim/ImprovableBuilding.h"

#include "sim/BuildingCatalogue.h"
#include "sim/BuildingConfig.h"
#include "sim/Level.h"
#include "sim/LevelSession.h"
#include "sim/OptionalObjects.h"
#include "sim/ScreenServices.h"

#include <algorithm>

cImprovableBuilding::cImprovableBuilding(const std::string& typeName, cGameObject* parent)
    : cBuilding(typeName, parent)
{
}

void cImprovableBuilding::Update(float dt)
{
    cBuilding::Update(dt);
    if (!cLevelSession::LeavingLevel() && IsPlayerOwn() && ProcessState() == STATE_WORKING)
        ScreenServices().Hud().AddIncome(GetIncome());
}

void cImprovableBuilding::AddImprovement(const std::string& cellType)
{
    if (std::find(m_improvements.begin(), m_improvements.end(), cellType) != m_improvements.end())
        return;
    // Listed before the catalogue is asked, so a type without a value still counts as present and
    // its decoration follows the building state.
    m_improvements.push_back(cellType);
    SetVisibleIfAny(FindChild(cellType), true);
    if (const cBuildingCatalogue* catalogue = cBuildingCatalogue::Get())
        if (std::optional<float> value = catalogue->GetCellTypeValue(cellType))
            m_improvementFactor += *value;
}

int32_t cImprovableBuilding::GetIncome() const
{
    const int32_t income = GetConfig() ? GetConfig()->income : 0;
    // Only the raise is truncated: an income of 50 with a factor of 0.25 gives 50 + 12 = 62.
    return income + int32_t(m_improvementFactor * float(income));
}

int32_t cImprovableBuilding::GetCurrentIncome() const
{
    return GetIncome();
}

void cImprovableBuilding::OnProcessStarted()
{
    if (ProcessState() == STATE_BUILDING)
        ShowImprovements(false);
}

void cImprovableBuilding::OnProcessDone()
{
    // The state is read before the base handler runs; the decorations hidden at the start of
    // building come back here.
    if (ProcessState() == STATE_BUILDING)
        ShowImprovements(true);
    cBuilding::OnProcessDone();
}

void cImprovableBuilding::ShowImprovements(bool show)
{
    for (const std::string& name : m_improvements)
        SetVisibleIfAny(FindChild(name), show);
}
