#include "sim/Building.h"

#include "sim/BuildingCatalogue.h"

cPlaceable::cPlaceable(const std::string& typeName, cGameObject* parent)
    : cGameGeometry(typeName, parent), m_config(cBuildingCatalogue::Instance()->GetConfig(typeName))
{
}

cBuilding::cBuilding(const std::string& typeName, cGameObject* parent) : cPlaceable(typeName, parent) {}

bool cBuilding::TryStartWork()
{
    return true;
}

void cBuilding::AddImprovement(const std::string&) {}
void cBuilding::StartBuild() {}
void cBuilding::ShowRange() {}
void cBuilding::HideRange() {}
void cBuilding::AskDemolish() {}
void cBuilding::OnWorkerArrived() {}
void cBuilding::ReleaseWorkers() {}
