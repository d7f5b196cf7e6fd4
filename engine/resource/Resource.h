// The base of every resource: a named object of a registered type, created unloaded when its
// group loads and loaded by its first reference.
#pragma once

#include "resource/ResourceSource.h"

#include <atomic>
#include <cstdint>
#include <string>

class XmlNode;
class cResourceRegistry;
class cStream;

// What Describe reports about a resource.
struct sResourceDescription
{
    std::string name;
    uint32_t size = 0;
};

class cResource
{
public:
    cResource(const std::string& name, const cResourceSource& source);
    // Does not unload: a type that owns loaded data frees it in its own destructor.
    virtual ~cResource() = default;
    cResource(const cResource&) = delete;
    cResource& operator=(const cResource&) = delete;

    // Reads the data source and builds the in-memory form.
    virtual bool Load() = 0;
    // Drops the in-memory form.
    virtual bool Unload() = 0;
    virtual const char* TypeName() const = 0;
    // The registry of the type; types without one of their own share the default.
    virtual cResourceRegistry& Registry();
    // Writes the pack form; by default the raw bytes of the source.
    virtual bool WriteData(cStream& output);
    // Loads from the element of a description file; by default nothing.
    virtual void LoadFromXml(XmlNode* element);
    virtual void Describe(sResourceDescription& description);
    // Whether the pack builder may compress the pack form.
    virtual bool IsCompressible() const { return true; }
    // Whether WriteData works without a load.
    virtual bool CanWriteUnloaded() const { return true; }

    void Register();
    void Unregister();

    // The new count. The first reference loads, under the resource manager's lock; a failed
    // load still counts as a reference.
    int32_t AddRef();
    // The new count; a count below 1 is returned unchanged. The last release unloads, under
    // the resource manager's lock, unless a new first reference has come meanwhile; a
    // resource whose group has gone is then deleted. Reached through cResourceManager::Release.
    int32_t Release();
    // Its group has gone while it was referenced: the last release deletes it.
    void Orphan() { m_orphaned.store(true); }
    int32_t RefCount() const { return m_refCount.load(); }

    const std::string& Name() const { return m_name; }
    cResourceSource& Source() { return m_source; }
    const cResourceSource& Source() const { return m_source; }

private:
    // The first load: a described resource reads its description file again, others Load.
    void LoadFirst();
    void LoadFromDescription();

    std::atomic<int32_t> m_refCount{0};
    std::atomic<bool> m_orphaned{false};
    std::string m_name;
    cResourceSource m_source;
};

// The factory of resource type T, for cResourceManager::RegisterType.
template <class T>
cResource* CreateResourceOf(const std::string& name, const cResourceSource& source)
{
    return new T(name, source);
}
