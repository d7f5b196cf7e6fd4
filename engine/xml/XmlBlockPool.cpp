/*
 * Recycles memory blocks by size class, each class a power of two with a free list threaded
 * through the blocks themselves. Take pops a block from the wanted class or the next larger one
 * and otherwise allocates; Give pushes it back while the byte limit allows and otherwise frees it.
 * The capacity passed between them decides which list a block belongs to, so callers must return
 * it unchanged. One mutex guards the lists and the byte total, while allocating and freeing happen
 * outside it.
 */
#include "xml/XmlBlockPool.h"

#include <algorithm>
#include <bit>
#include <new>

#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

namespace {

constexpr size_t kSmallestShift = 13;
constexpr size_t kSharedPoolBytes = 32u << 20;
// A request may take a block one class larger when its own class is empty.
constexpr size_t kLargerClassesTried = 1;

size_t ClassOf(size_t size)
{
    // Subtracting one keeps exact powers of two in their own class: 8192 gives class 0, 8193 to
    // 16384 give class 1.
    const size_t shift = std::bit_width(std::max(size, size_t{1} << kSmallestShift) - 1);
    return shift - kSmallestShift;
}

size_t CapacityOf(size_t sizeClass)
{
    return size_t{1} << (sizeClass + kSmallestShift);
}

} // namespace

cXmlBlockPool& cXmlBlockPool::Shared()
{
    // Never destroyed: documents may still end while static objects are being destroyed.
    static cXmlBlockPool* pool = new cXmlBlockPool(kSharedPoolBytes);
    return *pool;
}

cXmlBlockPool::~cXmlBlockPool()
{
    for (sFreeBlock*& list : m_lists) {
        while (sFreeBlock* block = list) {
            // The link lies inside the block, so it must be read before the block is freed.
            list = block->next;
            ::operator delete(block);
        }
    }
}

void* cXmlBlockPool::Take(size_t size, size_t& capacity)
{
    const size_t sizeClass = ClassOf(size);
    if (sizeClass >= kClassCount) {
        // Sizes beyond the last class get exactly what they ask for; Give finds no list for them
        // and frees them.
        capacity = size;
        return ::operator new(size);
    }
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        // The clamp keeps the search inside m_lists when the wanted class is the last one.
        const size_t lastTried = std::min(sizeClass + kLargerClassesTried, kClassCount - 1);
        for (size_t tried = sizeClass; tried <= lastTried; ++tried) {
            if (sFreeBlock* block = m_lists[tried]) {
                m_lists[tried] = block->next;
                // Reports the class the block came from, which may be twice the wanted capacity,
                // so that Give returns it to the right list.
                capacity = CapacityOf(tried);
                m_pooledBytes -= capacity;
                // Lifts the poisoning that Give applied, before the new owner touches the block.
                ASAN_UNPOISON_MEMORY_REGION(block, capacity);
                return block;
            }
        }
    }
    capacity = CapacityOf(sizeClass);
    return ::operator new(capacity);
}

void cXmlBlockPool::Give(void* block, size_t capacity)
{
    const size_t sizeClass = ClassOf(capacity);
    if (sizeClass < kClassCount && CapacityOf(sizeClass) == capacity) {
        const std::lock_guard<std::mutex> guard(m_lock);
        // The limit counts whole capacities of idle blocks; blocks in use are not part of the
        // total.
        if (m_pooledBytes + capacity <= m_maxPooledBytes) {
            auto* free = static_cast<sFreeBlock*>(block);
            free->next = m_lists[sizeClass];
            m_lists[sizeClass] = free;
            m_pooledBytes += capacity;
            // A sanitizer build still reports reads of an ended document's memory.
            ASAN_POISON_MEMORY_REGION(free + 1, capacity - sizeof(sFreeBlock));
            return;
        }
    }
    ::operator delete(block);
}
