/*
 * Checks that each call removes at most one matching pointer, keeps the others in order, accepts a
 * pointer to const, and returns false when nothing matches.
 */
#include "core/RemovePointer.h"

#include <gtest/gtest.h>

TEST(RemovePointerTest, RemovesTheFirstOccurrenceOnly)
{
    int a = 0, b = 0, c = 0;
    std::vector<int*> list{&a, &b, &a};
    EXPECT_TRUE(RemovePointer(list, &a));
    EXPECT_EQ(list, (std::vector<int*>{&b, &a}));
    EXPECT_FALSE(RemovePointer(list, &c));
    EXPECT_EQ(list.size(), 2u);
    const int* constant = &b;
    EXPECT_TRUE(RemovePointer(list, constant));
    EXPECT_TRUE(RemovePointer(list, &a));
    EXPECT_FALSE(RemovePointer(list, &a));
    EXPECT_TRUE(list.empty());
}
