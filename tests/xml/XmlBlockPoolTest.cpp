#include "xml/XmlBlockPool.h"

#include <gtest/gtest.h>

namespace {

// A block handed back is what the next request of its size class gets, so documents parsed
// one after another reuse memory instead of taking fresh pages; beyond its limit the pool
// frees what it is given (the sanitizer build checks that nothing leaks).
TEST(XmlBlockPool, KeepsBlocksForReuseUpToItsLimit)
{
    cXmlBlockPool pool(size_t{24} << 20);
    size_t capacity = 0;
    void* block = pool.Take(5 * 1024 * 1024 + 1, capacity);
    EXPECT_EQ(capacity, size_t{8} << 20);
    pool.Give(block, capacity);

    size_t again = 0;
    EXPECT_EQ(pool.Take(6 * 1024 * 1024, again), block);
    EXPECT_EQ(again, capacity);
    pool.Give(block, again);
    // A smaller request may take a block one class larger.
    EXPECT_EQ(pool.Take(3 * 1024 * 1024, again), block);
    EXPECT_EQ(again, capacity);
    pool.Give(block, again);

    size_t small = 0;
    void* tiny = pool.Take(1, small);
    EXPECT_EQ(small, size_t{8} << 10);
    pool.Give(tiny, small);

    void* blocks[4];
    for (void*& each : blocks)
        each = pool.Take(size_t{8} << 20, capacity);
    for (void* each : blocks)
        pool.Give(each, capacity);
}

} // namespace
