#include "sim/Building.h"

#include "sim/BuildingCatalogue.h"

cPlaceable::cPlaceable(const std::string& typeName, cGameObject* parent)
    : cGameGeometry(typeName, parent), m_config(cBuildingCatalogue::Instance()->GetConfig(typeName))
{
}

cBuilding::cBuilding(const std::string& typeName, cGameObject* parent) : cPlaceable(typeName, parent) {}
