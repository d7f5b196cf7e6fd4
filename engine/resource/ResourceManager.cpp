/*
 * Turns type names and file extensions into new resources, keeps the loaded groups by name, and
 * reads description files into lists of resources. Creation goes from extension to type name to
 * factory, with cDataResource as the fallback. Two process-wide flags follow the manager's life,
 * so that registries and handles can ask about it through static methods without an instance.
 * LoadDescriptionFile passes its target list and path to OnResourceElement through members, which
 * must be set before the dispatch.
 */
#include "resource/ResourceManager.h"

#include "core/Logger.h"
#include "io/CurrentFolder.h"
#include "io/FileStream.h"
#include "platform/Win32File.h"
#include "resource/DataResource.h"
#include "resource/Resource.h"
#include "resource/ResourceGroup.h"
#include "resource/XmlResource.h"
#include "xml/XmlDocument.h"
#include "xml/XmlNode.h"

#include <atomic>

namespace {

// Kept outside the manager, so that a handle destroyed after it can still call Release, which then
// returns -1 and leaves the pointer alone.
std::atomic<bool> g_exists{false};
std::atomic<bool> g_shuttingDown{false};

} // namespace

cResourceManager::cResourceManager()
{
    g_exists = true;
    RegisterType("xml", &CreateResourceOf<cXmlResource>);
    MapExtension("xml", "xml");
    m_handlers.SetXmlElementHandler("resource", MakeDelegate(this, &cResourceManager::OnResourceElement));
}

cResourceManager::~cResourceManager()
{
    // Set before the groups go: each one unregisters its resources as it is destroyed, and
    // Unregister returns at once while this flag is set.
    g_shuttingDown = true;
    // In name order: clearing the map would leave the order to the container.
    while (!m_groups.empty())
        m_groups.erase(m_groups.begin());
    g_exists = false;
}

bool cResourceManager::Exists()
{
    return g_exists;
}

bool cResourceManager::IsShuttingDown()
{
    return g_shuttingDown;
}

bool cResourceManager::RegisterType(const std::string& typeName, ResourceFactory factory)
{
    m_factories[typeName] = factory;
    return true;
}

bool cResourceManager::MapExtension(const std::string& extension, const std::string& typeName)
{
    m_extensions[extension] = typeName;
    return true;
}

std::string cResourceManager::GetTypeForExtension(const std::string& extension) const
{
    const auto found = m_extensions.find(extension);
    return found == m_extensions.end() ? std::string() : found->second;
}

ResourceFactory cResourceManager::GetFactory(const std::string& typeName) const
{
    const auto found = m_factories.find(typeName);
    return found == m_factories.end() ? nullptr : found->second;
}

cResource* cResourceManager::CreateResource(const std::string& typeName, const std::string& name,
                                            const cResourceSource& source)
{
    const auto found = m_factories.find(typeName);
    if (found == m_factories.end() || !found->second)
        return new cDataResource(name, source);
    return found->second(name, source);
}

cResource* cResourceManager::CreateResourceByExtension(const std::string& extension, const std::string& name,
                                                       const cResourceSource& source)
{
    // An "xml" extension leads to type "xml" and a cXmlResource; an unmapped one has no type name
    // and ends as a cDataResource.
    return CreateResource(GetTypeForExtension(extension), name, source);
}

void cResourceManager::AddGroup(const std::string& name)
{
    // The group is built before its map entry is made, so FindGroup gives null for it while it
    // loads.
    if (m_groups.count(name) == 0)
        m_groups[name] = std::make_unique<cResourceGroup>(name);
}

void cResourceManager::RemoveGroup(const std::string& name)
{
    const auto found = m_groups.find(name);
    if (found == m_groups.end())
        return;
    // Resources still held live on, out of the registries, until their last release.
    const int live = found->second->OrphanReferencedResources();
    if (live > 0)
        LOG_WARNING("resource group %s removed with %d resources still referenced", name.c_str(), live);
    // Orphaning has to come first, since the group deletes what it still lists: of 5 resources
    // with 2 referenced, 3 are destroyed here and 2 wait for their last release.
    m_groups.erase(found);
}

cResourceGroup* cResourceManager::FindGroup(const std::string& name) const
{
    const auto found = m_groups.find(name);
    return found == m_groups.end() ? nullptr : found->second.get();
}

std::vector<std::string> cResourceManager::RefusedPacks() const
{
    std::vector<std::string> refused;
    for (const auto& [name, group] : m_groups) {
        if (!group->RefusedPack().empty())
            refused.push_back(group->RefusedPack());
    }
    return refused;
}

bool cResourceManager::WriteGroupPack(const std::string& groupName, cStream& output, int mode)
{
    cResourceGroup* group = FindGroup(groupName);
    return group && group->WritePack(output, mode);
}

void cResourceManager::LoadDescriptionFile(const std::string& fileName, std::vector<cResource*>& resources)
{
    m_describedResources = &resources;
    // The full path is kept because the described resources open it later, when the current folder
    // may be another one.
    m_descriptionPath = GetCurrentFolder() + "\\" + fileName;
    cFileStream file(fileName, FILE_OPEN_EXISTING, FILE_ACCESS_READ, FILE_SHARE_READ_BIT);
    XmlDocument document(file);
    m_handlers.DispatchXmlChildren(document);
    m_describedResources = nullptr;
}

void cResourceManager::OnResourceElement(XmlNode* element)
{
    if (!m_describedResources)
        return;
    const std::string name = GetXmlAttribute(element, "name");
    if (name.empty()) {
        LOG_WARNING("resource element without a name in %s", m_descriptionPath.c_str());
        return;
    }
    // No stream and no method: the source reads the description file itself as plain bytes, and is
    // marked as described.
    const cResourceSource source(cCountedRef<cStream>(), m_descriptionPath, std::string(), true);
    m_describedResources->push_back(CreateResource(GetXmlAttribute(element, "type"), name, source));
}

int32_t cResourceManager::Release(cResource* resource)
{
    if (!resource || !g_exists)
        return -1;
    return resource->Release();
}
