// Blocks for XML nodes. A parsed document holds thousands of small nodes; taking them from
// a per-thread free list instead of the general heap makes parsing and freeing cheap.
// Blocks are kept for reuse, never handed back to the system; a thread that ends passes
// its free blocks on to the others.
#pragma once

#include <cstddef>

class cXmlNodePool
{
public:
    static void* Allocate(size_t size);
    static void Free(void* block, size_t size);
};
