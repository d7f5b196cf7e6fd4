// Critical sections, the engine's one locking primitive. They are re-entrant:
// the owning thread may enter again (the resource manager relies on it).
#pragma once

#include <mutex>

class cCriticalSection
{
public:
    void Enter() { m_mutex.lock(); }
    void Leave() { m_mutex.unlock(); }

private:
    std::recursive_mutex m_mutex;
};

class cCriticalSectionLock
{
public:
    explicit cCriticalSectionLock(cCriticalSection* section) : m_section(section) { m_section->Enter(); }
    ~cCriticalSectionLock() { m_section->Leave(); }
    cCriticalSectionLock(const cCriticalSectionLock&) = delete;
    cCriticalSectionLock& operator=(const cCriticalSectionLock&) = delete;

private:
    cCriticalSection* m_section;
};

inline void DeleteLock(cCriticalSection* section)
{
    delete section;
}
