// Knows the resource types by name and the file extensions that map to them, owns the
// loaded groups, and serialises the first load of every resource under one re-entrant lock.
#pragma once

#include "core/Lock.h"
#include "core/Singleton.h"
#include "resource/ResourceSource.h"
#include "xml/XmlElementHandlers.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class XmlNode;
class cResource;
class cResourceGroup;
class cStream;

using ResourceFactory = cResource* (*)(const std::string& name, const cResourceSource& source);

class cResourceManager : public SingletoneBase, public cSingleton<cResourceManager>
{
public:
    // Registers the "xml" type for the extension "xml" and the handler of "resource"
    // elements in description files.
    cResourceManager();
    // Destroys the groups in name order; from its start registries ignore unregistering.
    ~cResourceManager() override;

    // Both replace an earlier setting of the name.
    bool RegisterType(const std::string& typeName, ResourceFactory factory);
    bool MapExtension(const std::string& extension, const std::string& typeName);
    // Empty when unmapped.
    std::string GetTypeForExtension(const std::string& extension) const;
    // Null when the type has none.
    ResourceFactory GetFactory(const std::string& typeName) const;

    // A new unregistered, unreferenced resource; a type without a factory gives "data".
    cResource* CreateResource(const std::string& typeName, const std::string& name, const cResourceSource& source);
    cResource* CreateResourceByExtension(const std::string& extension, const std::string& name,
                                         const cResourceSource& source);

    // Loads the group of that name from the current folder (a pack file or a folder) unless
    // a group of that name exists already.
    void AddGroup(const std::string& name);
    // Unregisters and destroys the group's resources, whatever their reference counts.
    void RemoveGroup(const std::string& name);
    cResourceGroup* FindGroup(const std::string& name) const;
    // The pack files of the loaded groups that were refused as damaged, in group order.
    std::vector<std::string> RefusedPacks() const;
    // Writes the group as a pack file (mode as in cArchiver::Compress); false for an unknown
    // group or a short write.
    bool WriteGroupPack(const std::string& groupName, cStream& output, int mode);

    // Appends one described resource per "resource" element of the description file (a bare
    // name in the current folder).
    void LoadDescriptionFile(const std::string& fileName, std::vector<cResource*>& resources);

    // The new count; -1 for a null resource or once the manager is gone.
    static int32_t Release(cResource* resource);
    static bool Exists();
    static bool IsShuttingDown();

    cCriticalSection& Lock() { return m_lock; }

private:
    void OnResourceElement(XmlNode* element);

    cCriticalSection m_lock;
    std::map<std::string, std::unique_ptr<cResourceGroup>> m_groups;
    std::map<std::string, ResourceFactory> m_factories;
    std::map<std::string, std::string> m_extensions;
    XmlElementHandlers m_handlers;
    // Where the description file being dispatched puts its resources, and its full path.
    std::vector<cResource*>* m_describedResources = nullptr;
    std::string m_descriptionPath;
};
