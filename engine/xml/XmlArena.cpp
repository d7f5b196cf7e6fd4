#include "xml/XmlArena.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Blocks double up to this size: small documents stay small, big ones need few blocks.
constexpr size_t kLargestBlockSize = 256 * 1024;

} // namespace

cXmlArena::~cXmlArena()
{
    while (m_blocks) {
        sBlock* block = m_blocks;
        m_blocks = block->previous;
        ::operator delete(block);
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
    if (size + align > m_nextBlockSize / 4) {
        // A large piece (such as a whole parsed text) gets a block of its own; the current
        // block keeps its free room for what follows.
        auto* block = static_cast<sBlock*>(::operator new(sizeof(sBlock) + size));
        block->previous = m_blocks;
        m_blocks = block;
        return block + 1;
    }
    const size_t blockSize = m_nextBlockSize;
    m_nextBlockSize = std::min(blockSize * 2, kLargestBlockSize);
    auto* block = static_cast<sBlock*>(::operator new(sizeof(sBlock) + blockSize));
    block->previous = m_blocks;
    m_blocks = block;
    char* start = reinterpret_cast<char*>(block + 1);
    m_cursor = start + size;
    m_end = start + blockSize;
    return start;
}
