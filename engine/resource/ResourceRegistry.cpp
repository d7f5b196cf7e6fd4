/*
 * Keeps plain pointers to resources by name, plus a generation number that rises whenever the map
 * changes. Lookups go through Find, and FindAndReference adds the reference that its caller must
 * later release.
 */
#include "resource/ResourceRegistry.h"

#include "resource/Resource.h"
#include "resource/ResourceManager.h"

cResourceRegistry& cResourceRegistry::Default()
{
    static cResourceRegistry registry;
    return registry;
}

void cResourceRegistry::Register(cResource* resource)
{
    m_resources[resource->Name()] = resource;
    // Raised for a replacement too, where the entry count stays the same but the name now finds
    // another resource.
    m_generation.fetch_add(1, std::memory_order_release);
}

void cResourceRegistry::Unregister(cResource* resource)
{
    if (m_resources.empty() || cResourceManager::IsShuttingDown())
        return;
    const auto found = m_resources.find(resource->Name());
    // If A and then B register as "door", the entry is B: unregistering A changes nothing,
    // unregistering B removes it.
    if (found != m_resources.end() && found->second == resource) {
        m_resources.erase(found);
        m_generation.fetch_add(1, std::memory_order_release);
    }
}

cResource* cResourceRegistry::Find(std::string_view name) const
{
    const auto found = m_resources.find(name);
    return found == m_resources.end() ? nullptr : found->second;
}

cResource* cResourceRegistry::FindAndReference(std::string_view name) const
{
    if (name.empty())
        return nullptr;
    cResource* resource = Find(name);
    if (resource)
        resource->AddRef();
    return resource;
}

std::vector<cResource*> cResourceRegistry::All() const
{
    std::vector<cResource*> resources;
    resources.reserve(m_resources.size());
    for (const auto& entry : m_resources)
        resources.push_back(entry.second);
    return resources;
}
