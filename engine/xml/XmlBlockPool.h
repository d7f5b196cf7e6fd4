// Memory blocks of ended XML documents, kept for the documents that follow. Parsing one
// document after another then reuses memory that is already mapped: the large blocks of a
// big document are beyond what the allocator keeps, and fresh pages cost more to fault in
// than the parse itself.
#pragma once

#include <cstddef>
#include <mutex>

class cXmlBlockPool
{
public:
    // The pool of all documents, shared by all threads; it keeps 32 MB at most.
    static cXmlBlockPool& Shared();

    explicit cXmlBlockPool(size_t maxPooledBytes) : m_maxPooledBytes(maxPooledBytes) {}
    ~cXmlBlockPool();
    cXmlBlockPool(const cXmlBlockPool&) = delete;
    cXmlBlockPool& operator=(const cXmlBlockPool&) = delete;

    // A block of at least the size (16-byte aligned); its capacity, the size rounded up to
    // a power of two of at least 8 KB, is returned through the second argument.
    void* Take(size_t size, size_t& capacity);
    // Hands back a block of the capacity that Take gave; kept while the pool has room, else freed.
    void Give(void* block, size_t capacity);

private:
    static constexpr size_t kClassCount = 40;

    struct sFreeBlock
    {
        sFreeBlock* next;
    };

    std::mutex m_lock;
    sFreeBlock* m_lists[kClassCount] = {};
    size_t m_pooledBytes = 0;
    const size_t m_maxPooledBytes;
};
