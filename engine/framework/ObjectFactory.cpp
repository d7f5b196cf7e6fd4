/*
 * Keeps creators in registration order and maps each type name to an index in that list, through
 * which Create calls them.
 */
#include "framework/ObjectFactory.h"

#include <atomic>

namespace {

std::atomic<uint32_t> g_generation{0};

} // namespace

uint32_t cObjectFactory::Generation()
{
    return g_generation.load(std::memory_order_acquire);
}

void cObjectFactory::Register(const std::string& typeName, ObjectCreator creator)
{
    m_creators.push_back(creator);
    // Earlier creators stay in the list: registering A, B, then A again moves A to 2, while index
    // 0 still calls the first creator.
    m_types[typeName] = static_cast<int32_t>(m_creators.size() - 1);
    g_generation.fetch_add(1, std::memory_order_acq_rel);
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
