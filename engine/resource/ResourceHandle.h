// Holds one reference of a resource found by name in one type's registry.
#pragma once

#include "resource/ResourceRegistry.h"

#include <string>
#include <string_view>

class cResource;

class cResourceHandle
{
public:
    explicit cResourceHandle(cResourceRegistry& registry) : m_registry(&registry) {}
    cResourceHandle(const cResourceHandle& other);
    cResourceHandle& operator=(const cResourceHandle& other);
    ~cResourceHandle();

    // Holds the resource of that name (its first reference loads it), or none for an empty
    // or unknown name. The new one is referenced before the old one is released, so setting
    // the name already held never unloads. True when a resource was found.
    bool SetByName(std::string_view name);
    // Holds that resource (of this handle's type), or none; referenced before the old one
    // is released, like SetByName.
    void Set(cResource* resource);
    // Releases the held resource and holds none, so that a later set or the destructor
    // cannot release it a second time.
    void Release();

    cResource* Get() const { return m_resource; }
    explicit operator bool() const { return m_resource != nullptr; }

private:
    cResourceRegistry* m_registry;
    cResource* m_resource = nullptr;
};

// A handle onto the registry of resource type T, handing out T.
template <class T>
class cResourceHandleOf : public cResourceHandle
{
public:
    cResourceHandleOf() : cResourceHandle(T::TypeRegistry()) {}
    T* Get() const { return static_cast<T*>(cResourceHandle::Get()); }
    T* operator->() const { return Get(); }
};
