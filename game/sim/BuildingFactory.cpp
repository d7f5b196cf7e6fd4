/*
 * Keeps creators in a list and names in a map to list positions, so a caller turns a name into an
 * index first and creates from that.
 */
#include "sim/BuildingFactory.h"

void cBuildingFactory::Register(const std::string& typeName, BuildingCreator creator)
{
    // The size before the append is the new creator's position.
    m_indices[typeName] = static_cast<int32_t>(m_creators.size());
    m_creators.push_back(creator);
}

int32_t cBuildingFactory::IndexOf(const std::string& typeName) const
{
    const auto found = m_indices.find(typeName);
    return found == m_indices.end() ? -1 : found->second;
}

cBuilding* cBuildingFactory::Create(int32_t index, const std::string& typeName, cGameObject* parent) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_creators.size() || !m_creators[index])
        return nullptr;
    return m_creators[index](typeName, parent);
}
