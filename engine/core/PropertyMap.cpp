#include "core/PropertyMap.h"

#include "core/NameRegistry.h"

#include <algorithm>

namespace {

constexpr size_t kFirstCapacity = 16;

} // namespace

// The first entry whose id is not below the id.
template <class Entries>
auto cPropertyMap::EntryOf(Entries& entries, int32_t id)
{
    return std::lower_bound(entries.begin(), entries.end(), id,
                            [](const sSlotEntry& entry, int32_t key) { return entry.id < key; });
}

void cPropertySlot::SetString(const std::string& text)
{
    if (!IsBound())
        m_binder = std::make_unique<cStringBinder>();
    FromString(text);
}

bool cPropertySlot::FromString(const std::string& text)
{
    if (m_access)
        return m_access->FromString(m_target, text);
    return m_binder && m_binder->FromString(text);
}

void cPropertySlot::ToString(std::string& text) const
{
    if (m_access)
        m_access->ToString(m_target, text);
    else if (m_binder)
        m_binder->ToString(text);
}

bool cPropertyMap::GetValue(std::string_view name, std::string& text) const
{
    const cPropertySlot* slot = FindSlot(cNameRegistry::Instance()->GetId(name));
    if (!slot || !slot->IsBound())
        return false;
    slot->ToString(text);
    return true;
}

void cPropertyMap::SetValue(std::string_view name, const std::string& text)
{
    Slot(cNameRegistry::Instance()->GetId(name)).SetString(text);
}

void cPropertyMap::Bind(std::string_view name, cPropertyBinder* binder)
{
    Bind(cNameRegistry::Instance()->GetId(name), binder);
}

bool cPropertyMap::CurrentText(int32_t id, std::string& text) const
{
    const cPropertySlot* current = FindSlot(id);
    if (!current || !current->IsBound())
        return false;
    current->ToString(text);
    return true;
}

// The setter behind the new binding may bind more properties while it takes the current
// text: the slot is looked up again afterwards.
void cPropertyMap::Bind(int32_t id, cPropertyBinder* binder)
{
    std::unique_ptr<cPropertyBinder> added(binder);
    if (std::string text; added && CurrentText(id, text))
        added->FromString(text);
    cPropertySlot& slot = Slot(id);
    slot.m_binder = std::move(added);
    slot.m_access = nullptr;
}

void cPropertyMap::Bind(int32_t id, const cPropertyAccess& access, const sBoundTarget& target)
{
    if (std::string text; CurrentText(id, text))
        access.FromString(target, text);
    cPropertySlot& slot = Slot(id);
    slot.m_binder.reset();
    slot.m_access = &access;
    slot.m_target = target;
}

cPropertySlot& cPropertyMap::Slot(int32_t id)
{
    // Widgets bind about a dozen each: room for them at once rather than by doubling.
    if (m_slots.empty()) {
        m_entries.reserve(kFirstCapacity);
        m_slots.reserve(kFirstCapacity);
    }
    auto found = EntryOf(m_entries, id);
    if (found == m_entries.end() || found->id != id) {
        found = m_entries.insert(found, sSlotEntry{id, uint32_t(m_slots.size())});
        m_slots.emplace_back();
    }
    return m_slots[found->slot];
}

cPropertySlot* cPropertyMap::FindSlot(int32_t id)
{
    const auto found = EntryOf(m_entries, id);
    return found == m_entries.end() || found->id != id ? nullptr : &m_slots[found->slot];
}

const cPropertySlot* cPropertyMap::FindSlot(int32_t id) const
{
    const auto found = EntryOf(m_entries, id);
    return found == m_entries.end() || found->id != id ? nullptr : &m_slots[found->slot];
}

bool cPropertyMap::Has(std::string_view name) const
{
    return FindSlot(cNameRegistry::Instance()->GetId(name)) != nullptr;
}
