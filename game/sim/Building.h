// A building on the field: a geometry object that knows its building type.
#pragma once

#include "framework/GameGeometry.h"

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

class cBuilding : public cPlaceable
{
public:
    cBuilding(const std::string& typeName, cGameObject* parent);
};
