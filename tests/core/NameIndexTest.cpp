/*
 * Checks that the index hands back the very pointers given to Add, with nullptr standing for a
 * name it does not hold.
 */
#include "core/NameIndex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(NameIndex, FindsEachNameItWasGivenAndNoOther)
{
    cNameIndex<int> index;
    EXPECT_EQ(index.Find("none"), nullptr);

    // Enough names to grow the table several times, with prefixes of one another.
    std::vector<std::string> names;
    // For example, 2 gives "aa2" and 22 gives "aa22", so the first is a prefix of the second.
    for (int i = 0; i < 300; ++i)
        names.push_back(std::string(size_t(i % 20), 'a') + std::to_string(i));
    // Sized before the loop: growing it later would move the values and invalidate the stored
    // addresses.
    std::vector<int> values(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        values[i] = int(i);
        index.Add(names[i], &values[i]);
    }
    for (size_t i = 0; i < names.size(); ++i)
        ASSERT_EQ(index.Find(names[i]), &values[i]) << names[i];

    for (const char* missing : {"", "a", "aaaa", "a1x", "299a"})
        EXPECT_EQ(index.Find(missing), nullptr) << missing;
}

TEST(NameIndex, LastOfEqualNamesWinsAndNullIsNotKept)
{
    cNameIndex<int> index;
    int first = 1, second = 2;
    index.Add("part", &first);
    index.Add("part", &second);
    index.Add("none", nullptr);
    EXPECT_EQ(index.Find("part"), &second);
    EXPECT_EQ(index.Find("none"), nullptr);
}
