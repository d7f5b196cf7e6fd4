/*
 * Serves node-sized blocks from a free list of the calling thread, so the lock is taken only when
 * that list runs empty or the thread ends. An empty list is refilled with all the shared blocks
 * or, if there are none, with a new chunk. Larger requests go to the general heap; Free decides by
 * size alone, so it must get the size that was given to Allocate.
 */
#include "xml/XmlNodePool.h"

#include "xml/XmlNode.h"

#include <mutex>
#include <new>
#include <vector>

namespace {

// The link lies in the free block itself, overwriting its first bytes.
struct sFreeBlock
{
    sFreeBlock* next;
};

// Rounded up so that every block in a chunk is aligned: with an alignment of 16, 100 bytes would
// take 112.
constexpr size_t kBlockSize = (sizeof(XmlNode) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) *
                              alignof(std::max_align_t);
constexpr size_t kBlocksPerChunk = 512;

// Blocks left by ended threads, and every chunk ever carved (kept for the process's life).
struct sSharedBlocks
{
    std::mutex lock;
    sFreeBlock* free = nullptr;
    std::vector<void*> chunks;
};

sSharedBlocks& Shared()
{
    static sSharedBlocks* shared = new sSharedBlocks;
    return *shared;
}

struct sThreadBlocks
{
    sFreeBlock* free = nullptr;

    ~sThreadBlocks()
    {
        if (!free)
            return;
        // The tail is sought before locking, as the list is still this thread's own.
        sFreeBlock* last = free;
        while (last->next)
            last = last->next;
        sSharedBlocks& shared = Shared();
        std::lock_guard<std::mutex> guard(shared.lock);
        last->next = shared.free;
        shared.free = free;
    }

    void Refill()
    {
        sSharedBlocks& shared = Shared();
        std::lock_guard<std::mutex> guard(shared.lock);
        if (shared.free) {
            free = shared.free;
            shared.free = nullptr;
            return;
        }
        auto* chunk = static_cast<char*>(::operator new(kBlockSize * kBlocksPerChunk));
        shared.chunks.push_back(chunk);
        // Carved from the back, so blocks are handed out in rising address order.
        for (size_t i = kBlocksPerChunk; i-- > 0;) {
            auto* block = reinterpret_cast<sFreeBlock*>(chunk + i * kBlockSize);
            block->next = free;
            free = block;
        }
    }
};

thread_local sThreadBlocks t_blocks;

} // namespace

void* cXmlNodePool::Allocate(size_t size)
{
    if (size > kBlockSize)
        return ::operator new(size);
    if (!t_blocks.free)
        t_blocks.Refill();
    sFreeBlock* block = t_blocks.free;
    t_blocks.free = block->next;
    return block;
}

void cXmlNodePool::Free(void* block, size_t size)
{
    if (!block)
        return;
    if (size > kBlockSize) {
        ::operator delete(block);
        return;
    }
    auto* freed = static_cast<sFreeBlock*>(block);
    // The block joins the freeing thread's list, whichever thread allocated it.
    freed->next = t_blocks.free;
    t_blocks.free = freed;
}
