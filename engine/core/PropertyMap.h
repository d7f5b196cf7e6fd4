// Named properties of an object: ids from the name registry to binders. Maps have
// no lock; their owners serialise access.
#pragma once

#include "core/NameRegistry.h"
#include "core/PropertyBinder.h"
#include "core/PropertyKey.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Either a binder of its own or a shared access with its target; neither when the slot
// was only made by a lookup.
class cPropertySlot
{
public:
    // Parses the text into the binding, giving the slot a stored string first when it has none.
    void SetString(const std::string& text);

    bool IsBound() const { return m_binder || m_access; }
    // False when unbound or when the binding cannot take a value.
    bool FromString(const std::string& text);
    // The text is left unchanged when unbound.
    void ToString(std::string& text) const;

private:
    friend class cPropertyMap;

    explicit cPropertySlot(int32_t id) : m_id(id) {}

    std::unique_ptr<cPropertyBinder> m_binder;
    const cPropertyAccess* m_access = nullptr;
    sBoundTarget m_target;
    int32_t m_id;
};

class cPropertyMap
{
public:
    // Leaves the text unchanged when the name has no binder; creates no slot.
    bool GetValue(std::string_view name, std::string& text) const;
    void SetValue(std::string_view name, const std::string& text);

    // Each takes ownership of a new binder for the name. The current binder's text is
    // handed to the new one first, so a value set as text before a variable was bound
    // lands in the variable; then the new one replaces the old.
    void Bind(std::string_view name, cPropertyBinder* binder);
    void Bind(int32_t id, cPropertyBinder* binder);
    // The same, with a shared access and its target in place of a binder.
    void Bind(int32_t id, const cPropertyAccess& access, const sBoundTarget& target);
    void BindInt(cPropertyKey key, int32_t* variable) { BindVariable(key, variable); }
    void BindFloat(cPropertyKey key, float* variable) { BindVariable(key, variable); }
    void BindBool(cPropertyKey key, bool* variable) { BindVariable(key, variable); }
    template <class T>
    void BindVariable(cPropertyKey key, T* variable);

    // By id, for code that keeps the id. A slot moves when another is added: a binder's
    // setter may bind more properties, so no slot is held across a call into a binder.
    cPropertySlot* FindSlot(int32_t id);
    const cPropertySlot* FindSlot(int32_t id) const;
    cPropertySlot& Slot(int32_t id);

    bool Has(std::string_view name) const;
    size_t Size() const { return m_slots.size(); }

private:
    static constexpr uint32_t kNoSlot = ~0u;

    // The index of the id's slot, or kNoSlot.
    uint32_t IndexOf(int32_t id) const;
    // A new slot for an id that has none.
    cPropertySlot& Append(int32_t id);
    // Hands the current text of a bound slot to the new binding, then gives back the slot
    // (the setter may have bound more properties and moved it).
    template <class Take>
    cPropertySlot& CarryOver(uint32_t index, Take take);

    struct sSlotEntry
    {
        int32_t id;
        uint32_t slot;
    };
    static bool EntryBelow(const sSlotEntry& entry, int32_t id) { return entry.id < id; }

    // Objects bind a dozen or so as they are made: the slots, each with its id, sit in
    // binding order in one block and are scanned, so a binding only appends. Larger maps
    // (settings, a level's variables) also keep entries sorted by id.
    std::vector<cPropertySlot> m_slots;
    std::vector<sSlotEntry> m_sorted;
};

template <class T>
void cPropertyMap::BindVariable(cPropertyKey key, T* variable)
{
    Bind(key.Id(), cVariableAccess<T>::Shared(), sBoundTarget{variable});
}

// The properties of one owner object.
class cPropertyTable : public cPropertyMap
{
public:
    explicit cPropertyTable(void* owner = nullptr) : m_owner(owner) {}
    void* Owner() const { return m_owner; }

private:
    void* m_owner;
};
