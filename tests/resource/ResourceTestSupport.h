// Shared pieces of the resource tests: a resource type that counts its loads, and a scope
// that makes a folder current.
#pragma once

#include "io/CurrentFolder.h"
#include "resource/Resource.h"
#include "resource/ResourceRegistry.h"
#include "xml/XmlNode.h"

#include <string>

class cCountingResource : public cResource
{
public:
    using cResource::cResource;
    // One registry for all counting resources, made at the first call, so its construction does
    // not depend on the order of static initialization between source files.
    static cResourceRegistry& TypeRegistry()
    {
        static cResourceRegistry registry;
        return registry;
    }
    static inline int s_loads = 0;
    static inline int s_unloads = 0;
    static inline std::string s_lastXmlValue;

    bool Load() override
    {
        ++s_loads;
        return true;
    }
    bool Unload() override
    {
        ++s_unloads;
        return true;
    }
    void LoadFromXml(XmlNode* element) override
    {
        // Loading from an element counts in the same total as Load, and the element's "value" is
        // kept so that a test can tell which element was read.
        ++s_loads;
        s_lastXmlValue = GetXmlAttribute(element, "value");
    }
    const char* TypeName() const override { return "counting"; }
    cResourceRegistry& Registry() override { return TypeRegistry(); }
};

class cCurrentFolderScope
{
public:
    explicit cCurrentFolderScope(const std::string& path) { PushCurrentFolder(path); }
    ~cCurrentFolderScope() { PopCurrentFolder(); }
    // A copy would pop a second time for a single push.
    cCurrentFolderScope(const cCurrentFolderScope&) = delete;
    cCurrentFolderScope& operator=(const cCurrentFolderScope&) = delete;
};
