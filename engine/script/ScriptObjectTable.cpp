/*
 * Maps objects to numeric ids and back. IdOf fills two maps, one per direction, Find reads one,
 * and Remove clears the pair from both under the same mutex, so that neither map knows an entry
 * the other lacks.
 */
#include "script/ScriptObjectTable.h"

#include <climits>

cScriptObjectTable& cScriptObjectTable::Get()
{
    static cScriptObjectTable table;
    return table;
}

int32_t cScriptObjectTable::IdOf(const cGameObject* object)
{
    if (!object)
        return 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto known = m_byObject.find(object);
    if (known != m_byObject.end())
        return known->second;
    // Next unused positive id; after INT_MAX the count starts again at 1.
    do {
        // Ids still held are passed over: with 1 and 2 taken after a wrap, the next is 3.
        m_lastId = m_lastId == INT_MAX ? 1 : m_lastId + 1;
    } while (m_byId.count(m_lastId) != 0);
    m_byId.emplace(m_lastId, object);
    m_byObject.emplace(object, m_lastId);
    return m_lastId;
}

cGameObject* cScriptObjectTable::Find(int32_t id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_byId.find(id);
    return found == m_byId.end() ? nullptr : const_cast<cGameObject*>(found->second);
}

void cScriptObjectTable::Remove(const cGameObject* object)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // An object that was never given an id has no entry, and removing it changes nothing.
    const auto found = m_byObject.find(object);
    if (found == m_byObject.end())
        return;
    m_byId.erase(found->second);
    m_byObject.erase(found);
}

size_t cScriptObjectTable::LiveCount()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_byId.size();
}
