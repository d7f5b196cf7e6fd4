// One shared object per distinct value of a small state description (blend, sampler),
// kept until the owner goes. The loading thread makes materials while the main thread
// draws and both ask at every material, so the first values made are found without a
// lock: they are published in a fixed table that only grows.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

template <class Desc>
class cInternedStates
{
public:
    // The shared object equal to the description (by its Key), made on first request.
    const Desc* Intern(const Desc& description)
    {
        const auto key = description.Key();
        if (const Desc* found = FindPublished(key))
            return found;
        std::lock_guard<std::mutex> lock(m_lock);
        auto& slot = m_all[key];
        if (!slot) {
            slot = std::make_unique<Desc>(description);
            const uint32_t published = m_published.load(std::memory_order_relaxed);
            if (published < kPublishedCount) {
                m_table[published] = slot.get();
                m_published.store(published + 1, std::memory_order_release);
            }
        }
        return slot.get();
    }

private:
    static constexpr uint32_t kPublishedCount = 32;
    using Key = decltype(std::declval<const Desc&>().Key());

    const Desc* FindPublished(const Key& key) const
    {
        const uint32_t end = m_published.load(std::memory_order_acquire);
        for (uint32_t i = 0; i < end; ++i)
            if (m_table[i]->Key() == key)
                return m_table[i];
        return nullptr;
    }

    // Entries below m_published are written once, before the count that shows them.
    std::array<const Desc*, kPublishedCount> m_table{};
    std::atomic<uint32_t> m_published{0};
    std::mutex m_lock;
    std::map<Key, std::unique_ptr<Desc>> m_all;
};
