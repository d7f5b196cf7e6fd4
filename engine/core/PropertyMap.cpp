#include "core/PropertyMap.h"

#include "core/NameRegistry.h"

void cPropertySlot::SetString(const std::string& text)
{
    if (!m_binder)
        m_binder.Reset(new cStringBinder());
    m_binder->FromString(text);
}

void cPropertySlot::Rebind(cPropertyBinder* binder)
{
    if (m_binder && binder) {
        std::string text;
        m_binder->ToString(text);
        binder->FromString(text);
    }
    m_binder.Reset(binder);
}

bool cPropertyMap::GetValue(std::string_view name, std::string& text) const
{
    const cPropertySlot* slot = FindSlot(cNameRegistry::Instance()->GetId(name));
    if (!slot || !slot->Binder())
        return false;
    slot->Binder()->ToString(text);
    return true;
}

void cPropertyMap::SetValue(std::string_view name, const std::string& text)
{
    Slot(cNameRegistry::Instance()->GetId(name)).SetString(text);
}

void cPropertyMap::Bind(std::string_view name, cPropertyBinder* binder)
{
    Slot(cNameRegistry::Instance()->GetId(name)).Rebind(binder);
}

cPropertySlot* cPropertyMap::FindSlot(int32_t id)
{
    auto found = m_slots.find(id);
    return found == m_slots.end() ? nullptr : &found->second;
}

const cPropertySlot* cPropertyMap::FindSlot(int32_t id) const
{
    auto found = m_slots.find(id);
    return found == m_slots.end() ? nullptr : &found->second;
}

bool cPropertyMap::Has(std::string_view name) const
{
    return FindSlot(cNameRegistry::Instance()->GetId(name)) != nullptr;
}
