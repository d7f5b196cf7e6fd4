/*
 * Checks how cScriptArgs hands Lua arguments to native commands. Each row of a table becomes a
 * small script that calls a "probe" command; the command stores what every getter returned in
 * g_seen, and the test compares that with the row once the script has loaded. Further tests call
 * the number conversions directly and check that reading a number as text does not alter the
 * argument.
 */
#include "script/ScriptArgs.h"
#include "script/ScriptInterface.h"
#include "script/TestScript.h"
#include "script/ScriptServer.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cfloat>
#include <climits>
#include <cmath>

namespace {

// Apart from boolValue, the starting values match no row of the table, so they show when the
// command has not run.
struct sSeen
{
    int count = -1;
    bool boolValue = true;
    int intValue = -1;
    float floatValue = -1.0f;
    std::string text = "unset";
};

sSeen g_seen;

// Reads argument 1 with every getter, after pushing a result so that the stack
// holds more than the arguments.
void ProbeCommand(cScriptArgs* args)
{
    args->PushString("result");
    g_seen.count = args->GetCount();
    args->GetBool(1, g_seen.boolValue);
    args->GetInt(1, g_seen.intValue);
    args->GetFloat(1, g_seen.floatValue);
    args->GetString(1, g_seen.text);
}

struct ConversionCase
{
    const char* argument;  // Lua expression; empty for no argument
    bool boolValue;
    int intValue;
    float floatValue;
    const char* text;
};

class ScriptArgsConversionTest : public ::testing::TestWithParam<ConversionCase>
{
};

TEST_P(ScriptArgsConversionTest, GettersConvertAsScriptsExpect)
{
    // Registered before the script loads, because loading runs its text and so makes the call. The
    // empty delegate afterwards takes the command away again.
    cScriptServer::Instance()->RegisterCommand("probe", MakeDelegate(&ProbeCommand));
    const ConversionCase& c = GetParam();
    cTestScript script("probe_script", std::string("r = probe(") + c.argument + ")");
    script.Load();
    cScriptServer::Instance()->RegisterCommand("probe", cDelegateRef());

    // An empty argument makes the call "probe()", with a count of 0; "nil" is still an argument
    // and counts as 1.
    EXPECT_EQ(g_seen.count, *c.argument ? 1 : 0);
    EXPECT_EQ(g_seen.boolValue, c.boolValue);
    EXPECT_EQ(g_seen.intValue, c.intValue);
    EXPECT_EQ(g_seen.floatValue, c.floatValue);
    EXPECT_EQ(g_seen.text, c.text);
}

// Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Values beyond the range are
// clamped: 2147483647.5 would round to 2147483648 and gives INT_MAX. Only false, nil and no
// argument are false, so 0 is true as in Lua.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptArgsConversionTest,
    ::testing::Values(ConversionCase{"2.5", true, 2, 2.5f, "2.5"}, ConversionCase{"3.5", true, 4, 3.5f, "3.5"},
                      ConversionCase{"-2.5", true, -2, -2.5f, "-2.5"}, ConversionCase{"-3.7", true, -4, -3.7f, "-3.7"},
                      ConversionCase{"'7'", true, 7, 7.0f, "7"}, ConversionCase{"' 0x10 '", true, 16, 16.0f, " 0x10 "},
                      ConversionCase{"'abc'", true, 0, 0.0f, "abc"}, ConversionCase{"{}", true, 0, 0.0f, ""},
                      ConversionCase{"0", true, 0, 0.0f, "0"}, ConversionCase{"false", false, 0, 0.0f, ""},
                      ConversionCase{"true", true, 0, 0.0f, ""}, ConversionCase{"nil", false, 0, 0.0f, ""},
                      ConversionCase{"", false, 0, 0.0f, ""},
                      ConversionCase{"1e300", true, INT_MAX, FLT_MAX, "1e+300"},
                      ConversionCase{"-1e300", true, INT_MIN, -FLT_MAX, "-1e+300"},
                      ConversionCase{"2147483647.5", true, INT_MAX, 2147483648.0f, "2147483647.5"},
                      ConversionCase{"-2147483648", true, INT_MIN, -2147483648.0f, "-2147483648"},
                      ConversionCase{"100000000000000", true, INT_MAX, 1e14f, "1e+14"}));

TEST(ScriptArgsTest, NotANumberGivesZero)
{
    EXPECT_EQ(cScriptArgs::NumberToInt(std::nan("")), 0);
    // Only the conversion to int turns NaN into 0; the one to float keeps it.
    EXPECT_TRUE(std::isnan(cScriptArgs::NumberToFloat(std::nan(""))));
    EXPECT_EQ(cScriptArgs::NumberToInt(0.5), 0);
    EXPECT_EQ(cScriptArgs::NumberToInt(1.5), 2);
    EXPECT_EQ(cScriptArgs::NumberToInt(-0.5), 0);
    EXPECT_EQ(cScriptArgs::NumberToInt(-1.5), -2);
}

TEST(ScriptArgsTest, StringOfANumberLeavesTheArgumentANumber)
{
    // Static because the lambda becomes a plain function pointer and so cannot capture; statics
    // are usable without a capture.
    static std::string text;
    static int type = 0;
    cScriptServer::Instance()->RegisterCommand("probe_type", MakeDelegate(+[](cScriptArgs* args) {
        args->GetString(1, text);
        // Read after GetString on purpose: lua_tolstring turns a number on the stack into a string
        // in place, so the getter must not apply it to the argument itself.
        type = lua_type(args->GetState(), 1);
    }));
    cTestScript script("probe_type_script", "probe_type(42)");
    script.Load();
    cScriptServer::Instance()->RegisterCommand("probe_type", cDelegateRef());
    EXPECT_EQ(text, "42");
    EXPECT_EQ(type, LUA_TNUMBER);
}

} // namespace
