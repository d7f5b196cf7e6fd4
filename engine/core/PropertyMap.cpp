/*
 * Keeps an object's properties in a growing block of slots and turns each id into an index, by a
 * scan while the map is small and through sorted entries later. Reads and writes as text go
 * through a slot to its shared access or its own binder. Binding again carries the current text
 * into the new binding before the old one is dropped. Slots are addressed by index across binder
 * calls, because an append can move them.
 */
#include "core/PropertyMap.h"

#include "core/NameRegistry.h"

#include <algorithm>

namespace {

constexpr size_t kFirstCapacity = 16;
// Beyond this many slots a scan costs more than a search of sorted entries.
constexpr size_t kScanLimit = 32;

} // namespace

void cPropertySlot::SetString(const std::string& text)
{
    // An unbound slot gets a string binder, so the text is kept until a later Bind hands it to the
    // real binding.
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
    // A slot that Slot() made but nothing bound counts as missing here, though Has() reports it.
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

uint32_t cPropertyMap::IndexOf(int32_t id) const
{
    if (m_sorted.empty()) {
        const size_t count = m_slots.size();
        for (size_t i = 0; i < count; ++i)
            if (m_slots[i].m_id == id)
                return uint32_t(i);
        return kNoSlot;
    }
    const auto found = std::lower_bound(m_sorted.begin(), m_sorted.end(), id, EntryBelow);
    // The search stops at the first id not below the one sought, which may be a higher id, so
    // equality is checked too.
    return found == m_sorted.end() || found->id != id ? kNoSlot : found->slot;
}

cPropertySlot& cPropertyMap::Append(int32_t id)
{
    // Widgets bind about a dozen each: room for them at once rather than by doubling.
    if (m_slots.empty())
        m_slots.reserve(kFirstCapacity);
    const uint32_t index = uint32_t(m_slots.size());
    m_slots.push_back(cPropertySlot(id));
    if (!m_sorted.empty()) {
        m_sorted.insert(std::lower_bound(m_sorted.begin(), m_sorted.end(), id, EntryBelow), sSlotEntry{id, index});
    } else if (m_slots.size() > kScanLimit) {
        // The 33rd slot triggers this one-time build over all slots, the new one included; from
        // the 34th on, each append inserts a single entry in order.
        for (uint32_t i = 0; i <= index; ++i)
            m_sorted.push_back(sSlotEntry{m_slots[i].m_id, i});
        std::sort(m_sorted.begin(), m_sorted.end(),
                  [](const sSlotEntry& a, const sSlotEntry& b) { return EntryBelow(a, b.id); });
    }
    return m_slots.back();
}

// Slots are never removed, so the index still names the slot after the setter ran.
template <class Take>
cPropertySlot& cPropertyMap::CarryOver(uint32_t index, Take take)
{
    if (m_slots[index].IsBound()) {
        // A local copy, so the text stays valid if the setter binds more properties and the slots
        // move.
        std::string text;
        m_slots[index].ToString(text);
        take(text);
    }
    return m_slots[index];
}

void cPropertyMap::Bind(int32_t id, cPropertyBinder* binder)
{
    // Owned from the start, so the binder is freed if an append throws. A null binder skips the
    // carry-over and leaves the slot unbound.
    std::unique_ptr<cPropertyBinder> added(binder);
    const uint32_t index = IndexOf(id);
    cPropertySlot& slot = index == kNoSlot ? Append(id)
                          : added           ? CarryOver(index, [&](const std::string& text) { added->FromString(text); })
                                            : m_slots[index];
    slot.m_binder = std::move(added);
    // Slots consult the access before the binder, so one left here would hide the new binder.
    slot.m_access = nullptr;
}

void cPropertyMap::Bind(int32_t id, const cPropertyAccess& access, const sBoundTarget& target)
{
    const uint32_t index = IndexOf(id);
    cPropertySlot& slot = index == kNoSlot
                              ? Append(id)
                              : CarryOver(index, [&](const std::string& text) { access.FromString(target, text); });
    slot.m_binder.reset();
    slot.m_access = &access;
    slot.m_target = target;
}

cPropertySlot& cPropertyMap::Slot(int32_t id)
{
    const uint32_t index = IndexOf(id);
    return index == kNoSlot ? Append(id) : m_slots[index];
}

cPropertySlot* cPropertyMap::FindSlot(int32_t id)
{
    const uint32_t index = IndexOf(id);
    return index == kNoSlot ? nullptr : &m_slots[index];
}

const cPropertySlot* cPropertyMap::FindSlot(int32_t id) const
{
    const uint32_t index = IndexOf(id);
    return index == kNoSlot ? nullptr : &m_slots[index];
}

bool cPropertyMap::Has(std::string_view name) const
{
    return FindSlot(cNameRegistry::Instance()->GetId(name)) != nullptr;
}
