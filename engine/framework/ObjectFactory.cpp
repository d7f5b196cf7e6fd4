#include "framework/ObjectFactory.h"

void cObjectFactory::Register(const std::string& typeName, ObjectCreator creator)
{
    m_creators.push_back(creator);
    m_types[typeName] = static_cast<int32_t>(m_creators.size() - 1);
}

int32_t cObjectFactory::FindType(std::string_view typeName) const
{
    const auto found = m_types.find(typeName);
    return found == m_types.end() ? -1 : found->second;
}

cGameObject* cObjectFactory::Create(int32_t index, const std::string& name, cGameObject* parent) const
{
    if (index < 0 || size_t(index) >= m_creators.size())
        return nullptr;
    return m_creators[size_t(index)](name, parent);
}
