// Named properties of an object: ids from the name registry to binders. Maps have
// no lock; their owners serialise access.
#pragma once

#include "core/PropertyBinder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class cPropertySlot
{
public:
    // Parses the text into the binder, giving the slot a stored string first when it has none.
    void SetString(const std::string& text);

    cPropertyBinder* Binder() const { return m_binder.get(); }

private:
    friend class cPropertyMap;

    std::unique_ptr<cPropertyBinder> m_binder;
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
    void BindInt(std::string_view name, int32_t* variable) { Bind(name, new cIntBinder(variable)); }
    void BindFloat(std::string_view name, float* variable) { Bind(name, new cFloatBinder(variable)); }
    void BindBool(std::string_view name, bool* variable) { Bind(name, new cBoolBinder(variable)); }

    // By id, for code that keeps the id. A slot moves when another is added: a binder's
    // setter may bind more properties, so no slot is held across a call into a binder.
    cPropertySlot* FindSlot(int32_t id);
    const cPropertySlot* FindSlot(int32_t id) const;
    cPropertySlot& Slot(int32_t id);

    bool Has(std::string_view name) const;
    size_t Size() const { return m_slots.size(); }

private:
    // Sorted by id: objects bind a dozen or so, and a flat table costs no node per binding.
    std::vector<std::pair<int32_t, cPropertySlot>> m_slots;
};

// The properties of one owner object.
class cPropertyTable : public cPropertyMap
{
public:
    explicit cPropertyTable(void* owner = nullptr) : m_owner(owner) {}
    void* Owner() const { return m_owner; }

private:
    void* m_owner;
};
