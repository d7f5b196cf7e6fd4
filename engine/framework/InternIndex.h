// Finds the entry of a table that equals a new value, so that a compiler stores each value
// once. The table keeps the values; the index keeps only hashes and entry numbers in one
// open-addressed array, so interning costs no allocation per value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class cInternIndex
{
public:
    // The entry equal to the value (same hash and equal(entry) true); otherwise add() appends
    // the value to the table and returns its entry number, which is kept under the hash.
    template <class Equal, class Add>
    uint32_t Intern(size_t hash, Equal&& equal, Add&& add)
    {
        if ((m_count + 1) * 2 > m_slots.size())
            Grow();
        const uint32_t shortHash = uint32_t(hash);
        const size_t mask = m_slots.size() - 1;
        for (size_t i = shortHash & mask;; i = (i + 1) & mask) {
            sSlot& slot = m_slots[i];
            if (slot.entry == kEmpty) {
                slot = {shortHash, add()};
                ++m_count;
                return slot.entry;
            }
            if (slot.hash == shortHash && equal(slot.entry))
                return slot.entry;
        }
    }

private:
    static constexpr uint32_t kEmpty = UINT32_MAX;
    static constexpr size_t kFirstSize = 64;

    struct sSlot
    {
        uint32_t hash;
        uint32_t entry;
    };

    void Grow()
    {
        std::vector<sSlot> old(m_slots.empty() ? kFirstSize : m_slots.size() * 2, sSlot{0, kEmpty});
        old.swap(m_slots);
        const size_t mask = m_slots.size() - 1;
        for (const sSlot& slot : old) {
            if (slot.entry == kEmpty)
                continue;
            size_t i = slot.hash & mask;
            while (m_slots[i].entry != kEmpty)
                i = (i + 1) & mask;
            m_slots[i] = slot;
        }
    }

    std::vector<sSlot> m_slots;
    size_t m_count = 0;
};
