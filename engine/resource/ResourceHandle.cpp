#include "resource/ResourceHandle.h"

#include "resource/Resource.h"
#include "resource/ResourceManager.h"

cResourceHandle::cResourceHandle(const cResourceHandle& other)
    : m_registry(other.m_registry), m_resource(other.m_resource)
{
    if (m_resource)
        m_resource->AddRef();
}

cResourceHandle& cResourceHandle::operator=(const cResourceHandle& other)
{
    // Read before Release, which clears this handle: the other may be this one.
    cResourceRegistry* registry = other.m_registry;
    cResource* resource = other.m_resource;
    if (resource)
        resource->AddRef();
    Release();
    m_registry = registry;
    m_resource = resource;
    return *this;
}

cResourceHandle::~cResourceHandle()
{
    Release();
}

bool cResourceHandle::SetByName(std::string_view name)
{
    // The lookup's reference is the one this handle keeps: one count change, not three.
    cResource* found = m_registry->FindAndReference(name);
    Release();
    m_resource = found;
    return found != nullptr;
}

void cResourceHandle::Set(cResource* resource)
{
    // Holding it already: a count up and down again would change nothing.
    if (resource == m_resource)
        return;
    if (resource)
        resource->AddRef();
    Release();
    m_resource = resource;
}

void cResourceHandle::Release()
{
    if (m_resource)
        cResourceManager::Release(m_resource);
    m_resource = nullptr;
}
