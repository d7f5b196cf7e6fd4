// A building on the field: a geometry object that knows its building type.
#pragma once

#include "framework/GameGeometry.h"
#include "sim/FieldHost.h"
#include "sim/WorkSite.h"

#include <string>

struct BuildingConfig;

// What a building knows about its type; placed on the field by the type's footprint.
class cPlaceable : public cGameGeometry
{
public:
    // Named by its type; the config is the catalogue's record of that name, or none.
    cPlaceable(const std::string& typeName, cGameObject* parent);

    const BuildingConfig* GetConfig() const { return m_config; }

private:
    const BuildingConfig* m_config;
};

class cBuilding : public cPlaceable, public iFieldBuilding, public iWorkSite
{
public:
    cBuilding(const std::string& typeName, cGameObject* parent);

    // Polled while the building waits in the level's list: true once its
    // workers have all arrived and its process has started.
    bool TryStartWork();

    // iFieldBuilding
    cGameObject& FieldObject() override { return *this; }
    CellRect& Cells() override { return m_cells; }
    bool IsPlayerOwn() const override { return m_playerOwn; }
    void AddImprovement(const std::string& cellType) override;
    void StartBuild() override;
    void ShowRange() override;
    void HideRange() override;
    void AskDemolish() override;

    // iWorkSite
    iFieldBuilding& SiteBuilding() override { return *this; }
    void OnWorkerArrived() override;
    void ReleaseWorkers() override;

private:
    CellRect m_cells;
    bool m_playerOwn = true;
};
