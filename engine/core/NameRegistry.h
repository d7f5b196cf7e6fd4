// Names to small integer ids, once for the whole run. A name seen for the first
// time gets the number of names registered after adding it, moved past the reserved
// ids and any id already held, so no two names share an id unless an owner fixes
// them so. Ids are never reused or removed.
#pragma once

#include "core/Lock.h"
#include "core/Singleton.h"
#include "core/TextHash.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

class cNameRegistry : public SingletoneBase, public cSingleton<cNameRegistry>
{
public:
    // Ids below this are never given out: the scene framework fixes them for its
    // object names when its manager is made, long after configuration keys and
    // other early names were numbered.
    static constexpr int32_t kReservedIds = 12;

    // The id of the name, given on first use. Safe from any thread.
    int32_t GetId(std::string_view name);

    // Fixes the id of a name (0 included); later GetId calls return it. False when
    // another name already holds that id: the id is fixed all the same (owners that
    // fix ids keep them in maps of their own), but new names still never receive it.
    bool SetId(std::string_view name, int32_t id);

    int32_t Count();

    // Moves on whenever SetId changes the id of a name already given one: ids kept from
    // GetId stay right while it stays the same.
    uint32_t Generation() const { return m_generation.load(std::memory_order_acquire); }

private:
    std::atomic<uint32_t> m_generation{0};
    cCriticalSection m_lock;
    std::unordered_map<std::string, int32_t, cTextHash, std::equal_to<>> m_ids;
    std::unordered_set<int32_t> m_heldIds;
};
