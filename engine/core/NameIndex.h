// Finds a record by name in a set built once and then only read (a model's parts): one
// open-addressed array of hashes, names and records, so a lookup costs no division and
// no walk of list nodes. The names are views: their text must outlive the index.
#pragma once

#include "core/TextHash.h"

#include <cstddef>
#include <string_view>
#include <vector>

template <class T>
class cNameIndex
{
public:
    // Of equal names the record added last wins; a null record is not kept.
    void Add(std::string_view name, const T* record)
    {
        if (!record)
            return;
        if ((m_count + 1) * 2 > m_slots.size())
            Grow();
        const size_t hash = HashBytes(name.data(), name.size());
        sSlot& slot = m_slots[SlotOf(hash, name)];
        if (!slot.record)
            ++m_count;
        slot = {hash, name, record};
    }

    // Null for a name not added.
    const T* Find(std::string_view name) const
    {
        if (m_slots.empty())
            return nullptr;
        return m_slots[SlotOf(HashBytes(name.data(), name.size()), name)].record;
    }

private:
    struct sSlot
    {
        size_t hash = 0;
        std::string_view name;
        const T* record = nullptr;
    };

    // The slot holding the name, else the empty one where it would go.
    size_t SlotOf(size_t hash, std::string_view name) const
    {
        const size_t mask = m_slots.size() - 1;
        size_t i = hash & mask;
        while (m_slots[i].record && !(m_slots[i].hash == hash && m_slots[i].name == name))
            i = (i + 1) & mask;
        return i;
    }

    void Grow()
    {
        std::vector<sSlot> old(m_slots.empty() ? 16 : m_slots.size() * 2);
        old.swap(m_slots);
        for (const sSlot& slot : old)
            if (slot.record)
                m_slots[SlotOf(slot.hash, slot.name)] = slot;
    }

    std::vector<sSlot> m_slots;
    size_t m_count = 0;
};
