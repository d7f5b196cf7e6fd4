/*
 * Lets a building break down and be repaired for materials, workers and time. Break marks it
 * broken and brings up the icon and the cost popup; selecting it then starts the repair if the
 * player's record covers the cost, and OnProcessDone returns it to service. Protect starts a
 * countdown that Update runs down and that TryBreak respects. A shared list of the existing
 * buildings is kept up by the constructor and destructor.
 */
#include "sim/LevelSession.h"
#include "sim/RepairableBuilding.h"

#include "framework/HintController.h"
#include "framework/PopupForm.h"
#include "sim/BuildingCatalogue.h"
#include "sim/BuildingParams.h"
#include "sim/Level.h"
#include "sim/OptionalObjects.h"
#include "sim/OverlapArea.h"
#include "sim/PlayerProgress.h"
#include "sim/ScreenServices.h"

#include <algorithm>

namespace {

// Anchor bit 2: the popup sits on the min-y side of the icon.
constexpr int32_t kRepairPopupAnchor = 2;

std::vector<cRepairableBuilding*>& LiveRepairables()
{
    // Created on first use, so it is ready however early a building registers.
    static std::vector<cRepairableBuilding*> buildings;
    return buildings;
}

} // namespace

const std::vector<cRepairableBuilding*>& RepairableRegistry::All()
{
    return LiveRepairables();
}

void RepairableRegistry::Add(cRepairableBuilding& building)
{
    std::vector<cRepairableBuilding*>& buildings = LiveRepairables();
    if (std::find(buildings.begin(), buildings.end(), &building) == buildings.end())
        buildings.push_back(&building);
}

void RepairableRegistry::Remove(const cRepairableBuilding& building)
{
    std::vector<cRepairableBuilding*>& buildings = LiveRepairables();
    // Removing a building that is not listed changes nothing, and the others keep their order.
    buildings.erase(std::remove(buildings.begin(), buildings.end(), &building), buildings.end());
}

cRepairableBuilding::cRepairableBuilding(const std::string& typeName, cGameObject* parent)
    : cImprovableBuilding(typeName, parent),
      m_icon(*this)
{
    // The member's present value is passed as the fallback for a parameter the configuration does
    // not give.
    m_repairWorkers = GetParamInt(GetConfig(), "repair_wor", m_repairWorkers);
    m_repairMaterials = GetParamInt(GetConfig(), "repair_mat", m_repairMaterials);
    m_repairTime = GetParamFloat(GetConfig(), "repair_time", m_repairTime);
    m_repairPopup = ScreenServices().Popups().MakeRepairPopup("repair", *this);
    if (m_repairPopup) {
        m_repairPopup->anchor = kRepairPopupAnchor;
        m_repairPopup->verticalFlip = false;
    }
    // Hovering the icon shows what the repair costs.
    cGameObject* hovered = m_icon.Object() ? m_icon.Object()->FindChild("repair") : nullptr;
    if (hovered && m_repairPopup)
        SupportHints().WatchObject(hovered, cHintSource{m_repairPopup, {}});
    RepairableRegistry::Add(*this);
}

cRepairableBuilding::~cRepairableBuilding()
{
    // The list holds plain pointers, so a building must leave it before its memory goes.
    RepairableRegistry::Remove(*this);
}

void cRepairableBuilding::OnLoaded()
{
    cBuilding::OnLoaded();
    SetVisibleIfAny(FindByPath("parent/repair"), false);
}

void cRepairableBuilding::Update(float dt)
{
    // The countdown is not stopped at zero; it keeps falling below it while the building is
    // unprotected.
    m_protectionCountdown -= dt;
    m_icon.Step();
    if (!cLevelSession::LeavingLevel() && IsPlayerOwn() && m_broken && ProcessState() == STATE_WORKING && m_repairPopup)
        ScreenServices().Popups().SetRepairCost(*m_repairPopup, m_repairMaterials);
    cImprovableBuilding::Update(dt);
}

void cRepairableBuilding::Break()
{
    // A broken building answers selection differently, so a selection made before the break is
    // dropped.
    if (Selected() == this)
        ClearSelection();
    ShowIncomeSign(false);
    if (cLevel* level = OwnerLevel())
        level->PlaySound("break");
    SetVisibleIfAny(FindByPath("parent/repair"), true);
    if (m_repairPopup) {
        ScreenServices().Popups().SetRepairCost(*m_repairPopup, m_repairMaterials);
        ScreenServices().Popups().SetText(*m_repairPopup, m_repairWorkers);
        if (cGameObject* icon = m_icon.Object())
            if (cGameObject* hovered = icon->FindChild("repair"))
                m_repairPopup->SetPlacementBox(hovered->Transform().GetLocalBounds());
    }
    m_broken = true;
    m_icon.Show();
    ScreenServices().Hud().UpdateMinusState();
}

void cRepairableBuilding::TryBreak()
{
    // Break itself does not look at the protection, so a direct call breaks a protected building
    // too.
    if (m_protectionCountdown <= 0.0f)
        Break();
}

void cRepairableBuilding::Protect(const cGameObject& area)
{
    Protect(cOverlapArea(area));
}

void cRepairableBuilding::Protect(const cOverlapArea& area)
{
    if (ProcessState() == STATE_WORKING && Overlaps(area))
        m_protectionCountdown = kProtectionTime;
}

bool cRepairableBuilding::CanBreak() const
{
    // Strictly below zero: after a repair sets the countdown to 0, this stays false until an
    // Update has taken some time off.
    return m_protectionCountdown < 0.0f;
}

void cRepairableBuilding::OnSelected()
{
    const cPlayerProgress* record = cPlayerProgress::Current();
    // Both amounts must be covered. If a repair needs 3 materials and 2 workers, having 3 and 1
    // starts nothing.
    if (!m_broken || !record || record->levelMaterials < m_repairMaterials || record->levelWorkers < m_repairWorkers)
        return;
    StartRepair();
    ClearSelection();
}

void cRepairableBuilding::StartRepair()
{
    ClearSelection();
    SetProcessSound("upgrade_process");
    // Materials are paid when the repair starts, while the workers are handed to the process
    // below. m_broken stays true until that process is done.
    ScreenServices().Hud().AddMaterials(-m_repairMaterials);
    m_icon.Hide();
    const cBuildingCatalogue* catalogue = cBuildingCatalogue::Get();
    // The level scales the duration: a repair time of 10 with a factor of 0.5 takes 5. Without a
    // level the time is unchanged.
    const float factor = OwnerLevel() ? OwnerLevel()->RepairFactor() : 1.0f;
    StartProcess(catalogue ? catalogue->GetScene(SCENE_REPAIRING_BARS) : nullptr, m_repairWorkers,
                 m_repairTime * factor);
    ScreenServices().Screen().SetFrozen(false);
}

void cRepairableBuilding::OnProcessDone()
{
    cImprovableBuilding::OnProcessDone();
    // Other processes end here too; on a building that is not broken there is no repair to finish.
    if (!m_broken)
        return;
    ShowIncomeSign(IsPlayerOwn());
    // Cleared before the script event, so that a handler finds the building already repaired.
    m_broken = false;
    m_protectionCountdown = 0.0f;
    if (cLevel* level = OwnerLevel())
        level->CallScriptEvent("OnRepairComplete", this);
    SetVisibleIfAny(FindByPath("parent/repair"), false);
    PlayAnimations("repair_end");
    ScreenServices().Hud().UpdateMinusState();
}
