// Creators of scene objects by type name. A type's index is its position in the
// registration order; registering a name again points it at the new creator.
#pragma once

#include "core/TextHash.h"

#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class cGameObject;

// Makes a new object with that name under the parent (which may be none); none on failure.
using ObjectCreator = cGameObject* (*)(const std::string& name, cGameObject* parent);

class cObjectFactory
{
public:
    void Register(const std::string& typeName, ObjectCreator creator);
    // -1 when the name is not registered.
    int32_t FindType(std::string_view typeName) const;
    // None for an index outside the registered creators.
    cGameObject* Create(int32_t index, const std::string& name, cGameObject* parent) const;
    size_t Count() const { return m_creators.size(); }
    // Changes with every registration in any factory: a type found by name before then
    // may be another since.
    static uint32_t Generation();

private:
    std::vector<ObjectCreator> m_creators;
    std::unordered_map<std::string, int32_t, cTextHash, std::equal_to<>> m_types;
};

// The creator of class T, for registration tables.
template <class T>
cGameObject* CreateObjectOf(const std::string& name, cGameObject* parent)
{
    return new (std::nothrow) T(name, parent);
}
