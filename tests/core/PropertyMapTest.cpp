/*
 * Follows property text on its way to program variables. A binder parses text into the variable or
 * callback behind it and formats the value back, while a map or table finds the binder by name.
 * Text set before a binding is kept and handed over when the variable is bound; from then on,
 * setting parses into the variable and getting formats what it holds. Slot ids come from the
 * process-wide name registry, so the tests use a fresh map or table each instead of expecting
 * particular ids.
 */
#include "core/NameRegistry.h"
#include "core/PropertyMap.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One round trip: input is parsed by the binder that kind selects, and output is the text it
// formats afterwards, which is often not the input.
struct TextCase
{
    const char* kind;
    std::string input;
    std::string output;
};

class BinderTextTest : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(BinderTextTest, ParsesAndFormatsAsTheCLibraryDoes)
{
    const TextCase& c = GetParam();
    // The starting values are ones that bad input does not produce, so "abc" giving 0 or "yes"
    // giving false shows that the variable was written, not left alone.
    int32_t i = 7;
    float f = 7.0f;
    bool b = true;
    cIntBinder intBinder(&i);
    cFloatBinder floatBinder(&f);
    cBoolBinder boolBinder(&b);
    cStringBinder stringBinder;
    const std::string kind = c.kind;
    // The casts give all branches one common pointer type. A kind other than the three named falls
    // through to the string binder.
    cPropertyBinder* binder = kind == "int" ? static_cast<cPropertyBinder*>(&intBinder)
                              : kind == "float" ? static_cast<cPropertyBinder*>(&floatBinder)
                              : kind == "bool"  ? static_cast<cPropertyBinder*>(&boolBinder)
                                                : static_cast<cPropertyBinder*>(&stringBinder);
    // Parsing reports success even for text without a number: "junk" is accepted and stored as 0.
    EXPECT_TRUE(binder->FromString(c.input));
    std::string text = "unchanged";
    binder->ToString(text);
    EXPECT_EQ(text, c.output) << kind << " from '" << c.input << "'";
}

// Numbers stop at the first character that does not fit, so "12abc" gives 12, and an int out of
// range is held at the limit: 99999999999 becomes 2147483647. Floats print six decimals. A bool is
// true just for the exact texts "1" and "true"; a leading blank or a capital makes it false.
INSTANTIATE_TEST_SUITE_P(
    Table, BinderTextTest,
    ::testing::Values(TextCase{"int", "12", "12"}, TextCase{"int", "12abc", "12"}, TextCase{"int", "abc", "0"},
                      TextCase{"int", "  -42", "-42"}, TextCase{"int", "+5", "5"}, TextCase{"int", "", "0"},
                      TextCase{"int", "-2147483648", "-2147483648"}, TextCase{"int", "99999999999", "2147483647"},
                      TextCase{"float", "0.7", "0.700000"}, TextCase{"float", "-1.5e2x", "-150.000000"},
                      TextCase{"float", " .25", "0.250000"}, TextCase{"float", "junk", "0.000000"},
                      TextCase{"float", "1e-400", "0.000000"}, TextCase{"float", "1e400", "inf"},
                      TextCase{"float", "--1", "0.000000"},
                      TextCase{"bool", "1", "true"}, TextCase{"bool", "true", "true"},
                      TextCase{"bool", "True", "false"}, TextCase{"bool", "yes", "false"},
                      TextCase{"bool", " 1", "false"}, TextCase{"bool", "", "false"},
                      TextCase{"string", "any text 1.5", "any text 1.5"}));

TEST(BinderTest, RawValuesCopyTheBoundVariable)
{
    float f = 1.0f;
    cFloatBinder binder(&f);
    const float in = 3.25f;
    binder.SetValue(&in);
    EXPECT_EQ(f, 3.25f);
    float out = 0.0f;
    binder.GetValue(&out);
    EXPECT_EQ(out, 3.25f);
}

TEST(BinderTest, CallbackBinderGoesThroughGetterAndSetter)
{
    int32_t stored = 4;
    // The setter multiplies by ten so that its effect shows: "3x" parses to 3, 30 is stored, and
    // the getter then reads 30.
    cCallbackBinder<int32_t> both([&stored](int32_t& v) { v = stored; }, [&stored](const int32_t& v) { stored = v * 10; });
    EXPECT_TRUE(both.FromString("3x"));
    EXPECT_EQ(stored, 30);
    std::string text;
    both.ToString(text);
    EXPECT_EQ(text, "30");

    bool passed = false;
    cCallbackBinder<bool> setterOnly(nullptr, [&passed](const bool& v) { passed = v; });
    EXPECT_TRUE(setterOnly.FromString("true"));
    EXPECT_TRUE(passed);
    // Without a getter there is nothing to format, so the text must stay as it was; without a
    // setter, FromString returns false.
    text = "kept";
    setterOnly.ToString(text);
    EXPECT_EQ(text, "kept");
    cCallbackBinder<bool> getterOnly([](bool& v) { v = true; }, nullptr);
    EXPECT_FALSE(getterOnly.FromString("1"));
}

TEST(PropertyMapTest, GetValueOfAnUnsetNameLeavesTextAndCreatesNoSlot)
{
    cPropertyMap map;
    std::string text = "before";
    EXPECT_FALSE(map.GetValue("never_set_property", text));
    EXPECT_EQ(text, "before");
    EXPECT_EQ(map.Size(), 0u);
}

TEST(PropertyMapTest, TextSetBeforeBindingLandsInTheVariable)
{
    cPropertyTable table;
    // No variable is bound yet, so the map has to hold the text until BindFloat parses it over the
    // initial 1.0.
    table.SetValue("music_volume_test", "0.3");
    float volume = 1.0f;
    table.BindFloat("music_volume_test", &volume);
    EXPECT_FLOAT_EQ(volume, 0.3f);
    // Bound now: setting parses straight into the variable.
    table.SetValue("music_volume_test", "0.5");
    EXPECT_FLOAT_EQ(volume, 0.5f);
    std::string text;
    EXPECT_TRUE(table.GetValue("music_volume_test", text));
    // The six decimals show that the text is formatted from the variable and is not the "0.5" that
    // was passed in.
    EXPECT_EQ(text, "0.500000");
}

TEST(PropertyMapTest, RebindingMovesTheValueAndLeavesTheFirstVariableBehind)
{
    cPropertyMap map;
    int32_t first = 12;
    int32_t second = 0;
    map.BindInt("counter_test", &first);
    // The second binding takes the current value, 12, from the first variable and replaces the 0
    // in its own. Later sets no longer reach the first, which therefore still holds 12 after 99 is
    // set.
    map.BindInt("counter_test", &second);
    EXPECT_EQ(second, 12);
    map.SetValue("counter_test", "99");
    EXPECT_EQ(second, 99);
    EXPECT_EQ(first, 12);

    // A callback binder takes over the same way: the current text passes through its setter.
    int32_t seen = 0;
    map.Bind("counter_test", new cCallbackBinder<int32_t>(nullptr, [&seen](const int32_t& v) { seen = v; }));
    EXPECT_EQ(seen, 99);
}

TEST(PropertyMapTest, SlotsAreKeyedByTheRegistryId)
{
    cPropertyMap map;
    bool flag = false;
    map.BindBool("flag_test", &flag);
    // Binding by name and asking the shared registry for the same name must lead to the same slot;
    // text set through that slot then reaches the bound variable.
    const int32_t id = cNameRegistry::Instance()->GetId("flag_test");
    ASSERT_NE(map.FindSlot(id), nullptr);
    map.Slot(id).SetString("1");
    EXPECT_TRUE(flag);
}

// Small maps scan their ids, large ones (settings, a level's variables) search them: every
// name stays found, and rebinding still carries the value, on either side of the change.
TEST(PropertyMapTest, EveryNameStaysFoundAsTheMapGrows)
{
    cPropertyMap map;
    int32_t values[80] = {};
    auto name = [](int i) { return "grow_test_" + std::to_string(i); };
    // Odd names first, as text, so that later bindings land between them in id order.
    for (int i = 1; i < 80; i += 2)
        map.SetValue(name(i), std::to_string(i * 10));
    for (int i = 0; i < 80; ++i) {
        map.BindInt(name(i), &values[i]);
        // Checks every binding made so far after each new one, so a slot lost or mixed up while
        // the map grows is reported at the step that caused it. Odd names carry their earlier text
        // (3 gives 30); even ones had none and stay 0.
        for (int j = 0; j <= i; ++j)
            ASSERT_EQ(values[j], j % 2 ? j * 10 : 0) << "after binding " << i << ", name " << j;
    }
    // Binding the 40 odd names reused the slots their text had made, so the count is 80 and not
    // 120.
    EXPECT_EQ(map.Size(), 80u);
    for (int i = 0; i < 80; ++i) {
        map.SetValue(name(i), std::to_string(i + 1000));
        std::string text;
        EXPECT_TRUE(map.GetValue(name(i), text));
        EXPECT_EQ(text, std::to_string(i + 1000));
        EXPECT_EQ(values[i], i + 1000);
    }
    EXPECT_TRUE(map.Has(name(79)));
    EXPECT_FALSE(map.Has("grow_test_80"));
}

TEST(StringHelpersTest, SmallHelpers)
{
    EXPECT_EQ(IndexOfString({}, "a"), -1);
    EXPECT_EQ(IndexOfString({"x", "a", "a"}, "a"), 1);
    EXPECT_EQ(Clamp(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Clamp(-1.0f, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(Clamp(0.5f, 0.0f, 1.0f), 0.5f);
    EXPECT_EQ(Clamp(5.0f, 3.0f, 1.0f), 3.0f); // the middle one when the range is reversed
    EXPECT_TRUE(StringEquals("abc", "abc"));
    // The whole length counts: a comparison that stopped at the zero byte would find these equal.
    EXPECT_FALSE(StringEquals(std::string("ab\0c", 4), "ab"));
}

} // namespace
