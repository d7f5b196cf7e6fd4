/*
 * Records registry entries on construction and writes them back on destruction. The constructor
 * stores each listed type's factory and each listed extension's type as pairs, and the destructor
 * registers those same pairs again, so changes to names outside the two lists stay in place.
 */
#include "support/ResourceTypesScope.h"

cResourceTypesScope::cResourceTypesScope(const std::vector<std::string>& types,
                                         const std::vector<std::string>& extensions)
{
    const cResourceManager* resources = cResourceManager::Instance();
    for (const std::string& type : types)
        m_factories.emplace_back(type, resources->GetFactory(type));
    for (const std::string& extension : extensions)
        m_extensions.emplace_back(extension, resources->GetTypeForExtension(extension));
}

cResourceTypesScope::~cResourceTypesScope()
{
    cResourceManager* resources = cResourceManager::Instance();
    // A null factory is no type: resources of it hold their bytes as data.
    for (const auto& [type, factory] : m_factories)
        resources->RegisterType(type, factory);
    for (const auto& [extension, type] : m_extensions)
        resources->MapExtension(extension, type);
}
