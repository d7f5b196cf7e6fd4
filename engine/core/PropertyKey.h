// A property's name as the id the name registry gives it. Binding code that makes
// the same properties for many objects keeps its keys, so that each binding skips the
// registry's lock and hash.
#pragma once

#include "core/NameRegistry.h"

#include <cstdint>
#include <string>
#include <string_view>

class cPropertyKey
{
public:
    // Implicit: a name stands for its key wherever a property is bound.
    cPropertyKey(std::string_view name) : m_id(cNameRegistry::Instance()->GetId(name)) {}
    cPropertyKey(const char* name) : cPropertyKey(std::string_view(name)) {}
    cPropertyKey(const std::string& name) : cPropertyKey(std::string_view(name)) {}

    int32_t Id() const { return m_id; }

private:
    int32_t m_id;
};
