#include "framework/GameObject.h"
#include "script/ScriptArgs.h"
#include "script/ScriptInterface.h"
#include "script/ScriptObjectTable.h"
#include "script/ScriptServer.h"
#include "script/TestScript.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <memory>

namespace {

struct cIncomeListener
{
    virtual ~cIncomeListener() = default;
    int heard = 0;
};

// As the game's buildings: a scene object with a further base before it, so that its
// cGameObject part does not sit at the object's own address.
class cBuilding : public cIncomeListener, public cGameObject
{
public:
    cBuilding(const std::string& name, int income) : cGameObject(name, nullptr), income(income) {}
    int income;
};

// Answers the income of the building with that id, or nothing for any other id.
void IncomeCommand(cScriptArgs* args)
{
    int id = 0;
    args->GetInt(1, id);
    if (cBuilding* building = cScriptObjectTable::Get().Resolve<cBuilding>(id))
        args->PushInt(building->income);
}

int CallWith(cScriptInterface& events, const char* function, const cGameObject* object)
{
    events.AddIntArg(object);
    events.CallFunction(function);
    lua_State* state = events.GetState();
    return lua_gettop(state) == 1 ? int(lua_tonumber(state, 1)) : -1;
}

// An object crosses into Lua as the id of its cGameObject base and comes back as any
// class it is; once it is deleted its id resolves to nothing, also for a new object at
// the same address.
TEST(ScriptObjectTableTest, ObjectsCrossAsTheirBaseAndComeBackAsWhatTheyAre)
{
    cScriptServer::Instance()->RegisterCommand("income", MakeDelegate(&IncomeCommand));
    cTestScript script("buildings", "function Id(b) held = b; return b end\n"
                                    "function Income(b) return income(b) end\n"
                                    "function HeldIncome() return income(held) end");
    script.Load();
    cScriptInterface& events = *script.GetInterface();
    cScriptObjectTable& table = cScriptObjectTable::Get();

    auto building = std::make_unique<cBuilding>("hotel", 42);
    cGameObject* base = building.get();
    ASSERT_NE(static_cast<void*>(base), static_cast<void*>(building.get()));
    const int id = CallWith(events, "Id", base);
    EXPECT_GT(id, 0);
    EXPECT_EQ(table.IdOf(building.get()), id);
    EXPECT_EQ(CallWith(events, "Income", building.get()), 42);
    EXPECT_EQ(table.Resolve<cBuilding>(id), building.get());
    EXPECT_EQ(table.Resolve<cGameObject>(id), base);
    EXPECT_EQ(table.Resolve<cIncomeListener>(id), building.get());

    // A plain object is no building; no object is 0.
    cGameObject plain("plain", nullptr);
    EXPECT_EQ(CallWith(events, "Income", &plain), -1);
    EXPECT_EQ(table.Resolve<cGameObject>(table.IdOf(&plain)), &plain);
    EXPECT_EQ(CallWith(events, "Id", nullptr), 0);
    EXPECT_EQ(table.Find(0), nullptr);

    building.reset();
    EXPECT_EQ(CallWith(events, "HeldIncome", nullptr), -1);
    EXPECT_EQ(table.Resolve<cGameObject>(id), nullptr);
    auto other = std::make_unique<cBuilding>("shop", 7);
    EXPECT_NE(table.IdOf(other.get()), id);
    EXPECT_EQ(table.Resolve<cBuilding>(id), nullptr);

    cScriptServer::Instance()->RegisterCommand("income", cDelegateRef());
}

} // namespace
