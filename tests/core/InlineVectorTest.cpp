#include "core/InlineVector.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Counts the live elements, so that a lost or doubled destruction shows.
struct sCounted
{
    static inline int live = 0;
    std::string text;

    sCounted() : text("default") { ++live; }
    explicit sCounted(std::string value) : text(std::move(value)) { ++live; }
    sCounted(const sCounted& other) : text(other.text) { ++live; }
    sCounted& operator=(const sCounted&) = default;
    ~sCounted() { --live; }
};

using cTwo = cInlineVector<sCounted, 2>;

std::string Joined(const cTwo& list)
{
    std::string joined;
    for (const sCounted& element : list)
        joined += element.text + ";";
    return joined;
}

}  // namespace

TEST(InlineVector, GrowsPastItsInlineRoomKeepingOrderAndLifetimes)
{
    sCounted::live = 0;
    {
        cTwo list;
        for (const char* text : {"a", "b", "c", "d"})
            list.emplace_back(text);
        // Appended from its own first element while it grows again.
        list.emplace_back(list[0]).text = "e";
        EXPECT_EQ(Joined(list), "a;b;c;d;e;");
        EXPECT_EQ(sCounted::live, 5);

        cTwo copy = list;
        EXPECT_EQ(Joined(copy), "a;b;c;d;e;");
        copy.resize(1);
        EXPECT_EQ(Joined(copy), "a;");
        // Back into a list that spilled, and from the inline room into one that did.
        list = copy;
        EXPECT_EQ(Joined(list), "a;");
        copy = cTwo();
        copy.resize(3);
        list = copy;
        EXPECT_EQ(Joined(list), "default;default;default;");
        EXPECT_EQ(sCounted::live, 6);
    }
    EXPECT_EQ(sCounted::live, 0);
}

TEST(InlineVector, ResizeAndAssign)
{
    struct sCase
    {
        size_t before;
        size_t resize;
        size_t assign;
    };
    const sCase cases[] = {{0, 1, 1}, {1, 3, 2}, {3, 1, 4}, {4, 0, 0}, {2, 2, 3}};
    sCounted::live = 0;
    for (const sCase& c : cases) {
        cTwo list;
        for (size_t i = 0; i < c.before; ++i)
            list.emplace_back(std::to_string(i));
        list.resize(c.resize);
        ASSERT_EQ(list.size(), c.resize);
        for (size_t i = 0; i < c.resize; ++i)
            EXPECT_EQ(list[i].text, i < c.before ? std::to_string(i) : "default");
        // The value given may be one of the list's own.
        if (!list.empty())
            list.assign(c.assign, list[list.size() - 1]);
        else
            list.assign(c.assign, sCounted("x"));
        ASSERT_EQ(list.size(), c.assign);
        EXPECT_EQ(list.empty(), c.assign == 0);
        EXPECT_EQ(sCounted::live, int(c.assign));
    }
    EXPECT_EQ(sCounted::live, 0);
}
