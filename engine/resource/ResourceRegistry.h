// The name-to-resource map of one resource type. It does not own the resources; the
// groups do. Each type keeps one for the whole process, created on first use.
#pragma once

#include "core/TextHash.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class cResource;

class cResourceRegistry
{
public:
    // The registry of types that keep no registry of their own.
    static cResourceRegistry& Default();

    // Enters the resource under its name, replacing an entry of that name: the last wins.
    void Register(cResource* resource);
    // Removes the resource's entry when it still points at this resource, so that removing
    // a shadowed group never drops the live resource of a later one. Ignored once the
    // resource manager is shutting down.
    void Unregister(cResource* resource);
    // Without a reference; null for an unknown name.
    cResource* Find(std::string_view name) const;
    // Null for an empty or unknown name; otherwise adds a reference (the first loads).
    cResource* FindAndReference(std::string_view name) const;

    size_t Count() const { return m_resources.size(); }
    // Changes with every entry or removal: a resource found while it stays the same is
    // still the one its name finds.
    uint32_t Generation() const { return m_generation.load(std::memory_order_acquire); }
    // Every entered resource, in no particular order.
    std::vector<cResource*> All() const;

private:
    // Looked up by views: names stored in models and descriptions need no copy.
    std::unordered_map<std::string, cResource*, cTextHash, std::equal_to<>> m_resources;
    std::atomic<uint32_t> m_generation{0};
};
