// Scene objects handed to scripts as numbers. A script sees a 32-bit id, never an
// address; an id of an object that has been removed resolves to nothing, so a
// script holding on to it cannot reach freed memory. Ids are positive, fit in a
// Lua number and in an int, and are not handed out again while the counter has
// not wrapped round.
//
// An object has one id whatever class it is handed out as: the table keeps the
// address of its cGameObject base, and an id resolves to any class the object is.
#pragma once

#include <cstdint>
#include <mutex>
#include <unordered_map>

class cGameObject;

class cScriptObjectTable
{
public:
    // Outlives the singletons, whose objects may remove themselves at teardown.
    static cScriptObjectTable& Get();

    // The object's id, assigned on first use; 0 for null.
    int32_t IdOf(const cGameObject* object);
    // The live object of that id, or null.
    cGameObject* Find(int32_t id);
    // The live object of that id when it is a T (cGameObject or a class derived from
    // it; callers see its definition), else null.
    template <class T>
    T* Resolve(int32_t id)
    {
        return dynamic_cast<T*>(Find(id));
    }
    // Called by an object when it goes away.
    void Remove(const cGameObject* object);
    size_t LiveCount();

private:
    std::mutex m_mutex;
    std::unordered_map<int32_t, const cGameObject*> m_byId;
    std::unordered_map<const cGameObject*, int32_t> m_byObject;
    int32_t m_lastId = 0;
};
