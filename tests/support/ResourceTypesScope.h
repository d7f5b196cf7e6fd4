// Puts the named resource types' factories and the named extensions' mappings back as
// they were when the scope began, so that a test registering types (the real "fx" type
// of a passing shader check) leaves later tests in the process the registry it found.
#pragma once

#include "resource/ResourceManager.h"

#include <string>
#include <utility>
#include <vector>

class cResourceTypesScope
{
public:
    cResourceTypesScope(const std::vector<std::string>& types, const std::vector<std::string>& extensions);
    ~cResourceTypesScope();
    cResourceTypesScope(const cResourceTypesScope&) = delete;
    cResourceTypesScope& operator=(const cResourceTypesScope&) = delete;

private:
    std::vector<std::pair<std::string, ResourceFactory>> m_factories;
    std::vector<std::pair<std::string, std::string>> m_extensions;
};
