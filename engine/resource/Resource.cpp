/*
 * Keeps the loaded form of a resource in step with an atomic reference count. Further references
 * and releases move the count by compare-and-swap alone, while loading and unloading take the
 * manager's lock. A described resource loads from the XML element that bears its name, the others
 * through their own Load.
 */
#include "resource/Resource.h"

#include "core/Lock.h"
#include "io/MemoryStream.h"
#include "resource/DescriptionFileScope.h"
#include "resource/ResourceManager.h"
#include "resource/ResourceRegistry.h"
#include "xml/XmlDocument.h"

cResource::cResource(const std::string& name, const cResourceSource& source) : m_name(name), m_source(source)
{
}

cResourceRegistry& cResource::Registry()
{
    return cResourceRegistry::Default();
}

bool cResource::WriteData(cStream& output)
{
    cMemoryStream bytes;
    const bool ok = m_source.ReadInto(bytes);
    output.CopyFrom(bytes);
    return ok;
}

void cResource::LoadFromXml(XmlNode*)
{
}

void cResource::Describe(sResourceDescription& description)
{
    description.name = m_name;
    description.size = m_source.GetSize();
}

void cResource::Register()
{
    Registry().Register(this);
}

void cResource::Unregister()
{
    Registry().Unregister(this);
}

int32_t cResource::AddRef()
{
    int32_t count = m_refCount.load();
    // A failed exchange refreshes the count, and the loop ends once it has fallen to 0, since a
    // first reference has to go through the lock.
    while (count > 0) {
        if (m_refCount.compare_exchange_weak(count, count + 1))
            return count + 1;
    }
    cCriticalSectionLock lock(&cResourceManager::Instance()->Lock());
    // Looked at again under the lock, as another thread may have loaded meanwhile. The count rises
    // only after the load, so the lock-free path above does not hand out a half-loaded resource.
    if (m_refCount.load() == 0)
        LoadFirst();
    return ++m_refCount;
}

int32_t cResource::Release()
{
    int32_t count = m_refCount.load();
    do {
        if (count < 1)
            return count;
    } while (!m_refCount.compare_exchange_weak(count, count - 1));
    if (count == 1) {
        bool last = false;
        {
            // Under the lock of first loads: a first reference from another thread must not
            // load while this unload runs, nor be undone by it.
            cCriticalSectionLock lock(&cResourceManager::Instance()->Lock());
            // A new first reference may have taken the lock since the count fell; the count is
            // then above 0 and the data stay.
            if (m_refCount.load() == 0) {
                Unload();
                last = m_orphaned.load();
            }
        }
        // Unregistered with its group: nothing else can reach it any more.
        if (last)
            delete this;
    }
    // Uses the local count, as the object may be gone by now.
    return count - 1;
}

void cResource::LoadFirst()
{
    if (m_source.IsDescribed())
        LoadFromDescription();
    else
        Load();
}

void cResource::LoadFromDescription()
{
    const std::shared_ptr<XmlDocument> document = cDescriptionFileScope::Read(m_source.Path());
    // The first child with a matching name wins; without a match nothing is loaded, though AddRef
    // still counts the reference.
    for (XmlNode* child = document->GetRoot().GetFirstChild(); child; child = child->GetNextSibling()) {
        const XmlNode* nameAttribute = child->FindAttribute("name");
        if (nameAttribute && nameAttribute->GetValue() == m_name) {
            LoadFromXml(child);
            return;
        }
    }
}
