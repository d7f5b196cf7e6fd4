// The level's frame: what the play step drives and what goes on while the level
// is paused, the helicopter rescue, OnTimer, the timed events, the opening fall
// and the passers-by.
#include "LevelFrameFixture.h"

#include <cmath>
#include <functional>

namespace {

// A one-shot event at a level-clock time that notes its target when it fires.
class cFrameNoteEvent : public cLevelEvent
{
public:
    // The period holds the level-clock time at which the event falls due, and the single target
    // makes one firing add one note.
    cFrameNoteEvent(cLevel& level, std::vector<std::string>& notes, const std::string& tag, float time)
        : cLevelEvent(level), m_notes(notes)
    {
        period = time;
        targets.push_back(tag);
    }
    // Accepts whatever target it is asked about, so the clock alone decides when the event fires.
    bool Condition(const std::string&) override { return true; }
    void Apply(const std::string& target) override { m_notes.push_back(target); }

private:
    // Refers to the test's own list, which therefore has to outlive the event.
    std::vector<std::string>& m_notes;
};

// Adds helpers to the level fixture for a road with a work cell, world positions and a swimmer
// that comes from the clock's random events instead of a direct call.
class LevelUpdateTest : public cLevelFrameFixture
{
protected:
    // A road along row 2 with the work cell at its left end.
    void LayRoad(cLevel& target)
    {
        cField& field = target.GetField();
        // Cells are indexed row by row, so row 2 begins at twice the width: on a field 4 cells
        // wide these are cells 8 to 11.
        for (int32_t column = 0; column < field.Width(); ++column)
            field.PlaceRoad(2 * field.Width() + column);
        target.AddWorkCell(0, 2);
    }
    static cVector3 Position(cGameObject& object) { return object.Transform().GetWorldMatrix().GetTranslation(); }
    // The random events surface a swimmer by themselves, in this frame.
    void Surface(cLevel& target)
    {
        // A swimmer needs water in its cell and a housed tourist, so both are arranged before the
        // clock is touched.
        target.GetField().SetCellWater(kDrownCell, true);
        // Adds the difference to one, so exactly one tourist is housed whatever was there before;
        // with 3 housed it adds -2.
        services->Plain().AddHousedTourists(1 - services->Plain().HousedTourists());
        target.Clock().SetDrownProbability(100.0f);
        target.Clock().SetRandomStart(0.001f);
        // Puts the timer right at its check value, so the short frame below is enough to pass it.
        target.Clock().SetDrownTimer(target.Clock().DrownCheck());
        Frame(0.01f);
    }
};

// Each case arms everything the play step drives so that a half-second frame would visibly change
// it, applies one way of stopping the level, and compares the values after that frame.
TEST_F(LevelUpdateTest, PausedBusyOrFinishedTheClockEventsDrowningHelicopterAndOnTimerStandStill)
{
    const struct
    {
        const char* label;
        std::function<void(cLevel&)> stop;
        bool plays;
    } cases[] = {
        {"running", [](cLevel&) {}, true},
        {"paused", [](cLevel& l) { l.SetPaused(true); }, false},
        {"busy", [this](cLevel&) { services->Plain().SetPaused(true); }, false},
        {"finished", [](cLevel& l) { l.SetFinished(true); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        cLevel& bay = StartLevel();
        ASSERT_EQ(bay.GetState(), cGameForm::STATE_WORKING);
        std::vector<std::string> notes;
        // Due halfway through the frame below, so a running level must fire it and drop it from
        // the pending list.
        cFrameNoteEvent due(bay, notes, "due", bay.Clock().Time() + 0.25f);
        bay.PendingEvents().assign({&due});
        bay.Clock().SetDrownTimer(0.0f);
        // With 0.2 left of a one-second countdown, 0.8 seconds have passed since the last call;
        // the frame adds 0.5, which gives the 1.30 in the log.
        bay.Clock().SetOnTimerCountdown(0.2f);
        bay.PassersBy().SetCountdown(1.0f);
        record.levelTime = 0.0f;
        const float clock = bay.Clock().Time();
        cGameObject& helicopter = *bay.Helicopter();
        cMatrix4 leaving = cMatrix4::Identity;
        leaving.SetTranslation({500, 300, 0});
        // The helicopter is put in mid-flight by hand; in state 4 it flies left at 400 units a
        // second, so half a second takes it from 500 to 300.
        helicopter.Transform().SetWorldMatrix(leaving);
        helicopter.SetVisible(true);
        bay.Rescue().SetState(4, false);
        // Stopping comes last, so the setup is the same in all four cases and the frame is the
        // first thing it affects.
        c.stop(bay);

        Frame(0.5f);
        EXPECT_EQ(bay.Clock().Time(), c.plays ? clock + 0.5f : clock);
        EXPECT_EQ(record.levelTime, c.plays ? 0.5f : 0.0f);
        EXPECT_EQ(notes.size(), c.plays ? 1u : 0u);
        EXPECT_EQ(bay.PendingEvents().empty(), c.plays);
        EXPECT_EQ(bay.Clock().DrownTimer(), c.plays ? 0.5f : 0.0f);
        EXPECT_EQ(Position(helicopter).x, c.plays ? 300.0f : 500.0f);
        EXPECT_EQ(Global("log"), c.plays ? "OnTimer 1.30;" : "");
        // The countdown restarts at a full second; the 0.3 seconds by which the frame overshot are
        // not taken off it.
        EXPECT_EQ(bay.Clock().OnTimerCountdown(), c.plays ? 1.0f : 0.2f);
        EXPECT_EQ(bay.PassersBy().Countdown(), 0.5f) << "passers-by come in any case";
        // The busy case sets this flag on the services, which the next case uses too, so it has to
        // be cleared here.
        services->Plain().SetPaused(false);
        // A stopped level still holds a pointer to the local event, which is destroyed at the end
        // of this pass.
        bay.PendingEvents().clear();
    }
}

// Follows one rescue through its states: 1 is the flight to the swimmer, 2 the hover over it, 3
// the time after the pickup, 4 the flight away, and 0 means that no rescue is under way.
TEST_F(LevelUpdateTest, AHelicopterRescuePaysItsRewardOnceAtThePickupAndFliesOff)
{
    cLevel& bay = StartLevel();
    cGameObject& figure = Drown();
    Click(Position(*figure.FindByPath("tourist/click_area")));
    ASSERT_EQ(bay.Rescue().State(), 1);
    cGameObject& helicopter = *bay.Helicopter();
    EXPECT_TRUE(helicopter.IsVisible());
    EXPECT_EQ(Position(helicopter).x, 1200.0f);
    EXPECT_EQ(Position(helicopter).y, 384.0f);
    // The figure swaps its swimming part for the one on the rope as soon as the rescue begins,
    // before the helicopter arrives.
    EXPECT_FALSE(figure.FindChild("tourist")->IsVisible());
    EXPECT_TRUE(figure.FindChild("rescue")->IsVisible());

    bay.SetPaused(true);
    Frame(0.1f);
    EXPECT_EQ(Position(helicopter).x, 1200.0f) << "a paused level holds the flight";
    bay.SetPaused(false);

    // Money and log are emptied here so that the later checks see nothing but what this rescue
    // pays.
    record.levelMoney = 0;
    services->log.clear();
    const cVector3 focus = Position(*figure.FindByPath("tourist/focus"));
    // The frame limit ends the loop if the state never changes; the assertion after it then
    // reports the state reached.
    for (int frame = 0; frame < 100 && bay.Rescue().State() == 1; ++frame) {
        const float before = std::hypot(Position(helicopter).x - focus.x, Position(helicopter).y - focus.y);
        Frame(0.1f);
        const float after = std::hypot(Position(helicopter).x - focus.x, Position(helicopter).y - focus.y);
        // A frame of 0.1 seconds covers 40 units, and the last one covers just what is left: from
        // 25 units away the distance shrinks by 25, not 40.
        ASSERT_NEAR(before - after, std::min(before, 40.0f), 0.01f) << "400 units a second, no overshoot";
    }
    ASSERT_EQ(bay.Rescue().State(), 2);
    EXPECT_NEAR(Position(helicopter).x, focus.x, 0.001f);
    EXPECT_NEAR(Position(helicopter).y, focus.y, 0.001f);
    EXPECT_EQ(bay.IncomeDisplay()->FindByPath("income/money")->GetPropertyByName("text"), "+1500");
    EXPECT_EQ(Position(*bay.IncomeDisplay()).x, Position(helicopter).x) << "shown where the helicopter hovers";
    // The display already shows +1500 while the money is still 0, so showing the income and paying
    // it are separate steps.
    EXPECT_EQ(record.levelMoney, 0) << "paid at the pickup, not at the arrival";
    EXPECT_TRUE(figure.IsVisible());

    for (int frame = 0; frame < 20 && bay.Rescue().State() == 2; ++frame)
        Frame(0.1f);
    ASSERT_EQ(bay.Rescue().State(), 3);
    // The swimmer disappears and the money arrives with the same change of state, from 2 to 3.
    EXPECT_FALSE(figure.IsVisible());
    EXPECT_EQ(record.levelMoney, 1500);
    for (int frame = 0; frame < 20 && bay.Rescue().State() == 3; ++frame)
        Frame(0.1f);
    ASSERT_EQ(bay.Rescue().State(), 4);
    // Remembered at the start of the departure, so the check below measures the way flown in state
    // 4 alone.
    const float leftAt = Position(helicopter).x;
    for (int frame = 0; frame < 50 && bay.Rescue().State() == 4; ++frame)
        Frame(0.1f);
    EXPECT_EQ(bay.Rescue().State(), 0);
    EXPECT_FALSE(helicopter.IsVisible());
    EXPECT_LT(Position(helicopter).x, leftAt - 20.0f) << "it left to the left, past the screen's edge";
    // This counts entries of exactly this text, so a second payment of another amount would slip
    // past it; the total checked next would show that.
    EXPECT_EQ(std::count(services->log.begin(), services->log.end(), "hud.AddMoney 1500 0"), 1);
    EXPECT_EQ(record.levelMoney, 1500);
}

// Drowning ends in two steps: the tourist first counts as gone under while its figure is still
// shown, and the figure is hidden a little later.
TEST_F(LevelUpdateTest, ATouristNobodyClicksGoesUnderAndIsHidden)
{
    cLevel& bay = StartLevel();
    cGameObject& figure = Drown();
    Frame(1.1f);
    EXPECT_TRUE(bay.Rescue().GoneUnder()) << "after its struggle";
    EXPECT_TRUE(figure.IsVisible());
    // Together with the first frame this makes 1.7 seconds, enough for the sinking to finish as
    // well.
    Frame(0.6f);
    EXPECT_FALSE(figure.IsVisible()) << "after going under";
    EXPECT_EQ(bay.Rescue().State(), 0);
    EXPECT_EQ(record.levelMoney, 0);
}

// The figure is used again for the next swimmer, so whatever the last drowning left in it or in
// the rescue has to be reset, whichever way that drowning ended.
TEST_F(LevelUpdateTest, ASwimmerSurfacingAfterAnEndedDrowningStartsAfresh)
{
    const struct
    {
        const char* label;
        bool rescue;
    } cases[] = {{"gone under", false}, {"rescued", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        cLevel& bay = StartLevel();
        cGameObject& figure = Drown();
        if (c.rescue)
            Click(Position(*figure.FindByPath("tourist/click_area")));
        // Both conditions are needed: a rescued figure is hidden at the pickup while the
        // helicopter still has to leave, and for one that goes under the rescue state is 0 all
        // along.
        for (int frame = 0; frame < 200 && (figure.IsVisible() || bay.Rescue().State() != 0); ++frame)
            Frame(0.1f);
        ASSERT_FALSE(figure.IsVisible());
        ASSERT_EQ(bay.Rescue().State(), 0);

        Surface(bay);
        ASSERT_TRUE(figure.IsVisible()) << "surfaced";
        // A mark left over from the previous drowning would make the new swimmer count as sunk at
        // once.
        EXPECT_FALSE(bay.Rescue().GoneUnder());
        EXPECT_TRUE(figure.FindChild("tourist")->IsVisible());
        EXPECT_FALSE(figure.FindChild("rescue")->IsVisible());
        // One more frame gives a leftover of the old drowning the chance to hide the figure again.
        Frame(0.01f);
        EXPECT_TRUE(figure.IsVisible()) << "not hidden in the frame it appears";
        Click(Position(*figure.FindByPath("tourist/click_area")));
        EXPECT_EQ(bay.Rescue().State(), 1) << "it can be rescued";
    }
}

// Starts a new drowning in each of the four rescue states and checks that the flight under way is
// neither reset nor paid twice.
TEST_F(LevelUpdateTest, ADrowningDuringARescueLetsTheHelicopterFinishAndLeave)
{
    for (int32_t state = 1; state <= 4; ++state) {
        SCOPED_TRACE(state);
        cLevel& bay = StartLevel();
        cGameObject& figure = Drown();
        Click(Position(*figure.FindByPath("tourist/click_area")));
        // For state 1 the loop does not run, since the click has already brought the rescue there.
        for (int frame = 0; frame < 200 && bay.Rescue().State() != state; ++frame)
            Frame(0.1f);
        ASSERT_EQ(bay.Rescue().State(), state);

        // Cleared once the state is reached: in states 1 and 2 the reward is still to come and
        // shows as 1500, in states 3 and 4 it was paid before and the sum stays 0.
        record.levelMoney = 0;
        bay.DrownTourist();
        EXPECT_EQ(bay.Rescue().State(), state) << "the rescue goes on";
        if (state <= 2) {
            EXPECT_TRUE(figure.FindChild("rescue")->IsVisible()) << "the one figure of its kind stays on the rope";
        }
        // Thirty seconds of frames leave room for the whole flight, even when it starts from state
        // 1.
        for (int frame = 0; frame < 300 && bay.Rescue().State() != 0; ++frame)
            Frame(0.1f);
        EXPECT_EQ(bay.Rescue().State(), 0);
        EXPECT_FALSE(bay.Helicopter()->IsVisible()) << "it flew off instead of hanging in the sky";
        EXPECT_EQ(record.levelMoney, state <= 2 ? 1500 : 0) << "one reward for the swimmer it reached";
    }
}

// Two tourist kinds, one figure each: a swimmer of the other kind that starts drowning
// while the helicopter is on its way neither takes the rope nor the reward.
TEST_F(LevelUpdateTest, ARescueKeepsItsSwimmerAndKindWhenAnotherKindStartsDrowning)
{
    // The unlocked flag and the second tourist scene together raise the tourist level to 2, and
    // both must be in place before the level starts.
    record.unlockFlags["tour_1"] = true;
    AddScene(TouristSceneXml("tourist_1"));
    // Covers the flight to the swimmer and the hover, the two states in which the reward has not
    // been paid yet.
    for (int32_t state = 1; state <= 2; ++state) {
        SCOPED_TRACE(state);
        cLevel& bay = StartLevel();
        ASSERT_EQ(bay.TouristLevel(), 2);
        cGameObject* rescued = &Drown();
        // Has to be remembered now, because the level's drowning kind changes to the new swimmer's
        // further down.
        const int32_t rescuedKind = bay.DrowningKind();
        Click(Position(*rescued->FindByPath("tourist/click_area")));
        for (int frame = 0; frame < 200 && bay.Rescue().State() != state; ++frame)
            Frame(0.1f);
        ASSERT_EQ(bay.Rescue().State(), state);

        // The same kind's figure is on the rope: only the other kind can start drowning now.
        for (int tries = 0; tries < 50 && bay.DrowningKind() == rescuedKind; ++tries)
            bay.DrownTourist();
        // The loop may also end by running out of tries; without this stop the checks below could
        // compare the rescued figure with itself.
        ASSERT_NE(bay.DrowningKind(), rescuedKind);
        cGameObject& swimmer = *bay.TouristFigure(bay.DrowningKind());
        ASSERT_TRUE(swimmer.IsVisible());
        EXPECT_TRUE(rescued->FindChild("rescue")->IsVisible()) << "still on the rope";

        record.levelMoney = 0;
        // State 3 is the moment of the pickup, when the figure is taken and the reward paid, so
        // the loop stops there and not at the end of the flight.
        for (int frame = 0; frame < 200 && bay.Rescue().State() != 3; ++frame)
            Frame(0.1f);
        ASSERT_EQ(bay.Rescue().State(), 3);
        EXPECT_FALSE(rescued->IsVisible()) << "the helicopter took the swimmer it was sent for";
        EXPECT_TRUE(swimmer.IsVisible()) << "the new swimmer is still in the water";
        EXPECT_TRUE(swimmer.FindChild("tourist")->IsVisible());
        EXPECT_FALSE(swimmer.FindChild("rescue")->IsVisible());
        // The reward is looked up by the kind the helicopter set out for; by now the level's
        // drowning kind would give the other swimmer's.
        EXPECT_EQ(record.levelMoney, cLevelRescue::kRewards[size_t(rescuedKind)]);
        EXPECT_EQ(bay.IncomeDisplay()->FindByPath("income/money")->GetPropertyByName("text"),
                  "+" + std::to_string(cLevelRescue::kRewards[size_t(rescuedKind)]));
    }
}

// Restarts in the middle of the approach, then runs a second rescue on the same level to show that
// nothing of the first one blocks it.
TEST_F(LevelUpdateTest, ARestartDuringARescueFlightLeavesNoRescueUnderWay)
{
    cLevel& bay = StartLevel();
    cGameObject& figure = Drown();
    Click(Position(*figure.FindByPath("tourist/click_area")));
    ASSERT_EQ(bay.Rescue().State(), 1);
    Frame(0.1f);

    bay.OnRestart();
    // Frames of no length let the level go through its start without moving the clock or a flight.
    for (int frame = 0; frame < 5 && !bay.IsStarted(); ++frame)
        Frame(0.0f);
    services->Plain().SetFrozen(false);
    EXPECT_EQ(bay.Rescue().State(), 0);
    // State and visibility are reset together; a helicopter left visible in state 0 would hang
    // there with nothing to move it.
    EXPECT_FALSE(bay.Helicopter()->IsVisible());

    // The second swimmer comes through the random events, so the restarted clock has to bring up a
    // swimmer as well.
    Surface(bay);
    ASSERT_TRUE(figure.IsVisible()) << "surfaced";
    Click(Position(*figure.FindByPath("tourist/click_area")));
    ASSERT_EQ(bay.Rescue().State(), 1) << "the new swimmer can be rescued";
    EXPECT_TRUE(bay.Helicopter()->IsVisible());
    for (int frame = 0; frame < 100 && bay.Rescue().State() == 1; ++frame)
        Frame(0.1f);
    EXPECT_EQ(bay.Rescue().State(), 2);
    EXPECT_TRUE(bay.Helicopter()->IsVisible()) << "the reward shows with its helicopter";
}

// The time handed to the script is counted from its last call and may exceed a second, since calls
// fall on frame ends.
TEST_F(LevelUpdateTest, OnTimerGetsTheTimeSinceItsLastCall)
{
    cLevel& bay = StartLevel();
    // At -1 the countdown stands two seconds below its full second, so the first frame of 0.3
    // reports 2.30.
    bay.Clock().SetOnTimerCountdown(-1.0f); // as at a start
    const struct
    {
        float dt;
        // After the first call it takes four frames of 0.3 to use up the restarted second, 0.9
        // being too little, so the next call reports 1.20.
        const char* log;
    } frames[] = {{0.3f, "OnTimer 2.30;"}, {0.3f, ""}, {0.3f, ""}, {0.3f, ""}, {0.3f, "OnTimer 1.20;"}};
    for (const auto& f : frames) {
        Frame(f.dt);
        // Reading the log also empties it, so each frame is compared with its own output.
        EXPECT_EQ(Global("log"), f.log);
    }
}

TEST_F(LevelUpdateTest, TimedEventsOfOneTimeFireInOneFrameInTheirOrder)
{
    cLevel& bay = StartLevel();
    // The first frame reaches 19.95, just short of 20, and the second reaches 20.05, past two
    // events but far from the one at 30.
    bay.Clock().SetTime(19.9f);
    std::vector<std::string> notes;
    cFrameNoteEvent first(bay, notes, "first", 20.0f);
    cFrameNoteEvent second(bay, notes, "second", 20.0f);
    cFrameNoteEvent later(bay, notes, "later", 30.0f);
    // Both early events have the same time, so their place in this list settles which one fires
    // first.
    bay.PendingEvents().assign({&first, &second, &later});
    Frame(0.05f);
    EXPECT_TRUE(notes.empty());
    Frame(0.1f);
    EXPECT_EQ(notes, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(bay.PendingEvents(), std::vector<cLevelEvent*>{&later});
    // The event left over is a local of this test, so the level must not keep its pointer.
    bay.PendingEvents().clear();
}

// Sums the time its updates were given.
class cFrameTimeChild : public cGameObject
{
public:
    using cGameObject::cGameObject;
    void Update(float dt) override
    {
        // Updates that never come add nothing, so an unchanged sum shows that the child was left
        // out of the frame.
        time += dt;
        cGameObject::Update(dt);
    }
    float time = 0.0f;
};

// Earns like a working building: its income in every update it gets.
class cEarningChild : public cGameObject
{
public:
    using cGameObject::cGameObject;
    void Update(float dt) override
    {
        // The amount is added anew in each update, so the counter has to start each playing frame
        // from zero to show 40 and not a growing sum.
        ScreenServices().Hud().AddIncome(40);
        cGameObject::Update(dt);
    }
};

// The in-game options window, a document and a minigame: the screen is busy under each.
TEST_F(LevelUpdateTest, AWindowOverTheLevelStopsItsChildrenUntilItCloses)
{
    const struct
    {
        const char* window;
        std::function<void(cPlainScreenServices&, bool)> show;
    } windows[] = {
        {"options", [](cPlainScreenServices& plain, bool shown) { plain.SetOptionsVisible(shown); }},
        {"document or minigame", [](cPlainScreenServices& plain, bool shown) { plain.SetScriptWindow(shown, shown); }},
    };
    for (const auto& window : windows) {
        SCOPED_TRACE(window.window);
        cLevel& bay = StartLevel();
        auto* child = new cFrameTimeChild("child", &bay);
        new cEarningChild("earner", &bay);
        Frame(0.1f);
        // One played frame first, so there is an income for the counter to keep while the window
        // is open.
        ASSERT_EQ(services->Plain().Income(), 40);
        const float clock = bay.Clock().Time(), before = child->time;
        window.show(services->Plain(), true);
        Frame(0.5f);
        EXPECT_EQ(child->time, before) << "buildings and walkers stand still under the window";
        EXPECT_EQ(bay.Clock().Time(), clock) << "the window makes the screen busy";
        // Without updates nothing is earned, so a counter cleared in this frame would show 0.
        EXPECT_EQ(services->Plain().Income(), 40) << "the counter keeps the income earned last";

        window.show(services->Plain(), false);
        Frame(0.5f);
        // Half a second and not a whole one: the time spent under the window is not made up for
        // afterwards.
        EXPECT_FLOAT_EQ(child->time, before + 0.5f);
        EXPECT_EQ(bay.Clock().Time(), clock + 0.5f);
        // The playing frame replaces the kept 40 with a new 40; adding to it would give 80.
        EXPECT_EQ(services->Plain().Income(), 40);
    }
}

// Results shown under a script's window would take the input from it unseen: they wait
// until the window has gone, its disappearing included.
TEST_F(LevelUpdateTest, ALevelCompletedUnderAScriptsWindowShowsItsResultsOnceTheWindowHasGone)
{
    cLevel& bay = StartLevel();
    services->log.clear();
    services->Plain().SetScriptWindow(true, true);
    // Asked for once and never repeated, so the level has to remember it through the frames in
    // which the window holds it back.
    bay.RequestCompletion();
    Frame(0.1f);
    // The window is closing but still on the screen, which the second flag alone stands for.
    services->Plain().SetScriptWindow(false, true);
    Frame(0.1f);
    EXPECT_FALSE(bay.IsFinished());
    EXPECT_FALSE(Logged("flow.ShowResults ")) << "no results under the window";

    services->Plain().SetScriptWindow(false, false);
    Frame(0.1f);
    EXPECT_TRUE(bay.IsFinished());
    EXPECT_EQ(std::count(services->log.begin(), services->log.end(), "flow.ShowResults "), 1);
}

// A story dialog lets the level play on beneath it; the results waiting for it give the
// medal earned as the level was completed, not the one the time has reached by then.
TEST_F(LevelUpdateTest, ResultsWaitingUnderAStoryDialogKeepTheMedalOfTheMomentOfCompletion)
{
    cLevel& bay = StartLevel();
    // The array is in the order of the medal constants, so gold gets 120 seconds and bronze 240.
    const float times[] = {120.0f, 180.0f, 240.0f};
    for (int32_t medal = iLevelHudService::MEDAL_GOLD; medal <= iLevelHudService::MEDAL_BRONZE; ++medal)
        services->Plain().SetMedalTime(medal, times[medal - 1]);
    // Gold is still in reach by 1.5 seconds here; the eight seconds under the dialog bring the
    // time to 126.5, past the gold limit.
    record.levelTime = 118.5f;
    services->Plain().SetScriptWindow(false, true);
    bay.RequestCompletion();
    for (int frame = 0; frame < 8; ++frame)
        Frame(1.0f);
    services->Plain().SetScriptWindow(false, false);
    Frame(0.1f);
    ASSERT_TRUE(bay.IsFinished());
    EXPECT_EQ(record.completedLocations["bay"].medal, cLevelInfo::RESULT_GOLD);
    // The saved record and the medal on display are kept in different places, so both are checked.
    EXPECT_EQ(services->Plain().GetMedal(), iLevelHudService::MEDAL_GOLD) << "the results show the medal recorded";
}

TEST_F(LevelUpdateTest, ALevelCompletedBeforeItStartsShowsItsResultsOnceItHasStarted)
{
    AddScene(R"(<resource type="scene_resource" name="reef">
      <frame_test_field name="field" width="4" height="4"/></resource>)");
    for (const char* function : {"OnLoading", "Initialize"}) {
        SCOPED_TRACE(function);
        // The function is added after the shared script, so it replaces one of the same name
        // there, and completes the level while it is still being set up.
        cTestScript script("reef", std::string(kFrameLevelScript) + "function " + function + "() level_complete() end");
        services->log.clear();
        // The level is made but not started, so the request is already waiting before the first
        // frame.
        cLevel& reef = MakeLevel("reef");
        EXPECT_FALSE(reef.IsFinished());
        EXPECT_FALSE(Logged("flow.ShowResults ")) << "no results over the opening";
        for (int frame = 0; frame < 5 && !reef.IsStarted(); ++frame)
            Frame(0.0f);
        ASSERT_TRUE(reef.IsStarted());
        // The start itself does not show the results; they come with the next frame.
        Frame(0.0f);
        EXPECT_TRUE(reef.IsFinished());
        EXPECT_EQ(std::count(services->log.begin(), services->log.end(), "flow.ShowResults "), 1);
        // The level goes before its script.
        level.reset();
    }
}

// The start waits for the level's own fall animation, which must keep running while the level is
// paused, and happens a single time.
TEST_F(LevelUpdateTest, ALevelWithoutOwnedBuildingsStartsOnceItsOwnFallIsOverEvenWhilePaused)
{
    for (const bool frozen : {true, false}) {
        SCOPED_TRACE(frozen ? "frozen" : "not frozen");
        cLevel& bay = MakeLevel();
        bay.SetPaused(true);
        Frame(0.0f);
        ASSERT_TRUE(bay.Opening().IsFallEnabled()) << "the goals window closed";
        services->Plain().SetFrozen(frozen);
        bay.VisualTree().PlayAnimation("fall");
        // Throws away what the script logged during setup, so the check at the end sees the start
        // alone.
        Global("log");
        // The fall ends between 0.4 and 0.8 seconds, so the two groups of four frames lie on
        // either side of it.
        for (int frame = 0; frame < 4; ++frame)
            Frame(0.1f);
        EXPECT_FALSE(bay.IsStarted()) << "the level's own fall still plays";
        for (int frame = 0; frame < 4; ++frame)
            Frame(0.1f);
        EXPECT_TRUE(bay.IsStarted());
        EXPECT_EQ(Global("log"), "on_game_started;") << "once";
        // The pause keeps the clock from running on after the start, so the exact value shows
        // whether it was reset.
        EXPECT_EQ(bay.Clock().Time(), frozen ? 14.0f : 0.0f) << "the clock restarts unless the screen is frozen";
    }
}

// The countdown runs while the level is paused too, and when it ends a walker is made if there is
// a work cell and room under the limit.
TEST_F(LevelUpdateTest, PassersByComeEveryTwoSecondsUpToFifteenAndNeedAWorkCell)
{
    cLevel& cove = StartLevel("cove");
    cove.PassersBy().SetCountdown(0.0f);
    Frame(2.1f);
    EXPECT_EQ(cHuman::sCount, 0) << "no work cell, no passer-by";

    cLevel& bay = StartLevel();
    LayRoad(bay);
    bay.SetPaused(true);
    bay.PassersBy().SetCountdown(0.5f);
    // Leaves 0.1 seconds on the countdown; the next frame of 0.2 passes it.
    Frame(0.4f);
    EXPECT_EQ(cHuman::sCount, 0);
    Frame(0.2f);
    EXPECT_EQ(cHuman::sCount, 1) << "also while paused";
    EXPECT_NE(bay.FindChild("walker"), nullptr);
    // The countdown restarts at the full 2.0 and not at 1.9, so the overshoot is dropped.
    EXPECT_EQ(bay.PassersBy().Countdown(), 2.0f);

    // The walkers are counted across all parents, so a crowd outside the level fills the limit
    // too.
    cGameObject crowd("crowd", nullptr);
    while (cHuman::sCount < cLevelPassersBy::kMaxPassersBy)
        new cHuman("walker", &crowd);
    // Longer than the two-second countdown, so a walker is due in this frame and the limit alone
    // holds it back.
    Frame(2.1f);
    EXPECT_EQ(cHuman::sCount, cLevelPassersBy::kMaxPassersBy);
}

TEST_F(LevelUpdateTest, APasserByWalksTheRoadShowingOneFigureAtATimeAndFadesOutAfterArriving)
{
    cLevel& bay = StartLevel();
    LayRoad(bay);
    bay.PassersBy().SetCountdown(1e9f); // only the test's passers-by
    cField& field = bay.GetField();
    for (int32_t trip = 0; trip < 3; ++trip) {
        SCOPED_TRACE(trip);
        auto* human = new cHuman("walker", &bay);
        // The path is laid in the constructor, so it can be checked before the first frame.
        ASSERT_FALSE(human->Path().Points().empty());
        const cVector3 start = human->Path().Points().front().position;
        const cVector3 workCell = field.CellCenter(0, 2);
        EXPECT_EQ(start.x, workCell.x);
        EXPECT_EQ(start.y, workCell.y);
        for (const auto& point : human->Path().Points()) {
            int32_t column = -1, row = -1;
            ASSERT_TRUE(field.WorldToCell(point.position, column, row));
            EXPECT_TRUE(field.IsRoadCell(column, row)) << column << "," << row;
        }
        // The start is at the left end of the road, so the whole distance to the destination lies
        // in x.
        EXPECT_GE(human->GetDestination().x - start.x, 80.0f) << "far from the start";
        bool arrived = false;
        for (int frame = 0; frame < 2000 && cHuman::sCount > 0; ++frame) {
            Frame(0.1f);
            // The walker is destroyed within the frame that ends its fading, so its pointer must
            // not be touched after this point.
            if (cHuman::sCount == 0)
                break;
            int32_t shown = 0;
            for (const char* name : {"up", "left", "right", "down", "stand"})
                shown += human->FindByPath(std::string("parent/") + name)->IsVisible() ? 1 : 0;
            ASSERT_EQ(shown, 1);
            // Kept in a flag because the walker can no longer be asked once it is gone.
            arrived = arrived || human->IsFading();
        }
        EXPECT_TRUE(arrived);
        EXPECT_EQ(cHuman::sCount, 0) << "gone once faded out";
    }
}

// A walker with nowhere to go is still created, but hidden and without a path, and is removed in
// the next frame.
TEST_F(LevelUpdateTest, APasserByWithoutAFarCellOrAPathGoesAtOnce)
{
    cLevel& cove = StartLevel("cove");
    cove.AddWorkCell(0, 0); // no cell of a 4 x 4 field lies 10 cells away
    cove.PassersBy().SetCountdown(1e9f);
    auto* human = new cHuman("walker", &cove);
    EXPECT_TRUE(human->Path().Points().empty());
    EXPECT_FALSE(human->IsVisible());
    // The pointer to the walker is no longer valid after this frame.
    Frame(0.1f);
    EXPECT_EQ(cHuman::sCount, 0);
    EXPECT_EQ(cove.FindChild("walker"), nullptr);
}

TEST_F(LevelUpdateTest, APasserByFacesTheWayItWalks)
{
    // The vector points back along the way.
    const struct
    {
        // With y growing downwards, {0, 1, 0} points down the screen, back to where the walker
        // came from, so it faces up.
        cVector3 v;
        // For slanted ways the larger part decides: in {-0.866, -0.5, 0} that is x, and its minus
        // sign means walking right.
        int32_t direction;
    } cases[] = {
        {{0, 1, 0}, cHuman::DIRECTION_UP},         {{0, -1, 0}, cHuman::DIRECTION_DOWN},
        {{-1, 0, 0}, cHuman::DIRECTION_RIGHT},     {{1, 0, 0}, cHuman::DIRECTION_LEFT},
        {{0.5f, 0.866f, 0}, cHuman::DIRECTION_UP}, {{-0.866f, -0.5f, 0}, cHuman::DIRECTION_RIGHT},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cHuman::DirectionIndex(c.v), c.direction) << c.v.x << "," << c.v.y;
}

} // namespace
