// Shared owner with a separately allocated reference count. Counts are plain
// integers: a reference is shared only on one thread or under its owner's lock.
#pragma once

#include <cstdint>
#include <utility>

// Owns an object together with other references through a count on the heap, and deletes both when
// the last reference lets go. Copies add to the count, moves hand it over unchanged, and an empty
// reference has neither object nor count.
template <class T>
class cCountedRef
{
public:
    cCountedRef() = default;
    // Each call starts a separate count, so an object already owned must be shared by copying a
    // reference, not by wrapping its raw pointer again.
    explicit cCountedRef(T* object) : m_object(object), m_count(object ? new int32_t(1) : nullptr) {}
    cCountedRef(const cCountedRef& other) : m_object(other.m_object), m_count(other.m_count)
    {
        if (m_count)
            ++*m_count;
    }
    // Lets a reference to a derived class become one to its base on the same count. The last owner
    // may then delete through the base pointer, so the base needs a virtual destructor.
    template <class U>
    cCountedRef(const cCountedRef<U>& other) : m_object(other.m_object), m_count(other.m_count)
    {
        if (m_count)
            ++*m_count;
    }
    cCountedRef(cCountedRef&& other) noexcept
        : m_object(std::exchange(other.m_object, nullptr)), m_count(std::exchange(other.m_count, nullptr))
    {
    }
    ~cCountedRef() { Release(); }

    cCountedRef& operator=(const cCountedRef& other)
    {
        if (this != &other) {
            // Take the new count first so that assigning a reference to the same object is safe.
            if (other.m_count)
                ++*other.m_count;
            Release();
            m_object = other.m_object;
            m_count = other.m_count;
        }
        return *this;
    }
    cCountedRef& operator=(cCountedRef&& other) noexcept
    {
        // Without this test, moving a sole reference onto itself would delete the object.
        if (this != &other) {
            Release();
            m_object = std::exchange(other.m_object, nullptr);
            m_count = std::exchange(other.m_count, nullptr);
        }
        return *this;
    }

    void Release()
    {
        if (!m_count)
            return;
        // With two owners the count drops from 2 to 1 and only this reference becomes empty; from
        // 1 to 0 the object goes too.
        if (--*m_count <= 0) {
            delete m_object;
            delete m_count;
        }
        m_object = nullptr;
        m_count = nullptr;
    }

    // The old object is released first, so the pointer passed must not be the one already held.
    void Reset(T* object)
    {
        Release();
        m_object = object;
        m_count = object ? new int32_t(1) : nullptr;
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    int32_t UseCount() const { return m_count ? *m_count : 0; }

private:
    // The converting constructor reads the private members of another instantiation.
    template <class U>
    friend class cCountedRef;

    T* m_object = nullptr;
    int32_t* m_count = nullptr;
};
