// The cost of a level's script commands reached through the level script registry's
// dispatcher, against the same handlers registered directly on the script server, in
// one Lua loop of get_param, building_count and get_loc_var calls on a level with a
// dozen buildings, measured in the same run.
#include "BenchTiming.h"
#include "framework/ObjectFactory.h"
#include "framework/SceneManager.h"
#include "framework/SceneResource.h"
#include "io/MemoryStream.h"
#include "resource/XmlResource.h"
#include "script/ScriptInterface.h"
#include "script/ScriptResource.h"
#include "script/ScriptServer.h"
#include "sim/BuildingCatalogue.h"
#include "sim/Level.h"
#include "sim/LevelScript.h"
#include "sim/PlayerProgress.h"
#include "xml/XmlDocument.h"

#include <lua.hpp>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int kLoopsPerRound = 100000;
const int kRounds = BenchRounds(15);
// Also fixes the hotel count in kExpectedTotal: of cells 0 to 11, cells 0, 3, 6 and 9 get kiosks,
// which leaves 8 hotels. Changing this number means changing that 8.
constexpr int kBuildings = 12;
// Per loop: the money, the hotels (every cell but each third) and the length of "sunrise".
constexpr uint64_t kExpectedTotal = uint64_t(kLoopsPerRound) * (250 + 8 + 7);

// The level scene's "field": 8 x 5 cells of 10 units.
class cBenchField : public cGameObject
{
public:
    cBenchField(const std::string& name, cGameObject* parent) : cGameObject(name, parent)
    {
        Transform().SetLocalBounds(cBoundingBox({0, 0, 0}, {80, 50, 0}));
    }
};

// The element's type must be the name main registers with the object factory, and its 8 x 5 cells
// must agree with the bounds cBenchField sets for itself.
const char* const kLevelScene = R"(<resource type="scene_resource" name="bench_bay">
  <bench_field name="field" width="8" height="5"/></resource>)";

const char* const kCatalogue = R"(<catalogue><building_config>
  <building name="hotel" size="1, 1" income="0" materials="0" worker="0" periodicity_buy_time="0"/>
  <building name="kiosk" size="1, 1" income="0" materials="0" worker="0" periodicity_buy_time="0"/>
</building_config></catalogue>)";

// Both loops in one state, made once the direct commands exist.
const char* const kLoops = R"(
function Dispatched(n)
    local total = 0
    for i = 1, n do total = total + get_param("money") + building_count("hotel") + #get_loc_var("a") end
    return total
end
function Direct(n)
    local total = 0
    for i = 1, n do total = total + get_param("money") + direct_building_count("hotel") + #direct_get_loc_var("a") end
    return total
end
)";

// Returns a new stream that the caller must take over; main hands each one straight to a
// cCountedRef. It is rewound after writing, so a reader starts at the first character, and the
// terminating zero is left out.
cMemoryStream* TextStream(const char* text)
{
    auto* stream = new cMemoryStream();
    stream->Write(text, static_cast<uint32_t>(std::strlen(text)));
    stream->Seek(0, STREAM_SEEK_BEGIN);
    return stream;
}

// Calls one of the two Lua loops with kLoopsPerRound and returns its total, or nothing if the call
// fails, gives no number or gives the wrong total. A failed call may leave a value on the Lua
// stack, which the next call clears first.
BenchResult RunLoop(cScriptInterface* loops, const char* function)
{
    lua_State* state = loops->GetState();
    lua_settop(state, 0);
    lua_getglobal(state, function);
    lua_pushnumber(state, kLoopsPerRound);
    if (lua_pcall(state, 1, 1, 0) != 0 || !lua_isnumber(state, -1)) {
        std::fprintf(stderr, "%s: %s\n", function, lua_tostring(state, -1) ? lua_tostring(state, -1) : "no total");
        return std::nullopt;
    }
    const uint64_t total = uint64_t(lua_tonumber(state, -1));
    lua_settop(state, 0);
    // Both sides must reach 100000 * 265 = 26500000, so a loop whose commands return wrong values
    // counts as failed even if it ran quickly.
    if (total != kExpectedTotal) {
        std::fprintf(stderr, "%s: total %llu, not %llu\n", function, (unsigned long long)total,
                     (unsigned long long)kExpectedTotal);
        return std::nullopt;
    }
    return total;
}

} // namespace

int main()
{
    auto* manager = new cSceneManager(sSceneSetup{false});
    manager->Factory().Register("bench_field", &CreateObjectOf<cBenchField>);
    XmlDocument sceneXml;
    sceneXml.Parse(kLevelScene, std::strlen(kLevelScene));
    cSceneResource scene("bench_bay", cResourceSource());
    scene.LoadFromXml(&sceneXml.GetRoot());
    scene.Register();
    cXmlResource catalogue("building_config", cResourceSource(cCountedRef<cStream>(TextStream(kCatalogue)),
                                                              "building_config.xml", "", false));
    catalogue.Register();
    cPlayerProgress record;
    record.MakeCurrent();
    // The 250 that get_param("money") adds on each pass; kExpectedTotal counts on it.
    record.levelMoney = 250;

    auto level = std::make_unique<cLevel>("bench_bay");
    for (int cell = 0; cell < kBuildings; ++cell)
        level->GetField().PlaceBuilding(cell, cell % 3 ? "hotel" : "kiosk", true);
    level->LocalVariables().SetValue("a", "sunrise");

    cScriptServer* server = cScriptServer::Instance();
    // The handler is fetched from the level script registry and put on the server under a second
    // name, so the two loops differ only in how they reach it. get_param gets no such twin and is
    // called alike by both.
    for (const char* name : {"building_count", "get_loc_var"})
        server->RegisterCommand(std::string("direct_") + name, cLevelScript::Instance()->LevelCommand(name));
    cScriptResource loops("bench_loops", cResourceSource(cCountedRef<cStream>(TextStream(kLoops)), "", "", false));
    loops.Load();
    cScriptInterface* state = loops.GetInterface();

    cBenchComparison comparison("level_command");
    for (int round = 0; comparison.WantsRound(kRounds); ++round)
        comparison.Round([&] { return RunLoop(state, "Dispatched"); }, [&] { return RunLoop(state, "Direct"); });
    comparison.ReportSharedPart("loop", kLoopsPerRound);
    // Turns a round's seconds into nanoseconds per pass: the factor is 10000, so a round of 0.05 s
    // reads as 500 ns.
    const bool agreed = comparison.Report("ns per loop", 1e9 / kLoopsPerRound);

    // The level goes first, while the script, the player's record, the catalogue and the scene are
    // still alive.
    level.reset();
    return agreed ? 0 : 1;
}
