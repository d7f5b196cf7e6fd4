// A name-keyed map of the progress record that tells its readers when its keys change.
// Its version takes a number never given before whenever a key is added or removed (and
// when the map is made), so a reader that resolved names to entries once may keep the
// entries' addresses for as long as the version stays the one it saw: no other map, and
// no later state of this one, ever shows that version. Values may change freely: they are
// read through the kept addresses. Ordered by the bytes of its keys, like std::map.
#pragma once

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

// Shared by every kind of versioned map: no two maps ever show the same version.
inline uint64_t NextVersionedMapVersion()
{
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

template <class Value>
class cVersionedMap
{
    using Entries = std::map<std::string, Value>;

public:
    using key_type = std::string;
    using mapped_type = Value;
    using value_type = typename Entries::value_type;
    using iterator = typename Entries::iterator;
    using const_iterator = typename Entries::const_iterator;

    cVersionedMap() = default;
    cVersionedMap(std::initializer_list<value_type> entries) : m_entries(entries) {}
    cVersionedMap(const Entries& entries) : m_entries(entries) {}
    cVersionedMap(const cVersionedMap& other) : m_entries(other.m_entries) {}
    cVersionedMap(cVersionedMap&& other) noexcept : m_entries(std::move(other.m_entries)) { other.Changed(); }
    cVersionedMap& operator=(const cVersionedMap& other)
    {
        m_entries = other.m_entries;
        Changed();
        return *this;
    }
    cVersionedMap& operator=(cVersionedMap&& other) noexcept
    {
        m_entries = std::move(other.m_entries);
        Changed();
        other.Changed();
        return *this;
    }
    cVersionedMap& operator=(std::initializer_list<value_type> entries)
    {
        m_entries = entries;
        Changed();
        return *this;
    }
    bool operator==(const cVersionedMap& other) const { return m_entries == other.m_entries; }

    uint64_t Version() const { return m_version; }

    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    iterator find(const std::string& key) { return m_entries.find(key); }
    const_iterator find(const std::string& key) const { return m_entries.find(key); }
    size_t count(const std::string& key) const { return m_entries.count(key); }
    bool contains(const std::string& key) const { return m_entries.count(key) != 0; }
    Value& at(const std::string& key) { return m_entries.at(key); }
    const Value& at(const std::string& key) const { return m_entries.at(key); }

    Value& operator[](const std::string& key) { return try_emplace(key).first->second; }
    template <class... Args>
    std::pair<iterator, bool> try_emplace(const std::string& key, Args&&... args)
    {
        auto result = m_entries.try_emplace(key, std::forward<Args>(args)...);
        if (result.second)
            Changed();
        return result;
    }
    template <class... Args>
    std::pair<iterator, bool> emplace(Args&&... args)
    {
        auto result = m_entries.emplace(std::forward<Args>(args)...);
        if (result.second)
            Changed();
        return result;
    }
    std::pair<iterator, bool> insert(const value_type& entry) { return emplace(entry); }
    template <class Argument>
    std::pair<iterator, bool> insert_or_assign(const std::string& key, Argument&& value)
    {
        auto result = m_entries.insert_or_assign(key, std::forward<Argument>(value));
        if (result.second)
            Changed();
        return result;
    }
    size_t erase(const std::string& key)
    {
        const size_t erased = m_entries.erase(key);
        if (erased)
            Changed();
        return erased;
    }
    iterator erase(const_iterator at)
    {
        Changed();
        return m_entries.erase(at);
    }
    void clear()
    {
        m_entries.clear();
        Changed();
    }

private:
    void Changed() { m_version = NextVersionedMapVersion(); }

    Entries m_entries;
    uint64_t m_version = NextVersionedMapVersion();
};
