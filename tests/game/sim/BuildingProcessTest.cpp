// Builds, sales and demolitions of buildings on a real level: the workers they call
// up, the counters they move, their bars and the level script events they raise.
#include "BuildingFixture.h"
#include "RecordingScreenServices.h"

#include "framework/GameEmitter.h"
#include "framework/PropertyBinding.h"
#include "graphics/particles/EmitterResource.h"
#include "graphics/particles/EmitterWriter.h"
#include "io/MemoryStream.h"
#include "script/ScriptInterface.h"
#include "script/ScriptServer.h"
#include "script/TestScript.h"
#include "sim/Building.h"
#include "sim/Level.h"
#include "sim/PlayerProgress.h"
#include "sim/Worker.h"
#include "support/LogCapture.h"

#include <lua.hpp>

#include <cctype>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Row 0 is a road from the work cell (0, 0); the building stands below its end.
const char* const kIsleSceneXml = R"(<resource type="scene_resource" name="isle">
  <boxed name="field" width="5" height="2" box="0 0 0 50 20 0"/>
</resource>)";
// The field scene above is five cells wide, so row 1, column 4 is 1 x 5 + 4 = 9. Changing that
// width would move the kiosk.
constexpr int32_t kKioskCell = 9; // column 4, row 1

// The tests look parts up by these names. The last three numbers of the "pb" matrix, 3 4 5, are
// its position, from which the expected place of the progress bar follows.
const char* const kKioskSceneXml = R"(<resource type="scene_resource" name="buildings">
  <object name="kiosk">
    <clock name="works"><animation name="demolish_process" speed="0.5"/></clock>
    <object name="builds"/>
    <object name="parent"><object name="sales"><object name="buy"/></object><object name="glow"/></object>
    <object name="income"/>
    <object name="not_owned"/>
    <object name="light"/>
    <object name="pb" local="1 0 0 0 1 0 0 0 1 3 4 5"/>
  </object>
</resource>)";

// Log puts a space after each name, so expected strings end in one too. The events variable must
// stay global, because Events() reads and clears it from C++.
const char* const kEventLoggingScript = R"(
events = ""
local function Log(name) events = events .. name .. " " end
function OnBuild(building) Log("OnBuild") end
function OnBuildComplete(building) Log("OnBuildComplete") end
function OnSellComplete(building) Log("OnSellComplete") end
function OnDemolishComplete(building) Log("OnDemolishComplete") end
)";

// Runs buildings on a level while the counters, the screen calls and the script events are
// recorded. SetUp supplies the scenes, StartLevel makes a level from them, and a test then drives
// it with Step and StepUntil. StartLevel may be called repeatedly in one test, as the case tables
// do.
class BuildingProcessTest : public cLevelBuildingFixture
{
protected:
    void SetUp() override
    {
        cBuildingFixture::SetUp();
        m_manager->Factory().Register("boxed", &CreateObjectOf<cPropertyBoxObject>);
        AddScene(kIsleSceneXml);
        AddScene(kKioskSceneXml);
        // Each bar fills for the duration its process gives it.
        for (const std::string bars : {"building_bars", "sell_bars", "demolishing_bars"})
            AddScene(R"(<resource type="scene_resource" name=")" + bars + R"("><clock name="fill"/></resource>)");
        // A finished sale shows its earnings here: the label turns up under "pb/sfx/income/money"
        // with the text "+250".
        AddScene(R"(<resource type="scene_resource" name="sale_sfx">
          <object name="income"><object name="money"/></object>
        </resource>)");
        cScriptServer::Instance();
        m_script = std::make_unique<cTestScript>("isle", kEventLoggingScript);
        record.MakeCurrent();
        services = std::make_unique<cRecordingScreenServices>(*Root());
    }
    void TearDown() override
    {
        // The level goes first, while the screen services and the script are still alive, because
        // a dying building still calls the services to return its workers.
        delete level;
        services.reset();
        cBuildingFixture::TearDown();
        m_script.reset();
    }

    // A fresh level with that many workers, its road and one kiosk.
    cBuilding& StartLevel(int32_t workers, bool alreadyBuilt)
    {
        // The old level is deleted before the counters are zeroed: a building that dies while its
        // workers walk gives them back, which moves busyWorkers and would otherwise spill into the
        // next case.
        delete level;
        record.levelMoney = record.levelMaterials = record.busyWorkers = 0;
        level = new cLevel("isle");
        // Cells 0 to 4 form row 0, so the column number serves as the cell index.
        for (int32_t column = 0; column < 5; ++column)
            level->GetField().PlaceRoad(column);
        level->AddWorkCell(0, 0);
        SetWorkers(workers);
        // With alreadyBuilt false the placing itself starts the build, so a build test has no
        // button to press.
        auto* building = dynamic_cast<cBuilding*>(level->GetField().PlaceBuilding(kKioskCell, "kiosk", alreadyBuilt));
        EXPECT_NE(building, nullptr);
        // Calls made during the placing are dropped, so a test's log begins with what its own
        // steps cause.
        services->log.clear();
        return *building;
    }
    // Returns the names logged since the last call and empties the list, so one case does not see
    // the events of another. The method is const for the fixture, but the script's variable does
    // change.
    std::string Events() const
    {
        lua_State* state = m_script->GetInterface()->GetState();
        lua_getglobal(state, "events");
        // lua_tostring gives null for nil, which becomes an empty string here. The text is copied
        // before the pop because Lua may free a string that has left the stack.
        std::string text = lua_tostring(state, -1) ? lua_tostring(state, -1) : "";
        lua_pop(state, 1);
        lua_pushstring(state, "");
        // lua_setglobal pops the pushed string, so the stack ends as high as it began.
        lua_setglobal(state, "events");
        return text;
    }
    bool AnyWorkerTargets(const cBuilding& building) const
    {
        // Compares the address of the building behind each target and skips workers without one.
        for (const cWorker* worker : services->Plain().Workers().Workers())
            if (worker->Target() && &worker->Target()->SiteBuilding().FieldObject() == &building)
                return true;
        return false;
    }

    // Created after the base set-up because it needs Root(), and reset in TearDown only once the
    // level is gone.
    std::unique_ptr<cRecordingScreenServices> services;

private:
    std::unique_ptr<cTestScript> m_script;
};

// What the player asks of a building in the process tables.
enum eAction
{
    BUILD,
    SELL,
    DEMOLISH
};

// Each row takes a fresh level through the same stages: the process has just begun, its bar runs,
// it is cancelled or left to finish, and everything has settled.
TEST_F(BuildingProcessTest, ProcessesMoveTheirCountersRaiseTheirEventsAndReturnTheirWorkers)
{
    const struct
    {
        const char* label;
        eAction action;
        bool cancel; // once the bar runs
        // This state, the sound and the cancel command are expected as soon as the process begins,
        // before the first step.
        int32_t runningState;
        const char* runningSound;
        const char* cancelCommand;
        // Both are changes from the 0 that StartLevel sets: a build takes 7 materials, and a
        // demolition gives back 5, since 7 x 0.8 = 5.6 is cut to 5.
        int32_t money, materials;
        const char* events;
        bool stays, owned;
        // After a sale both bounds are the next offer, 250 x 1.1 = 275. In the demolition row
        // these bounds and the owner go unread, because the building is gone by then.
        int32_t minCost, maxCost;
    } cases[] = {
        {"build", BUILD, false, 0, "building_process", "", 0, -7, "OnBuild OnBuildComplete ", true, true, 1000, 10000},
        // The price is the type's upgrade cost 0; the next offer asks 110 % of it.
        {"sale", SELL, false, 3, "", "cancel_sell", 250, 0, "OnSellComplete ", true, false, 275, 275},
        // trunc(7 x 0.8) materials come back.
        {"demolition", DEMOLISH, false, 4, "", "cancel_demolish", 0, 5, "OnDemolishComplete ", false, true, 1000,
         10000},
        {"cancelled sale", SELL, true, 3, "", "cancel_sell", 0, 0, "", true, true, 1000, 10000},
        {"cancelled demolition", DEMOLISH, true, 4, "", "cancel_demolish", 0, 0, "", true, true, 1000, 10000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        cBuilding& building = StartLevel(2, c.action != BUILD);
        // The number is taken now because a demolished building can no longer be asked for it, and
        // its address may be reused by a new object.
        const uint64_t serial = building.GetSerial();
        iBuildingShopService& shop = ScreenServices().Shop();
        shop.BindButton("sell", building.SellAction());
        shop.BindButton("remove", building.DemolishAction());
        shop.BindButton(c.cancelCommand, building.CancelAction());
        if (c.action == SELL) {
            EXPECT_TRUE(services->Plain().Press("sell"));
        } else if (c.action == DEMOLISH) {
            EXPECT_TRUE(services->Plain().Press("remove"));
        }
        // No step has run yet, so the state, the sound and the bar object must exist before any
        // worker arrives.
        EXPECT_EQ(building.ProcessState(), c.runningState);
        EXPECT_EQ(building.ProcessSound(), c.runningSound);
        EXPECT_EQ(building.CancelCommand(), c.cancelCommand);
        ASSERT_NE(building.ProgressObject(), nullptr);

        // The bar runs only once the required workers are at the site, and by then the building
        // has left the waiting list.
        ASSERT_TRUE(StepUntil([&] { return building.IsBarRunning(); }));
        EXPECT_EQ(building.ArrivedWorkers(), building.RequiredWorkers());
        EXPECT_TRUE(level->WaitingList().empty());
        if (c.cancel) {
            EXPECT_TRUE(services->Plain().Press(c.cancelCommand));
            // Cancelling removes the bar at once, without waiting for a step.
            EXPECT_EQ(building.ProgressObject(), nullptr);
        }
        // The field is asked first: once it is empty the building may be deleted, and the short
        // circuit keeps the lambda from touching it. A missing bar does not count as settled while
        // the building still reports a demolition.
        const auto settled = [&] {
            return level->GetField().Buildings().empty() ||
                   (building.ProgressObject() == nullptr && !building.IsDemolishing());
        };
        ASSERT_TRUE(StepUntil(settled));
        Step(); // a demolished building goes with the level's next update

        EXPECT_EQ(record.levelMoney, c.money);
        EXPECT_EQ(record.levelMaterials, c.materials);
        EXPECT_EQ(Events(), c.events);
        EXPECT_EQ(record.busyWorkers, 0);
        const bool stays = !level->GetChildren().empty() && level->GetField().Buildings().size() == 1;
        EXPECT_EQ(stays, c.stays);
        // The branch follows what was found, not c.stays, so a failed expectation above does not
        // lead to reading a deleted building.
        if (!stays) {
            EXPECT_EQ(level->GetField().Cell(kKioskCell).kind, CellFree);
            for (const cGameObject* child : level->GetChildren())
                EXPECT_NE(child->GetSerial(), serial) << "the demolished building is deleted";
            continue;
        }
        EXPECT_FALSE(AnyWorkerTargets(building));
        EXPECT_EQ(building.ProcessState(), cBuilding::STATE_WORKING);
        EXPECT_EQ(building.ProcessSound(), "");
        EXPECT_EQ(building.CancelCommand(), "");
        EXPECT_EQ(building.IsPlayerOwn(), c.owned);
        EXPECT_EQ(building.FindChild("not_owned")->IsVisible(), !c.owned);
        EXPECT_EQ(building.FindChild("income")->IsVisible(), c.owned);
        EXPECT_EQ(building.MinCost(), c.minCost);
        EXPECT_EQ(building.MaxCost(), c.maxCost);
        // This is the finished look, the reverse of a building under construction, which shows
        // "builds" and hides "parent".
        EXPECT_TRUE(building.FindChild("parent")->IsVisible());
        EXPECT_FALSE(building.FindChild("builds")->IsVisible());
    }
}

// The kiosk's build needs two workers and the level starts with one, so the building has to wait
// in the list until SetWorkers raises the number.
TEST_F(BuildingProcessTest, ABuildWaitsWithItsBarShownUntilEnoughWorkersHaveArrived)
{
    cBuilding& building = StartLevel(1, false);
    EXPECT_TRUE(building.FindChild("builds")->IsVisible());
    EXPECT_FALSE(building.FindChild("parent")->IsVisible());
    for (int32_t i = 0; i < 8; ++i)
        Step();
    ASSERT_NE(building.ProgressObject(), nullptr);
    EXPECT_TRUE(building.ProgressObject()->IsVisible());
    EXPECT_FALSE(building.IsBarRunning());
    EXPECT_FALSE(building.VisualTree().IsAnimationPlaying("build_process"));
    EXPECT_EQ(record.busyWorkers, 0) << "one worker is too few: none is sent";
    EXPECT_EQ(level->WaitingList().size(), 1u);
    // The bar sits 20 units above the "pb" anchor.
    const cVector3 at = building.ProgressObject()->Transform().GetLocalMatrix().GetTranslation();
    // The anchor lies at (3, 4, 5) and up is toward smaller z, so the bar's z is 5 - 20 = -15
    // while x and y stay.
    EXPECT_FLOAT_EQ(at.x, 3);
    EXPECT_FLOAT_EQ(at.y, 4);
    EXPECT_FLOAT_EQ(at.z, -15);

    // Nothing starts the build again: the building is served from the waiting list as soon as
    // there are enough workers.
    SetWorkers(2);
    ASSERT_TRUE(StepUntil([&] { return building.IsBarRunning(); }));
    EXPECT_TRUE(building.VisualTree().IsAnimationPlaying("build_process"));
    EXPECT_TRUE(level->WaitingList().empty());
    // The first call logged since StartLevel sends both workers together, which confirms that the
    // single one was not sent ahead.
    EXPECT_EQ(services->log.front(), "hud.SendWorkers 2 kiosk");
}

// A sale completes when its bar has played out and the screen is not frozen. It runs on a level
// with no workers because it asks for none.
TEST_F(BuildingProcessTest, AFinishedBarStaysWhileTheScreenIsBusy)
{
    cBuilding& building = StartLevel(0, true);
    building.StartSale();
    building.StartSale(); // a 1 s bar without workers, started over
    // Starting over keeps one entry in the list rather than adding a second.
    EXPECT_EQ(level->WaitingList().size(), 1u);
    Step();
    ASSERT_TRUE(building.IsBarRunning());
    Step();
    Step(); // 0.75 s played
    // Of the 1 s bar 0.25 s is left, which the six steps below play out. The payment and the
    // change of state must still wait.
    ScreenServices().Screen().SetFrozen(true);
    for (int32_t i = 0; i < 6; ++i)
        Step();
    EXPECT_FALSE(building.ProgressObject()->VisualTree().IsAnyAnimationPlaying()) << "the bar has played out";
    EXPECT_NE(building.ProgressObject(), nullptr);
    EXPECT_EQ(building.ProcessState(), cBuilding::STATE_SALE);
    EXPECT_EQ(record.levelMoney, 0);

    ScreenServices().Screen().SetFrozen(false);
    // One step after the thaw is enough to remove the bar, pay the price and show it on the label.
    Step();
    EXPECT_EQ(building.ProgressObject(), nullptr);
    EXPECT_EQ(building.ProcessState(), cBuilding::STATE_WORKING);
    EXPECT_EQ(record.levelMoney, 250);
    EXPECT_EQ(building.FindByPath("pb/sfx/income/money")->GetPropertyByName("text"), "+250");
}

TEST_F(BuildingProcessTest, ABuildingDeletedWhileItsWorkersWalkLeavesTheFieldTheListAndTheWorkers)
{
    cBuilding& building = StartLevel(2, false);
    Step();
    ASSERT_EQ(record.busyWorkers, 2);
    // The destructor has to unhook the building from the list, the field and the workers by
    // itself, as the checks run before another step. The steps at the end would run into a pointer
    // left behind.
    delete &building;
    EXPECT_TRUE(level->WaitingList().empty());
    EXPECT_TRUE(level->GetField().Buildings().empty());
    EXPECT_EQ(level->GetField().Cell(kKioskCell).kind, CellFree);
    EXPECT_EQ(record.busyWorkers, 0);
    for (int32_t i = 0; i < 20; ++i)
        Step();
}

TEST_F(BuildingProcessTest, ARestartWhileWorkersWalkDeletesTheBuildingsAndFreesTheWorkers)
{
    // The returned reference is dropped, since the restart deletes the building behind it.
    StartLevel(2, false);
    Step();
    ASSERT_EQ(record.busyWorkers, 2);
    // The build has begun but not completed, so the restart catches it midway.
    ASSERT_EQ(Events(), "OnBuild ");
    level->OnRestart();
    EXPECT_TRUE(level->GetField().Buildings().empty());
    EXPECT_TRUE(level->WaitingList().empty());
    EXPECT_EQ(record.busyWorkers, 0);
    EXPECT_TRUE(services->Plain().IsFrozen());
    for (int32_t i = 0; i < 20; ++i)
        Step();
    for (const cWorker* worker : services->Plain().Workers().Workers())
        EXPECT_EQ(worker->Target(), nullptr);
}

TEST_F(BuildingProcessTest, ABuildingWithoutTypeRefusesItsProcessesAndSaysSoOnce)
{
    cBuilding& kiosk = StartLevel(2, true);
    // Made directly rather than by the catalogue or the field, this building has no type to take
    // costs or workers from.
    auto* stray = new cBuilding("stray", level);
    services->log.clear();
    cLogCapture log;
    // Each call is refused and leaves the state, the bar and the waiting list alone; the three
    // refusals together give one log line.
    stray->StartBuild();
    stray->StartSale();
    stray->StartDemolish();
    EXPECT_EQ(stray->ProcessState(), cBuilding::STATE_WORKING);
    EXPECT_EQ(stray->ProgressObject(), nullptr);
    EXPECT_TRUE(level->WaitingList().empty());
    EXPECT_EQ(log.Count("\"stray\" has no type"), 1);
    EXPECT_EQ(stray->GetMaterialsValue(), 0);
    EXPECT_EQ(stray->GetPrice(), 0);
    // The typed kiosk on the same level still has its price, so the zeros above come from the
    // missing type.
    EXPECT_EQ(kiosk.GetPrice(), 250);
    EXPECT_TRUE(services->log.empty());
}

} // namespace

namespace {

// Emitter resources under the names the building effects play: one description spawning
// 10 a second for 1 s, looping.
class BuildingEffectsTest : public BuildingProcessTest
{
protected:
    void SetUp() override
    {
        BuildingProcessTest::SetUp();
        // The emitters are registered before any building is made, because the scene below refers
        // to them by name.
        for (const char* name : {"smoke", "dust", "sparkles"}) {
            cCountedRef<cStream> stream(new cMemoryStream());
            sEmitterFile file;
            auto desc = std::make_unique<cEmitterDesc>();
            // Equal keys at 0 and 1 hold the rate at 10 throughout.
            desc->emitterModifiers.push_back(MakeModifier(0, PARTICLE_RATE, std::vector<ScalarKey>{{0, 10}, {1, 10}}));
            file.descriptions.push_back(std::move(desc));
            file.sequenceName = "play";
            file.loop = true;
            EXPECT_TRUE(WriteEmitterFile(*stream, file));
            // Writing leaves the stream at its end, so it must be rewound before the resource
            // reads it.
            stream->Seek(0, STREAM_SEEK_BEGIN);
            m_emitters.push_back(std::make_unique<cEmitterResource>(name, cResourceSource(stream, "", "", false)));
            m_emitters.back()->Register();
        }
        // The names here complete the path "effects/emitters/..." that Shown looks up.
        AddScene(R"(<resource type="scene_resource" name="building_effects"><object name="emitters">
          <emitter name="smoke" emitter="smoke" sim_over_parent="1"/>
          <emitter name="dust" emitter="dust" sim_over_parent="1"/>
          <emitter name="sparkles" emitter="sparkles" sim_over_parent="1"/>
        </object></resource>)");
    }
    void TearDown() override
    {
        // The level and its emitters go before the resources they play are unregistered.
        BuildingProcessTest::TearDown();
        for (auto& emitter : m_emitters)
            emitter->Unregister();
    }

    // "smoke", "dust" and "sparkles" as playing (upper case when looping) or "-"; "!" before
    // one shown while idle or hidden while it plays.
    static std::string Shown(cBuilding& building)
    {
        // With smoke looping and the other two idle the result is "SMOKE - -".
        std::string text;
        for (const char* name : {"smoke", "dust", "sparkles"}) {
            auto* emitter = dynamic_cast<cGameEmitter*>(building.FindByPath(std::string("effects/emitters/") + name));
            // A missing emitter gives a text that no row expects, so the failure names it.
            if (!emitter)
                return "no " + std::string(name);
            cEmitterVisual& visual = emitter->Emitter();
            std::string shown = visual.IsPlaying() ? name : "-";
            if (visual.IsPlaying() != emitter->IsVisible())
                shown = "!" + std::string(name);
            if (visual.IsPlaying() && visual.IsLooping())
                for (char& c : shown)
                    c = char(std::toupper(static_cast<unsigned char>(c)));
            text += (text.empty() ? "" : " ") + shown;
        }
        return text;
    }

    std::vector<std::unique_ptr<cEmitterResource>> m_emitters;
};

// Smoke rises while the workers build and fades once the building stands, which then
// sparkles once; dust rolls while a demolition runs and fades when it is cancelled. A sale
// shows nothing. Before the workers arrive nothing plays, and the effects stay hidden;
// each is shown only while it plays.
TEST_F(BuildingEffectsTest, ProcessesShowTheirEffectsWhileTheirWorkRuns)
{
    const struct
    {
        const char* label;
        eAction action;
        bool cancel;
        const char* running;
        // Lower-case "smoke" or "dust" here means an effect that still plays but no longer loops,
        // so it is fading. A null skips the last check.
        const char* after;
    } cases[] = {
        {"build", BUILD, false, "SMOKE - -", "smoke - sparkles"},
        {"sale", SELL, false, "- - -", "- - -"},
        {"demolition", DEMOLISH, false, "- DUST -", nullptr},
        {"cancelled demolition", DEMOLISH, true, "- DUST -", "- dust -"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        cBuilding& building = StartLevel(2, c.action != BUILD);
        EXPECT_EQ(Shown(building), "- - -");
        cGameObject* holder = building.FindChild("effects");
        ASSERT_NE(holder, nullptr);
        EXPECT_FALSE(holder->IsVisible()) << "idle effects stay out of the frame";
        iBuildingShopService& shop = ScreenServices().Shop();
        shop.BindButton("sell", building.SellAction());
        shop.BindButton("remove", building.DemolishAction());
        shop.BindButton("cancel_demolish", building.CancelAction());
        if (c.action == SELL) {
            EXPECT_TRUE(services->Plain().Press("sell"));
        } else if (c.action == DEMOLISH) {
            EXPECT_TRUE(services->Plain().Press("remove"));
        }
        EXPECT_EQ(Shown(building), "- - -");
        ASSERT_TRUE(StepUntil([&] { return building.IsBarRunning(); }));
        EXPECT_EQ(Shown(building), c.running);
        EXPECT_EQ(holder->IsVisible(), std::string(c.running) != "- - -");
        if (c.cancel) {
            EXPECT_TRUE(services->Plain().Press("cancel_demolish"));
        }
        // A demolition left to finish deletes the building, so it could not be read afterwards.
        // The row ends here, and the next StartLevel deletes the level while the demolition is
        // still under way.
        if (!c.after)
            continue;
        ASSERT_TRUE(StepUntil([&] { return building.ProgressObject() == nullptr; }));
        EXPECT_EQ(Shown(building), c.after);
    }
}

} // namespace
