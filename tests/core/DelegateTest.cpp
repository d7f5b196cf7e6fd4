/*
 * Checks that delegates compare by their target and not by identity, that an empty one can be
 * compared and invoked, and that a single argument word reaches int, pointer and bool parameters.
 * The targets store what they receive, so a test can see which object was called and with what.
 */
#include "core/Delegate.h"

#include <gtest/gtest.h>

namespace {

// A free function has no object to store into, so its argument is kept here.
int g_lastFree = 0;
void FreeTarget(int value)
{
    g_lastFree = value;
}

struct cFirstBase
{
    virtual ~cFirstBase() = default;
    int first = 1;
};

struct cListener
{
    virtual ~cListener() = default;
    // Returns the value as well, so a test can check that Invoke passes the result back.
    int OnValue(int value) { return last = value; }
    void OnOther(int) {}
    void OnPointer(const char* text) { lastText = text; }
    void OnFlag(bool flag) { lastFlag = flag; }
    int last = 0;
    const char* lastText = nullptr;
    bool lastFlag = false;
};

// With cListener as the second base, its part does not start where the object does, so a call has
// to adjust the pointer.
struct cMultiple : cFirstBase, cListener
{
};

TEST(DelegateTest, EqualityByObjectAndFunction)
{
    cListener a;
    cListener b;
    const cDelegateRef d1 = MakeDelegate(&a, &cListener::OnValue);
    const cDelegateRef d2 = MakeDelegate(&a, &cListener::OnValue);
    EXPECT_TRUE(DelegatesEqual(d1, d2)); // distinct allocations, same target
    EXPECT_FALSE(DelegatesEqual(d1, MakeDelegate(&b, &cListener::OnValue)));
    EXPECT_FALSE(DelegatesEqual(d1, MakeDelegate(&a, &cListener::OnOther)));
    EXPECT_TRUE(DelegatesEqual(MakeDelegate(&FreeTarget), MakeDelegate(&FreeTarget)));
    EXPECT_FALSE(DelegatesEqual(MakeDelegate(&FreeTarget), d1));
}

TEST(DelegateTest, EmptyEqualsOnlyEmpty)
{
    cListener a;
    EXPECT_TRUE(DelegatesEqual(cDelegateRef(), cDelegateRef()));
    EXPECT_FALSE(DelegatesEqual(cDelegateRef(), MakeDelegate(&a, &cListener::OnValue)));
    EXPECT_FALSE(DelegatesEqual(MakeDelegate(&FreeTarget), cDelegateRef()));
    // Invoking an empty delegate does nothing and yields 0.
    EXPECT_EQ(InvokeDelegate(cDelegateRef(), 5), 0);
}

TEST(DelegateTest, InvokePassesTheArgumentWord)
{
    cListener a;
    EXPECT_EQ(MakeDelegate(&a, &cListener::OnValue)->Invoke(42), 42);
    EXPECT_EQ(a.last, 42);
    const char* text = "record";
    MakeDelegate(&a, &cListener::OnPointer)->Invoke(reinterpret_cast<DelegateWord>(text));
    // Compares the pointers, not the characters: the address must survive the trip through the
    // word.
    EXPECT_EQ(a.lastText, text);
    MakeDelegate(&a, &cListener::OnFlag)->Invoke(1);
    EXPECT_TRUE(a.lastFlag);
    MakeDelegate(&FreeTarget)->Invoke(7);
    EXPECT_EQ(g_lastFree, 7);
}

TEST(DelegateTest, SecondaryBaseThroughAdjustment)
{
    cMultiple object;
    const cDelegateRef plain = MakeDelegate(&object, &cListener::OnValue);
    const cDelegateRef adjusted = MakeDelegateEx(&object, &cListener::OnValue);
    adjusted->Invoke(9);
    EXPECT_EQ(object.last, 9);
    // Still 1, so the call did not write into the first base by mistake.
    EXPECT_EQ(object.first, 1);
    EXPECT_TRUE(DelegatesEqual(plain, adjusted));
}

} // namespace
