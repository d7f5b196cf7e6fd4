// Memory of one XML document: nodes and texts are carved from large blocks one after the
// other and all blocks go back to the block pool together when the arena ends. Nothing is
// freed singly, so whatever is placed here must be trivially destructible.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

class cXmlArena
{
public:
    cXmlArena() = default;
    ~cXmlArena();
    cXmlArena(const cXmlArena&) = delete;
    cXmlArena& operator=(const cXmlArena&) = delete;

    // Room for an object of the size, aligned for any pointer-sized member.
    void* Allocate(size_t size)
    {
        const uintptr_t start = (reinterpret_cast<uintptr_t>(m_cursor) + kAlign - 1) & ~(kAlign - 1);
        if (start + size <= reinterpret_cast<uintptr_t>(m_end)) {
            m_cursor = reinterpret_cast<char*>(start + size);
            return reinterpret_cast<char*>(start);
        }
        return Grow(size, kAlign);
    }
    // Bytes without alignment.
    char* AllocateText(size_t size)
    {
        if (size <= static_cast<size_t>(m_end - m_cursor)) {
            char* text = m_cursor;
            m_cursor += size;
            return text;
        }
        return static_cast<char*>(Grow(size, 1));
    }
    // A copy of the text that lives as long as the arena; empty text takes no room.
    std::string_view Store(std::string_view text);

private:
    static constexpr uintptr_t kAlign = alignof(void*);
    static constexpr size_t kFirstBlockSize = 8 * 1024;

    void* Grow(size_t size, size_t align);

    struct sBlock
    {
        sBlock* previous;
        size_t capacity;
    };

    sBlock* m_blocks = nullptr;
    char* m_cursor = nullptr;
    char* m_end = nullptr;
    size_t m_nextBlockSize = kFirstBlockSize;
};
