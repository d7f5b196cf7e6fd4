/*
 * Runs a building's upgrades from the shop button to the raised level. While the building is
 * selected, UpdateMenu shows the next cost and whether it can be paid; a press reaches
 * StartUpgrade, which takes the materials and starts a timed process with the workers.
 * OnProcessDone then raises the level through SetUpgradeLevel, which also updates the markers. Two
 * flags link these steps: one marks the running process as an upgrade, the other asks for the
 * markers' appearance to be animated.
 */
#include "sim/UpgradableBuilding.h"

#include "framework/PropertyBinding.h"
#include "sim/BuildingCatalogue.h"
#include "sim/BuildingParams.h"
#include "sim/Level.h"
#include "sim/OptionalObjects.h"
#include "sim/PlayerProgress.h"
#include "sim/ScreenServices.h"

#include <algorithm>
#include <limits>

namespace {

const char* const kMarkerNames[cUpgradableBuilding::kMaxLevel] = {"level_1", "level_2", "level_3"};

} // namespace

cUpgradableBuilding::cUpgradableBuilding(const std::string& typeName, cGameObject* parent)
    : cRepairableBuilding(typeName, parent),
      m_upgradeAction(MakeDelegate(this, &cUpgradableBuilding::StartUpgrade))
{
    // The parameter names count from 1 and the arrays from 0: "materials_1" and "worker_1" fill
    // index 0. The entry's present value is passed as the fallback.
    for (int32_t i = 0; i < kMaxLevel; ++i) {
        const std::string digit = std::to_string(i + 1);
        m_upgradeMaterials[size_t(i)] = GetParamInt(GetConfig(), "materials_" + digit, m_upgradeMaterials[size_t(i)]);
        m_upgradeWorkers[size_t(i)] = GetParamInt(GetConfig(), "worker_" + digit, m_upgradeWorkers[size_t(i)]);
    }
    // Setting the property goes through SetUpgradeLevel, so the clamp and the marker update apply
    // there too.
    BindIntProperty(this, "upgrade", this, nullptr, &cUpgradableBuilding::SetUpgradeLevel);
}

void cUpgradableBuilding::OnLoaded()
{
    cRepairableBuilding::OnLoaded();
    SetVisibleIfAny(FindChild("info"), true);
    for (int32_t level = 1; level <= kMaxLevel; ++level)
        SetVisibleIfAny(Marker(level), false);
    PlayAnimations("show");
}

cGameObject* cUpgradableBuilding::Marker(int32_t level) const
{
    const cGameObject* info = FindChild("info");
    // The level counts from 1 here, so level 2 reads index 1; callers must stay within 1 to
    // kMaxLevel. Null when "info" or the marker is absent, which callers have to allow for.
    return info ? info->FindChild(kMarkerNames[level - 1]) : nullptr;
}

void cUpgradableBuilding::SetUpgradeLevel(int32_t value)
{
    HideRange();
    // Every level-indexed table holds the levels 0 to 3 only.
    m_level = std::clamp(value, 0, kMaxLevel);
    for (int32_t level = 1; level <= kMaxLevel; ++level) {
        cGameObject* marker = Marker(level);
        if (!marker)
            continue;
        const bool reached = m_level >= level;
        // Only a newly reached marker animates: going from level 1 to 2, the first marker is
        // already visible and stays still while the second plays "appear". The visibility test
        // must therefore come before SetVisible below.
        if (m_animateLevelChange && reached && !marker->IsVisible()) {
            marker->VisualTree().PlayAnimation("appear");
            marker->Motion().PlayMotion("appear");
        }
        marker->SetVisible(reached);
    }
    // The request holds for one change only; a level set later without an upgrade shows its
    // markers without the animation.
    m_animateLevelChange = false;
}

void cUpgradableBuilding::OnSelected()
{
    ScreenServices().Shop().BindButton("upgrade", m_upgradeAction);
    cRepairableBuilding::OnSelected();
}

bool cUpgradableBuilding::CanAffordUpgrade() const
{
    const cPlayerProgress* record = cPlayerProgress::Current();
    // The level test comes first because the cost arrays have no entry at index 3, the top level.
    return m_level < kMaxLevel && record && record->levelMaterials >= m_upgradeMaterials[size_t(m_level)] &&
           record->levelWorkers >= m_upgradeWorkers[size_t(m_level)];
}

void cUpgradableBuilding::UpdateMenu()
{
    if (IsBroken())
        return;
    iBuildingShopService& shop = ScreenServices().Shop();
    if (m_level < kMaxLevel) {
        shop.SetUpgradeMaterialCost(m_upgradeMaterials[size_t(m_level)]);
        shop.SetUpgradeWorkerCost(m_upgradeWorkers[size_t(m_level)]);
    }
    const bool affordable = CanAffordUpgrade();
    // When this returns false the buttons and the page are left as they are, though the costs
    // above have already been set.
    if (!shop.HideSections(*this))
        return;
    const cBuildingCatalogue* catalogue = cBuildingCatalogue::Get();
    // The catalogue may cap the level below kMaxLevel: with a cap of 2, a building at level 2 no
    // longer passes the test below. Without a catalogue the cap is 0, so no level passes.
    const int32_t maxLevel = catalogue ? catalogue->GetUpgradeLevel(GetName()) : 0;
    shop.SetButtonState("upgrade", m_level < maxLevel, affordable);
    const bool demolishAllowed = OwnerLevel() && OwnerLevel()->IsDemolishAllowed();
    shop.SetButtonState("sell", !demolishAllowed, !demolishAllowed);
    shop.SetButtonState("remove", !demolishAllowed, !demolishAllowed);
    shop.UpdatePage();
    shop.SetUpgradePopupX(Transform().GetWorldMatrix().GetTranslation().x);
}

void cUpgradableBuilding::StartUpgrade()
{
    // The button is only enabled when this holds; a stale press must not read past level 3.
    if (!CanAffordUpgrade())
        return;
    ClearSelection();
    SetProcessSound("upgrade_process");
    PlayAnimations("upgrade_prepare");
    // The current level is also the index of the next upgrade's cost: at level 1, index 1 holds
    // the cost of level 2.
    const size_t next = size_t(m_level);
    ScreenServices().Hud().AddMaterials(-m_upgradeMaterials[next]);
    const cBuildingCatalogue* catalogue = cBuildingCatalogue::Get();
    const float buildingTime = GetConfig() ? GetConfig()->buildingTime : BuildingConfig{}.buildingTime;
    const float factor = OwnerLevel() ? OwnerLevel()->UpgradeFactor() : 1.0f;
    // The configured time is scaled by the level's factor: 10 seconds at a factor of 0.5 take 5.
    // Without an owner level the factor is 1.
    StartProcess(catalogue ? catalogue->GetScene(SCENE_UPGRADING_BARS) : nullptr, m_upgradeWorkers[next],
                 buildingTime * factor);
    // Without this mark OnProcessDone would leave the level as it is, since it ignores processes
    // that are not upgrades.
    m_upgrading = true;
    m_animateLevelChange = true;
    ScreenServices().Screen().SetFrozen(false);
}

void cUpgradableBuilding::OnProcessDone()
{
    cRepairableBuilding::OnProcessDone();
    // If the building is broken at this point m_upgrading stays set, so a later process that ends
    // with the building whole still completes the upgrade.
    if (!m_upgrading || IsBroken())
        return;
    PlayAnimations("done");
    m_upgrading = false;
    SetUpgradeLevel(m_level + 1);
    if (cLevel* level = OwnerLevel()) {
        level->CallScriptEvent("OnUpgradeComplete", this);
        level->PlaySound("process_done");
    }
}

int32_t cUpgradableBuilding::GetMaterialsValue() const
{
    // Summed wide: the catalogue may give any int.
    int64_t value = GetConfig() ? GetConfig()->materials : 0;
    // Adds what each reached level cost: with 5 base materials and upgrade costs of 1, 2 and 3,
    // level 2 gives 5 + 1 + 2 = 8.
    for (int32_t level = 0; level < m_level; ++level)
        value += m_upgradeMaterials[size_t(level)];
    // A sum beyond the int32_t range stops at its limit instead of wrapping round.
    return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t cUpgradableBuilding::GetPrice() const
{
    return GetConfig() ? GetConfig()->upgradeCost[size_t(m_level)] : 0;
}

bool cUpgradableBuilding::MeetsRequirement(const std::string& name, int32_t value) const
{
    return name == "upgrade" ? m_level >= value : true;
}

void cUpgradableBuilding::OnDemolished()
{
    SetVisibleIfAny(FindChild("info"), false);
}
