// A vector whose first N elements live inside it: the small lists made for every mesh
// (material slots, texture layers, stages) then cost no allocation of their own.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

template <class T, size_t N>
class cInlineVector
{
public:
    cInlineVector() = default;
    cInlineVector(const cInlineVector& other) { Append(other.begin(), other.end()); }
    cInlineVector& operator=(const cInlineVector& other)
    {
        if (this != &other) {
            clear();
            Append(other.begin(), other.end());
        }
        return *this;
    }
    ~cInlineVector()
    {
        clear();
        FreeHeap();
    }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    T* data() { return m_data; }
    const T* data() const { return m_data; }
    T* begin() { return m_data; }
    T* end() { return m_data + m_size; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_size; }
    T& operator[](size_t i) { return m_data[i]; }
    const T& operator[](size_t i) const { return m_data[i]; }
    T& front() { return m_data[0]; }
    const T& front() const { return m_data[0]; }

    void reserve(size_t capacity)
    {
        if (capacity > m_capacity)
            MoveTo(Allocate(capacity), capacity);
    }

    template <class... Args>
    T& emplace_back(Args&&... args)
    {
        if (m_size < m_capacity)
            return *std::construct_at(m_data + m_size++, std::forward<Args>(args)...);
        // Made before the old elements move: an argument may be one of them.
        const size_t capacity = m_capacity * 2;
        T* grown = Allocate(capacity);
        std::construct_at(grown + m_size, std::forward<Args>(args)...);
        MoveTo(grown, capacity);
        return m_data[m_size++];
    }

    void clear()
    {
        std::destroy(begin(), end());
        m_size = 0;
    }

    // Default-made elements added, or the last ones dropped.
    void resize(size_t count)
    {
        while (m_size > count)
            std::destroy_at(m_data + --m_size);
        reserve(count);
        for (; m_size < count; ++m_size)
            std::construct_at(m_data + m_size);
    }

    void assign(size_t count, const T& value)
    {
        // The value may be one of the elements.
        const T copy = value;
        clear();
        reserve(count);
        for (; m_size < count; ++m_size)
            std::construct_at(m_data + m_size, copy);
    }

private:
    static_assert(N > 0);

    void Append(const T* first, const T* last)
    {
        reserve(m_size + size_t(last - first));
        for (; first != last; ++first, ++m_size)
            std::construct_at(m_data + m_size, *first);
    }

    static T* Allocate(size_t capacity)
    {
        return static_cast<T*>(::operator new(capacity * sizeof(T), std::align_val_t(alignof(T))));
    }

    // The elements move to the new storage, which the list keeps from then on.
    void MoveTo(T* grown, size_t capacity)
    {
        std::uninitialized_move(begin(), end(), grown);
        std::destroy(begin(), end());
        FreeHeap();
        m_data = grown;
        m_capacity = capacity;
    }

    void FreeHeap()
    {
        if (m_data != Inline())
            ::operator delete(m_data, std::align_val_t(alignof(T)));
    }

    T* Inline() { return reinterpret_cast<T*>(m_inline); }

    alignas(T) unsigned char m_inline[N * sizeof(T)];
    T* m_data = Inline();
    size_t m_size = 0;
    size_t m_capacity = N;
};
