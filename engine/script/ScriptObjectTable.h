// Objects handed to scripts as numbers. A script sees a 32-bit id, never an
// address; an id of an object that has been removed resolves to nothing, so a
// script holding on to it cannot reach freed memory. Ids are positive, fit in a
// Lua number and in an int, and are not handed out again while the counter has
// not wrapped round.
#pragma once

#include <cstdint>
#include <mutex>
#include <typeinfo>
#include <unordered_map>

class cScriptObjectTable
{
public:
    // Outlives the singletons, whose objects may remove themselves at teardown.
    static cScriptObjectTable& Get();

    // The object's id, assigned on first use; 0 for null. Resolve with the same type.
    template <class T>
    int32_t IdOf(T* object)
    {
        return object ? Add(static_cast<const void*>(object), typeid(T)) : 0;
    }
    // The live object of that id and type, or null.
    template <class T>
    T* Resolve(int32_t id)
    {
        return static_cast<T*>(const_cast<void*>(Find(id, typeid(T))));
    }
    // Called by an object that scripts may know, when it goes away.
    void Remove(const void* object);
    size_t LiveCount();

private:
    struct Entry
    {
        const void* object;
        const std::type_info* type;
    };

    int32_t Add(const void* object, const std::type_info& type);
    const void* Find(int32_t id, const std::type_info& type);

    std::mutex m_mutex;
    std::unordered_map<int32_t, Entry> m_byId;
    std::unordered_map<const void*, int32_t> m_byObject;
    int32_t m_lastId = 0;
};
