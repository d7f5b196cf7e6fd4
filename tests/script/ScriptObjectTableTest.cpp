#include "script/ScriptArgs.h"
#include "script/ScriptInterface.h"
#include "script/ScriptObjectTable.h"
#include "script/TestScript.h"
#include "script/ScriptServer.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <memory>

namespace {

struct cGuest
{
    explicit cGuest(int mood) : mood(mood) {}
    ~cGuest() { cScriptObjectTable::Get().Remove(this); }
    int mood;
};

struct cBuilding
{
};

cGuest* g_guest = nullptr;

void GuestCommand(cScriptArgs* args)
{
    args->PushInt(cScriptObjectTable::Get().IdOf(g_guest));
}

// Answers the mood of the guest with that id, or nothing for a stale id.
void MoodCommand(cScriptArgs* args)
{
    int id = 0;
    args->GetInt(1, id);
    if (cGuest* guest = cScriptObjectTable::Get().Resolve<cGuest>(id))
        args->PushInt(guest->mood);
}

TEST(ScriptObjectTableTest, ScriptsHoldIdsThatGoStaleWhenTheObjectIsDeleted)
{
    cScriptServer::Instance()->RegisterCommand("guest", MakeDelegate(&GuestCommand));
    cScriptServer::Instance()->RegisterCommand("mood", MakeDelegate(&MoodCommand));
    auto guest = std::make_unique<cGuest>(42);
    g_guest = guest.get();
    cTestScript script("guests", "id = guest()\nfunction Ask() return mood(id) end");
    script.Load();
    cScriptInterface* events = script.GetInterface();
    lua_State* state = events->GetState();

    events->CallFunction("Ask");
    ASSERT_EQ(lua_gettop(state), 1);
    EXPECT_EQ(lua_tonumber(state, 1), 42);

    const int32_t id = cScriptObjectTable::Get().IdOf(guest.get());
    EXPECT_GT(id, 0);
    EXPECT_EQ(cScriptObjectTable::Get().Resolve<cBuilding>(id), nullptr);  // wrong type
    guest.reset();
    g_guest = nullptr;
    events->CallFunction("Ask");
    EXPECT_EQ(lua_gettop(state), 0);
    EXPECT_EQ(cScriptObjectTable::Get().Resolve<cGuest>(id), nullptr);

    // A new object at the same address gets a fresh id; the old one stays dead.
    auto other = std::make_unique<cGuest>(7);
    EXPECT_NE(cScriptObjectTable::Get().IdOf(other.get()), id);
    EXPECT_EQ(cScriptObjectTable::Get().Resolve<cGuest>(id), nullptr);
    EXPECT_EQ(cScriptObjectTable::Get().IdOf(other.get()), cScriptObjectTable::Get().IdOf(other.get()));
    EXPECT_EQ(cScriptObjectTable::Get().IdOf<cGuest>(nullptr), 0);

    cScriptServer::Instance()->RegisterCommand("guest", cDelegateRef());
    cScriptServer::Instance()->RegisterCommand("mood", cDelegateRef());
}

} // namespace
