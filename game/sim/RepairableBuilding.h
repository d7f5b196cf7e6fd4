// A building that breaks down: a broken one shows a repair icon, and a click pays the
// repair materials and sends workers to repair it. Support buildings nearby protect it.
#pragma once

#include "sim/ImprovableBuilding.h"
#include "sim/RepairIcon.h"

#include <cstdint>
#include <string>
#include <vector>

class cPopupForm;
class cRepairableBuilding;

// Every live repairable building, in the order of construction.
class RepairableRegistry
{
public:
    static const std::vector<cRepairableBuilding*>& All();
    static void Add(cRepairableBuilding& building);
    static void Remove(const cRepairableBuilding& building);
};

class cRepairableBuilding : public cImprovableBuilding
{
public:
    // Seconds a support building's cover lasts.
    static constexpr float kProtectionTime = 5.0f;

    cRepairableBuilding(const std::string& typeName, cGameObject* parent);
    ~cRepairableBuilding() override;

    // Hides the repair sign "parent/repair".
    void OnLoaded() override;
    // Runs the protection countdown down (without a floor), steps the icon and keeps
    // the repair cost's colour up to date while broken.
    void Update(float dt) override;
    // Starts the repair when the broken building's repair is affordable.
    void OnSelected() override;
    bool IsOutOfService() const override { return IsBroken(); }

    // Breaks the building; calling it again repeats every step.
    void Break();
    // Breaks it unless a support building covers it (countdown above 0).
    void TryBreak();
    // A support building's area: the working building it overlaps is covered for a while.
    void Protect(const cGameObject& area);
    // The same against an area's boxes made once for many buildings.
    void Protect(const cOverlapArea& area);
    void StartRepair();

    virtual bool IsBroken() const { return m_broken; }
    // Offered to the breakdown event only once its countdown is below 0.
    virtual bool CanBreak() const;
    // Whether the breakdown event counts the building even while it earns nothing.
    virtual bool CountsWithoutIncome() const { return false; }

    float ProtectionCountdown() const { return m_protectionCountdown; }
    int32_t RepairMaterials() const { return m_repairMaterials; }
    int32_t RepairWorkers() const { return m_repairWorkers; }
    float RepairTime() const { return m_repairTime; }
    const cRepairIcon& Icon() const { return m_icon; }
    cPopupForm* RepairPopup() const { return m_repairPopup; }

protected:
    void OnProcessDone() override;

private:
    cRepairIcon m_icon;
    cPopupForm* m_repairPopup = nullptr;
    int32_t m_repairMaterials = 2;
    int32_t m_repairWorkers = 1;
    float m_repairTime = 5.0f; // seconds before the level's repair factor
    float m_protectionCountdown = 0.0f;
    bool m_broken = false;
};
