// The HUD of the in-level screen over the screen's own small scene: the flying money
// text, the payout cycle, the bag plays, the medal line with its clocks and the worker
// counters.
#include "GameScreenFixture.h"

#include "script/ScriptInterface.h"
#include "script/ScriptServer.h"
#include "support/LogCapture.h"

#include <climits>

namespace {

class LevelHudTest : public cGameScreenFixture
{
protected:
    // Goes through the fixture's screen, so each test calls BuildShown() before using it.
    cLevelHud& Hud() { return screen->Hud(); }
};

// Fractions are cut, not rounded: 75.9 gives 75 seconds, "01:15", and 3599.9 stays at "59:59".
// Minutes never carry into hours, so 6000 seconds give "100:00".
TEST(ClockTextTest, MinutesAndSecondsInTwoDigitsHiddenFromTheHourUnlessForced)
{
    const struct
    {
        float seconds;
        const char* text;
    } cases[] = {{0.0f, "00:00"}, {75.9f, "01:15"}, {3599.0f, "59:59"}, {3599.9f, "59:59"}, {6000.0f, "100:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(ClockText(c.seconds), c.text) << c.seconds;

    cGameObject clock("clock", nullptr);
    SetClockText(&clock, 3600.0f, false);
    EXPECT_FALSE(clock.IsVisible());
    SetClockText(&clock, 3600.0f, true);
    EXPECT_TRUE(clock.IsVisible());
    EXPECT_EQ(clock.GetPropertyByName("text"), "60:00");
    // A null clock object is accepted and ignored; the test only needs this call to return.
    SetClockText(nullptr, 1.0f, true);
}

TEST_F(LevelHudTest, MoneyChangesFlyInTheirFontAndSaturateAtTheIntLimits)
{
    BuildShown();
    // A null text means that nothing flies, as for a silent change or an amount of 0. A gain uses
    // font 39 and a loss font 40. In the last two rows the sum would pass the int range by 5, so
    // it stops at the limit instead of wrapping.
    const struct
    {
        int32_t start, amount;
        bool silent;
        int32_t money;
        const char* text;
        const char* font;
    } cases[] = {
        {100, 250, false, 350, "+250", "39"},
        {100, -40, false, 60, "-40", "40"},
        {100, 5000, true, 5100, nullptr, nullptr},
        {100, 0, false, 100, nullptr, nullptr},
        {INT32_MAX - 5, 10, true, INT32_MAX, nullptr, nullptr},
        {INT32_MIN + 5, -10, true, INT32_MIN, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        // Clears the flying text of the previous case, so that each row starts from the idle
        // state.
        Hud().Reset();
        record.levelMoney = c.start;
        // Takes any request already pending, so the one checked below can only come from
        // AddMoney(). Silent and zero changes raise it too.
        Hud().TakeRefreshRequest();
        Hud().AddMoney(c.amount, c.silent);
        EXPECT_EQ(record.levelMoney, c.money);
        EXPECT_EQ(Text("money_icon/money"), std::to_string(c.money));
        EXPECT_TRUE(Hud().IsRefreshRequested());
        EXPECT_EQ(Visible("small_money"), c.text != nullptr);
        EXPECT_EQ(Hud().MoneyTextState(), c.text ? cLevelHud::MONEY_APPEARING : cLevelHud::MONEY_IDLE);
        if (c.text) {
            EXPECT_EQ(Text("small_money"), c.text);
            EXPECT_EQ(screen->FindChild("small_money")->GetPropertyByName("font_id"), c.font);
        }
    }
}

TEST_F(LevelHudTest, TheFlyingTextAppearsWorksDisappearsAndHides)
{
    BuildShown();
    cGameObject* money = screen->FindChild("small_money");
    // Each animation lasts one second. The first 0.6 second update of a step leaves it running,
    // and the second, at 1.2 seconds, passes its end and moves the text to the next state.
    GiveAnimations(money, {{"appear", 1.0f}, {"working", 1.0f}, {"disappear", 1.0f}});
    Hud().AddMoney(7, false);
    const struct
    {
        int32_t state;
        bool visible;
    } steps[] = {{cLevelHud::MONEY_APPEARING, true},
                 {cLevelHud::MONEY_WORKING, true},
                 {cLevelHud::MONEY_DISAPPEARING, true},
                 {cLevelHud::MONEY_IDLE, false}};
    // The first pass checks before any update, so AddMoney() itself must show the text and start
    // it appearing.
    for (const auto& step : steps) {
        EXPECT_EQ(Hud().MoneyTextState(), step.state);
        EXPECT_EQ(money->IsVisible(), step.visible);
        Update(0.6f);
        EXPECT_EQ(Hud().MoneyTextState(), step.state) << "each step waits for its animation";
        Update(0.6f);
    }
}

TEST_F(LevelHudTest, EachCycleEndPaysTheIncomeWithItsEffectsAndRestartsTheCycle)
{
    BuildShown();
    cGameObject* cycle = screen->FindChild("income_progress");
    // The length of this animation is the pay period. The level object has an animation of the
    // same name, but that one is only the effect played at a payout.
    GiveAnimations(cycle, {{"income", 30.0f}});
    cGameObject level("level", Root());
    GiveAnimations(&level, {{"income", 5.0f}});
    Hud().incomeTarget = &level;
    Hud().StartIncome();
    record.levelMoney = 10;

    // Set after the cycle has started: the payout uses the sum in force when the period ends.
    Hud().incomeSum = 40;
    Update(29.0f);
    EXPECT_EQ(record.levelMoney, 10);
    // Brings the total to 30.5 seconds, past the 30 second period, so 10 + 40 gives 50.
    Update(1.5f);
    EXPECT_EQ(record.levelMoney, 50);
    EXPECT_EQ(Text("small_money"), "+40");
    EXPECT_TRUE(level.VisualTree().IsAnimationPlaying("income"));
    EXPECT_TRUE(IsSoundPlaying("turn_complete"));
    EXPECT_TRUE(cycle->VisualTree().IsAnimationPlaying("income")) << "the next period runs";

    // Removes the "+40" still flying, so the visibility check below speaks for the second payout
    // alone.
    Hud().Reset();
    Hud().incomeSum = 0;
    Update(30.5f);
    EXPECT_EQ(record.levelMoney, 50);
    EXPECT_FALSE(Visible("small_money")) << "a payout of 0 flies nothing";
}

TEST_F(LevelHudTest, ACycleThatTimesNothingPaysNothingAndSaysSoOnce)
{
    cLogCapture log;
    BuildShown();
    // The cycle is given no animation here, so there is no period to wait for. A payout on each of
    // the five frames would show as 200, and a message on each as a count of 5.
    Hud().incomeSum = 40;
    for (int frame = 0; frame < 5; ++frame)
        Update(0.1f);
    EXPECT_EQ(record.levelMoney, 0);
    EXPECT_EQ(log.Count("times no period"), 1);
}

TEST_F(LevelHudTest, HousedTouristsPlayTheBagOneAfterTheOther)
{
    BuildShown();
    GiveAnimations(screen->FindByPath("back_1/bag_animated"), {{"tourist_in", 1.0f}});
    // The count rises by three at once, while the bag plays are queued and worked off by later
    // updates.
    Hud().AddHousedTourists(3);
    EXPECT_EQ(Hud().housedTourists, 3);
    int plays = 0;
    // Eight updates make 4.8 seconds, enough for three plays of one second each.
    for (int frame = 0; frame < 8; ++frame) {
        const int pending = Hud().PendingBagPlays();
        Update(0.6f);
        // Adds up each drop in the queue, so a total of 3 means that every queued play was taken.
        plays += pending - Hud().PendingBagPlays();
    }
    EXPECT_EQ(plays, 3);
    EXPECT_EQ(Text("back_0/tourist/tourist"), "3");
    EXPECT_EQ(Text("page_0/tourist_big_icon/tourist"), "3");
    // 3 - 5 would be -2; the count stops at 0 and no plays are left waiting.
    Hud().AddHousedTourists(-5);
    EXPECT_EQ(Hud().housedTourists, 0);
    EXPECT_EQ(Hud().PendingBagPlays(), 0);
}

TEST_F(LevelHudTest, TheMedalLineShowsTheReachableMedalAndItsLimit)
{
    BuildShown();
    // Limits in seconds for gold, silver and bronze, in rising order.
    Hud().medalTimes = {120.0f, 180.0f, 240.0f};
    const struct
    {
        float elapsed;
        int32_t medal;
        const char* limit;
        const char* clock;
    } cases[] = {
        {120.9f, cLevelHud::MEDAL_GOLD, "02:00", "02:00"},
        {181.0f, cLevelHud::MEDAL_BRONZE, "04:00", "03:01"},
        {241.0f, cLevelHud::MEDAL_NONE, nullptr, "04:01"},
        {3600.0f, cLevelHud::MEDAL_NONE, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elapsed);
        record.levelTime = c.elapsed;
        // A zero step refreshes the line without adding to the level time just set.
        Update(0.0f);
        EXPECT_EQ(Hud().GetMedal(), c.medal);
        EXPECT_EQ(Visible("line/gold"), c.medal == cLevelHud::MEDAL_GOLD);
        EXPECT_EQ(Visible("line/silver"), c.medal == cLevelHud::MEDAL_SILVER);
        EXPECT_EQ(Visible("line/bronze"), c.medal == cLevelHud::MEDAL_BRONZE);
        EXPECT_EQ(Visible("line/goal_time"), c.limit != nullptr);
        if (c.limit) {
            EXPECT_EQ(Text("line/goal_time"), c.limit);
        }
        EXPECT_EQ(Visible("line/cur_time"), c.clock != nullptr);
        if (c.clock) {
            EXPECT_EQ(Text("line/cur_time"), c.clock);
        }
    }
}

TEST_F(LevelHudTest, CountersFollowTheRecordAndASmallerTotalRebuildsThePool)
{
    BuildShown();
    record.levelMaterials = 0;
    Update(0.0f);
    EXPECT_TRUE(Visible("back_4/no_material"));
    EXPECT_TRUE(Visible("page_4/no_material"));
    // Materials may go below zero, unlike the housed tourists: 0 - 3 shows "-3", and adding 5 then
    // gives "2".
    Hud().AddMaterials(-3);
    EXPECT_EQ(Text("page_4/material_big_icon/material"), "-3");
    Hud().AddMaterials(5);
    EXPECT_EQ(Text("back_4/material_icon/material"), "2");
    Update(0.0f);
    EXPECT_FALSE(Visible("back_4/no_material"));

    Hud().SetWorkerTotals(5, 1);
    // A copy of the list, so its size can still be checked independently of the pool. The pointers
    // in it are not used after the rebuild below.
    const std::vector<cWorker*> first = Hud().Pool().Workers();
    ASSERT_EQ(first.size(), 5u);
    Hud().SetWorkerTotals(4, 1);
    ASSERT_EQ(Hud().Pool().Workers().size(), 4u);
    for (const cWorker* worker : Hud().Pool().Workers())
        EXPECT_FALSE(worker->IsVisible());
    // The figures are free workers over all workers: 4 with 1 busy gives "3/4".
    EXPECT_EQ(Text("back_5/worker_icon/worker"), "3/4");
    EXPECT_EQ(Text("page_5/worker_big_icon/worker"), "3/4");

    record.levelWorkers = 4;
    record.busyWorkers = 1;
    // Works from the record: 4 + 2 makes 6 workers, and with 1 busy 5 are free.
    Hud().AddWorkers(2);
    EXPECT_EQ(Text("page_5/worker_big_icon/worker"), "5/6");

    // A money change refreshes the open page and every page at the next update.
    const int requests = Page(0)->refreshRequests;
    const int refreshes = Page(3)->refreshes;
    Update(0.0f);
    EXPECT_EQ(Page(0)->refreshRequests, requests + 1);
    EXPECT_EQ(Page(3)->refreshes, refreshes + 1);
    Update(0.0f);
    EXPECT_EQ(Page(0)->refreshRequests, requests + 1) << "the request is taken once";
}

// The minus sign and the red figure warn of the income on the counter: beside a 0, or no
// figure at all (the screen frozen as the level ends, under its results), neither shows.
TEST_F(LevelHudTest, TheLostIncomeSignShowsOnlyBesideTheFigureItWarnsOf)
{
    BuildShown();
    cScriptInterface* script = cScriptServer::Instance()->NewInterface();
    const std::string colours = "setupColor('1 1 1 1', '1 1 0 0', '1 1 1 1')";
    script->RunChunk(colours.data(), colours.size());
    // Colours are kept in argument order, so index 1 is the second one passed to setupColor.
    const cColor red = screen->Colours()[1];
    cGameObject* income = screen->FindChild("income");
    // One tourist counted in a bed that no hotel has: short of guests.
    Hud().housedTourists = 1;
    Hud().people = 0;
    Hud().UpdateMinusState();
    // The warning state holds for all the cases below, so only the income and the frozen flag
    // decide what is shown. A negative income still counts as a figure, so -15 shows the sign just
    // as 40 does.
    ASSERT_TRUE(Hud().IsMinusState());
    const struct
    {
        int32_t income;
        bool frozen;
        bool shown;
    } cases[] = {{40, false, true}, {0, false, false}, {40, true, false}, {-15, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.income);
        Hud().incomeSum = c.income;
        screen->frozen = c.frozen;
        // Updates the HUD directly, so the frozen flag is tested on the HUD itself.
        Hud().Update(0.0f);
        EXPECT_EQ(Visible("line/minus"), c.shown);
        // Compared in both directions: the figure must also lose the red when the sign goes.
        EXPECT_EQ(income->Transform().GetLocalColor() == red, c.shown);
    }
    cScriptServer::DestroyInterface(script);
}

TEST_F(LevelHudTest, PeopleWithoutABedShowInTheBagAndNeverGoBelowZero)
{
    BuildShown();
    record.levelPeople = 7;
    Hud().AddHousedTourists(2);
    // Brings the record's 7 people into the HUD; less the 2 housed, 5 are left for the bag.
    Hud().SyncPeople();
    EXPECT_EQ(Text("back_1/bag_icon/bag"), "5");
    EXPECT_EQ(Text("page_1/bag_big_icon/bag"), "5");
    Hud().AddPeople(-20);
    EXPECT_EQ(Hud().people, 0);
}

} // namespace
