/*
 * Maps names to ids under one lock, with a second set remembering each id ever held so that GetId
 * can skip it.
 */
#include "core/NameRegistry.h"

int32_t cNameRegistry::GetId(std::string_view name)
{
    cCriticalSectionLock lock(&m_lock);
    auto found = m_ids.find(name);
    if (found != m_ids.end())
        return found->second;
    // The first name starts at 1 and moves to 12; the second starts at 2, finds 12 held and gets
    // 13.
    int32_t id = static_cast<int32_t>(m_ids.size()) + 1;
    while (id < kReservedIds || m_heldIds.count(id))
        ++id;
    m_ids.emplace(std::string(name), id);
    m_heldIds.insert(id);
    return id;
}

bool cNameRegistry::SetId(std::string_view name, int32_t id)
{
    cCriticalSectionLock lock(&m_lock);
    auto found = m_ids.find(name);
    if (found != m_ids.end() && found->second == id)
        return true;
    // A renumbered name's old id stays in the set, so it is not given out again.
    const bool free = m_heldIds.insert(id).second;
    if (found != m_ids.end()) {
        found->second = id;
        m_generation.fetch_add(1, std::memory_order_release);
    } else
        m_ids.emplace(std::string(name), id);
    return free;
}

int32_t cNameRegistry::Count()
{
    cCriticalSectionLock lock(&m_lock);
    return static_cast<int32_t>(m_ids.size());
}
