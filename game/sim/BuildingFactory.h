// The building classes by type name: each family registers a creator for every type
// name it serves.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class cBuilding;
class cGameObject;

// Makes a new building of its class, named by the type, under the parent.
using BuildingCreator = cBuilding* (*)(const std::string& typeName, cGameObject* parent);

class cBuildingFactory
{
public:
    // Appends the creator; the name now maps to its index (a name registered again to the new one).
    void Register(const std::string& typeName, BuildingCreator creator);
    // -1 for a name nobody registered.
    int32_t IndexOf(const std::string& typeName) const;
    // None for an index outside the creators.
    cBuilding* Create(int32_t index, const std::string& typeName, cGameObject* parent) const;

private:
    std::vector<BuildingCreator> m_creators;
    std::map<std::string, int32_t> m_indices;
};
