// A building raised three times, to levels 1, 2 and 3: each upgrade costs materials and
// workers and runs as a timed process; the markers under "info" show the level.
#pragma once

#include "sim/RepairableBuilding.h"

#include <array>
#include <cstdint>
#include <string>

class cUpgradableBuilding : public cRepairableBuilding
{
public:
    static constexpr int32_t kMaxLevel = 3;

    cUpgradableBuilding(const std::string& typeName, cGameObject* parent);

    // Shows "info" with its markers hidden and plays "show".
    void OnLoaded() override;
    // Binds the shop's "upgrade" button, then the repair start.
    void OnSelected() override;
    // The upgrade costs and the menu's buttons while the building is selected.
    void UpdateMenu() override;
    int32_t GetMaterialsValue() const override;
    int32_t GetPrice() const override;
    // "upgrade": the level reaches the value; any other name holds.
    bool MeetsRequirement(const std::string& name, int32_t value) const override;
    void OnDemolished() override;

    // The level, kept within 0 to 3; the markers up to it show.
    void SetUpgradeLevel(int32_t value);
    // Pays the next level's costs and starts the upgrade process; nothing at the top
    // level or when the player cannot pay.
    void StartUpgrade();

    int32_t UpgradeLevel() const { return m_level; }
    bool IsUpgrading() const { return m_upgrading; }
    // The costs of the upgrade to level 1, 2 and 3.
    const std::array<int32_t, kMaxLevel>& UpgradeMaterials() const { return m_upgradeMaterials; }
    const std::array<int32_t, kMaxLevel>& UpgradeWorkers() const { return m_upgradeWorkers; }

protected:
    void OnProcessDone() override;

private:
    // Whether the record holds the next level's materials and workers.
    bool CanAffordUpgrade() const;
    cGameObject* Marker(int32_t level) const;

    std::array<int32_t, kMaxLevel> m_upgradeMaterials{1, 2, 3};
    std::array<int32_t, kMaxLevel> m_upgradeWorkers{1, 2, 3};
    bool m_upgrading = false;
    int32_t m_level = 0;
    bool m_animateLevelChange = false;
    cDelegateRef m_upgradeAction;
};
