#include "core/PropertyMap.h"

#include "core/NameRegistry.h"

#include <algorithm>

namespace {

template <class Entries>
auto LowerBoundOf(Entries& entries, int32_t id)
{
    return std::lower_bound(entries.begin(), entries.end(), id,
                            [](const auto& entry, int32_t key) { return entry.first < key; });
}

constexpr size_t kFirstCapacity = 16;

} // namespace

void cPropertySlot::SetString(const std::string& text)
{
    if (!m_binder)
        m_binder = std::make_unique<cStringBinder>();
    m_binder->FromString(text);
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
    Bind(cNameRegistry::Instance()->GetId(name), binder);
}

void cPropertyMap::Bind(int32_t id, cPropertyBinder* binder)
{
    std::unique_ptr<cPropertyBinder> added(binder);
    const cPropertySlot* current = FindSlot(id);
    if (current && current->Binder() && added) {
        std::string text;
        current->Binder()->ToString(text);
        // The setter behind the new binder may bind more properties here: the slot is
        // looked up again afterwards.
        added->FromString(text);
    }
    Slot(id).m_binder = std::move(added);
}

cPropertySlot& cPropertyMap::Slot(int32_t id)
{
    auto found = LowerBoundOf(m_slots, id);
    if (found == m_slots.end() || found->first != id) {
        // Widgets bind about a dozen each: room for them at once rather than by doubling.
        if (m_slots.empty())
            m_slots.reserve(kFirstCapacity);
        found = m_slots.emplace(LowerBoundOf(m_slots, id), id, cPropertySlot());
    }
    return found->second;
}

cPropertySlot* cPropertyMap::FindSlot(int32_t id)
{
    const auto found = LowerBoundOf(m_slots, id);
    return found == m_slots.end() || found->first != id ? nullptr : &found->second;
}

const cPropertySlot* cPropertyMap::FindSlot(int32_t id) const
{
    const auto found = LowerBoundOf(m_slots, id);
    return found == m_slots.end() || found->first != id ? nullptr : &found->second;
}

bool cPropertyMap::Has(std::string_view name) const
{
    return FindSlot(cNameRegistry::Instance()->GetId(name)) != nullptr;
}
