#include "xml/XmlArena.h"

#include "xml/XmlBlockPool.h"

#include <algorithm>
#include <cstring>

namespace {

// Blocks double up to this size: small documents stay small, big ones need few blocks.
constexpr size_t kLargestBlockSize = 256 * 1024;

} // namespace

cXmlArena::~cXmlArena()
{
    while (m_blocks) {
        sBlock* block = m_blocks;
        m_blocks = block->previous;
        cXmlBlockPool::Shared().Give(block, block->capacity);
    }
}

std::string_view cXmlArena::Store(std::string_view text)
{
    if (text.empty())
        return {};
    char* copy = AllocateText(text.size());
    std::memcpy(copy, text.data(), text.size());
    return {copy, text.size()};
}

void* cXmlArena::Grow(size_t size, size_t align)
{
    static_assert(sizeof(sBlock) % kAlign == 0, "block contents must start aligned");
    // A large piece (such as a whole parsed text) gets a block of its own size; smaller ones
    // a block of the next size in the series.
    const bool large = size + align > m_nextBlockSize / 4;
    const size_t wanted = large ? sizeof(sBlock) + size + align : m_nextBlockSize;
    if (!large)
        m_nextBlockSize = std::min(m_nextBlockSize * 2, kLargestBlockSize);
    size_t capacity = 0;
    auto* block = static_cast<sBlock*>(cXmlBlockPool::Shared().Take(wanted, capacity));
    block->previous = m_blocks;
    block->capacity = capacity;
    m_blocks = block;
    const uintptr_t start = (reinterpret_cast<uintptr_t>(block + 1) + align - 1) & ~(uintptr_t{align} - 1);
    char* piece = reinterpret_cast<char*>(start);
    char* end = reinterpret_cast<char*>(block) + capacity;
    // Whichever block has more room left takes the pieces that follow.
    if (end - (piece + size) > m_end - m_cursor) {
        m_cursor = piece + size;
        m_end = end;
    }
    return piece;
}
