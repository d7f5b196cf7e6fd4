// The global panel over a small scene of its own and the game's progress record of a
// current profile: its numbers, the income clock, the change shown while working, the
// portraits on their slots and the bubbles beside them.
#include "CurrentPlayer.h"
#include "config/UserDataFolder.h"
#include "framework/WidgetFixture.h"

#include "config/Config.h"
#include "profile/ProfileManager.h"
#include "screens/GlobalPanel.h"
#include "script/TestScript.h"
#include "sim/PlayerProgress.h"
#include "sim/ProductInfoData.h"
#include "sim/QuestManager.h"
#include "sim/ScreenServices.h"
#include "support/PlainScreenServices.h"
#include "support/SceneFixtures.h"

#include <map>

namespace {

// Runs the panel from a small scene written as text and the progress record of a current player,
// and reads back its texts, states and placed positions. Two calls move it on: Tick runs the
// income clock and writes the numbers from the record, while Update moves the scene and takes the
// form from appearing to working. A test fills the record first and then ticks. Income changes,
// bubbles and clicks also need the panel shown and updated until it works.
std::string At(float x, float y)
{
    // Nine numbers of an unturned, unscaled 3x3 part come first, then the position with z at 0.
    return "local=\"1 0 0 0 1 0 0 0 1 " + std::to_string(x) + " " + std::to_string(y) + " 0\"";
}

// Four slots along the line, each with its bubble point above it.
std::string PanelXml(int slots)
{
    std::string xml = R"(<resource type="scene_resource" name="global_panel"><object name="line">
        <object name="income"/><object name="money_icon"><object name="money"/></object>
        <object name="time"/><object name="research_points"/>
        <object name="dollar"><object name="money"/></object><button name="menu" )" +
                      At(-200, 0) + R"(/><object name="panel" )" +
                      At(0, 20) + ">";
    // Slots count from 1 and stand 100 apart. With the panel node at y = 20 and the bubble point
    // 80 above its slot, slot 2 lies at (200, 20) and its bubble point at (200, 100). The position
    // tests rely on these numbers.
    for (int slot = 1; slot <= slots; ++slot)
        xml += "<object name=\"character_" + std::to_string(slot) + "\" " + At(100.0f * float(slot), 0) +
               "><object name=\"dialog_helper\" " + At(0, 80) + "/></object>";
    return xml + "</object></object></resource>";
}

// "stranger" is left out on purpose of the tests below, which use it as an enabled character
// without a portrait.
const char* const kCharactersXml = R"(<resource type="scene_resource" name="characters">
    <object name="alice"/><object name="bob"/><object name="carl"/><object name="assistant"/></resource>)";

// Keeps a current player and the two scene resources the panel is built from for the length of one
// test.
class GlobalPanelTest : public cWidgetFixture
{
protected:
    void SetUp() override
    {
        cWidgetFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartCurrentPlayer("gp", record));
        // The portraits' scene is registered before a test builds its panel, which shows them
        // under "line/chars".
        m_characters = CompileSceneXml(kCharactersXml);
        m_characters->Register();
    }
    void TearDown() override
    {
        Profiles()->Shutdown();
        cWidgetFixture::TearDown();
        // The resources are unregistered after the fixture's teardown. The panel's scene exists
        // only if the test called Build.
        m_characters->Unregister();
        if (m_panelScene)
            m_panelScene->Unregister();
    }
    static cProfileManager* Profiles() { return cProfileManager::Instance(); }

    // The panel joined under the root with its transforms placed; not shown.
    cGlobalPanel* Build(int slots = 4)
    {
        m_panelScene = CompileSceneXml(PanelXml(slots));
        m_panelScene->Register();
        auto* panel = new cGlobalPanel("global_panel", Root());
        // An update of zero length joins the panel to its parent, as the check below confirms,
        // without letting time pass for it.
        Update(0.0f);
        EXPECT_EQ(panel->GetParent(), Root());
        Root()->UpdateTransforms(false, false);
        return panel;
    }
    static std::string Text(cGameObject* panel, const std::string& path)
    {
        // The path is taken from "line" and has to exist, as the result is used without a check.
        return panel->FindByPath("line/" + path)->GetPropertyByName("text");
    }

    // The progress of the player made in SetUp. After another profile is selected, the current
    // record has to be fetched through cPlayerProgress::Current().
    cPlayerProgress* record = nullptr;

private:
    cUserDataFolder m_user;
    std::unique_ptr<cSceneResource> m_characters;
    std::unique_ptr<cSceneResource> m_panelScene;
};

struct cIncomeCount
{
    int paid = 0;
    void OnPaid(cGameObject*) { ++paid; }
};

TEST_F(GlobalPanelTest, TheClockPaysStrictlyAfterThePeriodAndCountsDownToTheTarget)
{
    // The wealth, income and timer before one Tick of dt, and the wealth, timer and clock text
    // expected after it.
    struct Case
    {
        int32_t wealth, income;
        float timer, dt;
        int32_t paidWealth;
        float timerAfter;
        const char* clock;
    };
    // The clock texts fit (10,000,000 - wealth) / income * 30 - timer, cut to whole seconds. In
    // the first case 29.95 + 0.1 passes 30, so 50 is paid and 0.05 stays on the timer; 8,950 short
    // of nothing else, 9,998,950 / 50 * 30 gives 5,999,370 seconds, or 1666:29:30. A timer of
    // exactly 30 does not pay. In the last case the sum would overflow, so the wealth stops at
    // INT32_MAX.
    const Case cases[] = {
        // The time left is counted from the wealth after the payout.
        {1000, 50, 29.95f, 0.1f, 1050, 0.05f, "1666:29:30"},
        {1000, 50, 30.0f, 0.0f, 1000, 30.0f, "1666:29:30"},
        {9'999'000, 1000, 0.0f, 0.0f, 9'999'000, 0.0f, "0:00:30"},
        {9'999'000, 1000, 10.0f, 0.5f, 9'999'000, 10.5f, "0:00:19"},
        {0, 3000, 0.0f, 0.0f, 0, 0.0f, "27:46:40"},
        // Past the target the formula goes below 0: nothing is left to count.
        {10'000'100, 100, 0.0f, 0.0f, 10'000'100, 0.0f, "0:00:00"},
        {INT32_MAX - 10, 100, 29.0f, 2.0f, INT32_MAX, 1.0f, "0:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wealth) + " " + std::to_string(c.income) + " " + std::to_string(c.timer));
        // Each case has its own panel, so neither a text nor a timer state inside it carries over
        // from the case before.
        cGlobalPanel* panel = Build();
        cIncomeCount count;
        panel->SetEventHandler("on_increase_income", MakeDelegate(&count, &cIncomeCount::OnPaid));
        record->wealth = c.wealth;
        record->income = c.income;
        record->incomeTimer = c.timer;
        panel->Tick(c.dt);
        EXPECT_EQ(record->wealth, c.paidWealth);
        // The event comes once with a payout and not at all without one.
        EXPECT_EQ(count.paid, c.paidWealth != c.wealth ? 1 : 0);
        EXPECT_NEAR(record->incomeTimer, c.timerAfter, 1e-4);
        if (*c.clock) {
            EXPECT_EQ(Text(panel, "time"), c.clock);
        }
        delete panel;
    }
}

TEST_F(GlobalPanelTest, ClockTextGivesHoursWithoutAndMinutesAndSecondsWithALeadingZero)
{
    // Seconds are cut, not rounded: 3725.9 is 1 hour, 2 minutes and 5 seconds, and 59.99 stays at
    // 59. Hours grow past two digits without padding, and a negative time reads as zero.
    const std::map<float, std::string> cases = {
        {0.0f, "0:00:00"}, {3725.9f, "1:02:05"}, {59.99f, "0:00:59"}, {360000.0f, "100:00:00"}, {-0.5f, "0:00:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(cGlobalPanel::ClockText(seconds), text) << seconds;
}

TEST_F(GlobalPanelTest, TextsAreWrittenOnlyWhenTheirNumberChanges)
{
    cGlobalPanel* panel = Build();
    std::map<std::string, int> writes;
    // Binding the text property turns each write into a count, so a write that repeats the same
    // text would be seen too.
    for (const char* path : {"income", "money_icon/money", "time", "research_points"})
        panel->FindByPath(std::string("line/") + path)->BindProperty("text", [&writes, path](const std::string&) {
            ++writes[path];
        });
    record->wealth = 500;
    record->income = 10;
    record->researchPoints = 3;
    for (int frame = 0; frame < 3; ++frame)
        panel->Tick(0.0f);
    EXPECT_EQ(writes, (std::map<std::string, int>{
                          {"income", 1}, {"money_icon/money", 1}, {"time", 1}, {"research_points", 1}}));

    // The time left depends on the wealth, so this one change rewrites two texts, once each over
    // two ticks, and leaves the income alone.
    record->wealth = 600;
    panel->Tick(0.0f);
    panel->Tick(0.0f);
    EXPECT_EQ(writes["money_icon/money"], 2);
    EXPECT_EQ(writes["time"], 2);
    EXPECT_EQ(writes["income"], 1);

    // Without an income there is no target time, and the last one is cleared once; without
    // a profile the clock stands still.
    record->income = 0;
    panel->Tick(1.0f);
    panel->Tick(1.0f);
    EXPECT_EQ(writes["time"], 3);
    EXPECT_EQ(Text(panel, "time"), "");
    Profiles()->Shutdown();
    // Without a current profile even a long tick writes nothing: the income count stays at 2, one
    // for the 10 and one for the 0.
    panel->Tick(50.0f);
    EXPECT_EQ(writes["income"], 2);
}

TEST_F(GlobalPanelTest, TheIncomeChangeShowsOnlyWhileWorkingAndNotForAnotherPlayer)
{
    cGlobalPanel* panel = Build();
    cGameObject* change = panel->FindByPath("line/dollar/money");
    record->income = 100;
    // The first tick gives the panel an income to compare with. The rise from 100 to 150 then
    // happens while it is hidden.
    panel->Tick(0.0f);
    Update(0.1f);
    record->income = 150;
    panel->Tick(0.0f);
    Update(0.1f);
    EXPECT_EQ(change->GetPropertyByName("text"), "");

    panel->Show();
    EXPECT_EQ(panel->GetState(), cGameForm::STATE_APPEARING);
    Update(0.1f);
    ASSERT_EQ(panel->GetState(), cGameForm::STATE_WORKING);
    Update(0.1f);
    // The rise of 50 from before is not made up for once the panel works. Only the next one, from
    // 150 to 175, shows as 25.
    EXPECT_EQ(change->GetPropertyByName("text"), "");
    record->income = 175;
    panel->Tick(0.0f);
    Update(0.1f);
    EXPECT_EQ(change->GetPropertyByName("text"), "25");
    EXPECT_EQ(Text(panel, "income"), "175");

    // Another player's record: its income is taken as it is.
    change->SetPropertyByName("text", "");
    ASSERT_TRUE(Profiles()->CreateProfile(u"Bea"));
    ASSERT_TRUE(Profiles()->SelectProfile(u"Bea"));
    // The jump from 175 to 900 comes from changing players, not from a rise, so no difference may
    // appear although the panel is still working.
    cPlayerProgress::Current()->income = 900;
    panel->Tick(0.0f);
    Update(0.1f);
    Update(0.1f);
    EXPECT_EQ(change->GetPropertyByName("text"), "");
    EXPECT_EQ(panel->GetState(), cGameForm::STATE_WORKING);
}

TEST_F(GlobalPanelTest, PortraitsTakeTheSlotsOfTheEnabledOrderAndGiveTheirSide)
{
    struct Case
    {
        int slots;
        std::vector<std::string> enabled;
        std::map<std::string, std::string> sides; // "" for a hidden portrait
    };
    // An enabled name without a portrait still uses up its slot: "stranger" is second, so "alice"
    // stands in slot 3 at x = 300. With two slots the second still gives "_r", so the side does
    // not come from being the last slot.
    const Case cases[] = {
        {4, {"carl", "stranger", "alice", "assistant"}, {{"carl", "_r"}, {"alice", "_r"}, {"assistant", "_l"}, {"bob", ""}}},
        {4, {"bob", "alice", "carl", "assistant"}, {{"bob", "_r"}, {"alice", "_r"}, {"carl", "_r"}, {"assistant", "_l"}}},
        // A character beyond the last slot stays hidden and has no side.
        {2, {"alice", "bob", "carl"}, {{"alice", "_r"}, {"bob", "_r"}, {"carl", ""}, {"assistant", ""}}},
        {4, {}, {{"alice", ""}, {"bob", ""}, {"carl", ""}, {"assistant", ""}}},
    };
    for (const Case& c : cases) {
        cGlobalPanel* panel = Build(c.slots);
        record->enabledCharacters = c.enabled;
        panel->ArrangeCharacters();
        for (const auto& [name, side] : c.sides) {
            SCOPED_TRACE(name);
            EXPECT_EQ(panel->CharacterSide(name), side);
            cGameObject* portrait = panel->FindByPath("line/chars/" + name);
            EXPECT_EQ(portrait->IsVisible(), !side.empty());
            if (side.empty())
                continue;
            // The expected slot is the place in the enabled list plus one, with names that have no
            // portrait counted as well.
            const auto slot = std::find(c.enabled.begin(), c.enabled.end(), name) - c.enabled.begin() + 1;
            // Arranging moves the portraits, and their world positions are read after the
            // transforms have been brought up to date.
            Root()->UpdateTransforms(false, false);
            const cVector3 placed = portrait->Transform().GetWorldMatrix().GetTranslation();
            EXPECT_FLOAT_EQ(placed.x, 100.0f * float(slot));
            EXPECT_FLOAT_EQ(placed.y, 20.0f);
            EXPECT_FLOAT_EQ(placed.z, -500.0f);
        }
        EXPECT_EQ(panel->CharacterSide("stranger"), "");
        delete panel;
    }
}

TEST_F(GlobalPanelTest, ABubbleAskedWhileThePanelAppearsShowsAtItsCharacterOnceWorking)
{
    cGlobalPanel* panel = Build();
    record->enabledCharacters = {"alice", "bob"};
    // One bubble for each outcome: "bob" is enabled, the one for "alice" is deleted while it
    // waits, and "carl" is not enabled at all.
    auto* bubble = new cGameForm("common_r", Root());
    auto* gone = new cGameForm("common_l", Root());
    auto* stranger = new cGameForm("common", Root());

    panel->Show();
    ASSERT_EQ(panel->GetState(), cGameForm::STATE_APPEARING);
    panel->ShowHelperBubble(*bubble, "bob");
    panel->ShowHelperBubble(*gone, "alice");
    panel->ShowHelperBubble(*stranger, "carl");
    EXPECT_EQ(bubble->GetState(), cGameForm::STATE_HIDDEN);
    // A bubble may go away between the request and the moment the panel works, and the others that
    // wait must still be handled.
    delete gone;

    Update(0.1f);
    ASSERT_EQ(panel->GetState(), cGameForm::STATE_WORKING);
    EXPECT_NE(bubble->GetState(), cGameForm::STATE_HIDDEN);
    EXPECT_EQ(stranger->GetState(), cGameForm::STATE_HIDDEN);
    Root()->UpdateTransforms(false, false);
    const cVector3 at = bubble->Transform().GetWorldMatrix().GetTranslation();
    // "bob" is second, so the bubble stands at the bubble point of slot 2: x = 200, y = 20 + 80.
    // Its depth of -550 puts it 50 in front of the portraits at -500.
    EXPECT_FLOAT_EQ(at.x, 200.0f);
    EXPECT_FLOAT_EQ(at.y, 100.0f);
    EXPECT_FLOAT_EQ(at.z, -550.0f);

    // Asked again while it shows: it goes back to working where it is.
    Update(0.1f);
    bubble->SelectState(cGameForm::STATE_DISAPPEARING);
    panel->ShowHelperBubble(*bubble, "bob");
    EXPECT_EQ(bubble->GetState(), cGameForm::STATE_WORKING);
}

TEST_F(GlobalPanelTest, ThePanelsButtonsTakeNoInputWhileAStoryDialogShows)
{
    cGlobalPanel* panel = Build();
    cBoxShape box({{-10, -10, -10}, {10, 10, 10}});
    cGameObject* menu = panel->FindByPath("line/menu");
    menu->Transform().CollisionShape().SetCustom(&box);
    cEventLog log;
    log.Listen(menu, {"on_click"});
    cPlainScreenServices services(*Root());
    const cScopedScreenServices installed(&services);
    panel->Show();
    Update(0.1f);
    Root()->UpdateTransforms(false, false);

    // The log is not cleared between the rounds, so the blocked round has to come first: it leaves
    // 0 lines and the open one brings the count to 1.
    for (bool dialog : {true, false}) {
        services.SetStoryDialogOpen(dialog);
        MouseAt(-200.0f, 0.0f);
        Press();
        Release();
        EXPECT_EQ(log.lines.size(), dialog ? 0u : 1u) << dialog;
    }
}

TEST_F(GlobalPanelTest, APortraitClickReachesTheQuestsEvenWhileTheirInputIsBlocked)
{
    cGlobalPanel* panel = Build();
    cQuestManager* quests = cQuestManager::Instance();
    // The script appends each name it is given, so the text at the end shows both who was clicked
    // and how often.
    cTestScript quest("q_chat", "function on_character_click(who) clicked = (clicked or '') .. who .. ';' end");
    // The quest has to be active and listed for "bob" before ReloadQuests, which the assertion on
    // its script below depends on.
    record->activeQuests = {"q_chat"};
    record->characterQuests["bob"] = {"q_chat"};
    quests->ReloadQuests();
    quests->Update(0.0f);
    ASSERT_NE(quests->QuestScript("q_chat"), nullptr);
    cPlainScreenServices services(*Root());
    // An open story dialog stops the panel's buttons, and the portrait has to answer all the same.
    services.SetStoryDialogOpen(true);
    const cScopedScreenServices installed(&services);

    record->enabledCharacters = {"alice", "bob"};
    panel->Show();
    Update(0.1f);
    Root()->UpdateTransforms(false, false);
    cBoxShape box({{-10, -10, -10}, {10, 10, 10}});
    // "bob" stands at x = 200 and "alice" at 100. Their boxes reach 10 to each side, so the ray at
    // 200 meets just one of them.
    panel->FindByPath("line/chars/bob")->Transform().CollisionShape().SetCustom(&box);
    panel->FindByPath("line/chars/alice")->Transform().CollisionShape().SetCustom(&box);
    // Portraits stand 500 in front: the ray comes from further still.
    Manager()->SetMouseRay({200.0f, 20.0f, -1000.0f}, {0.0f, 0.0f, 2000.0f});
    Press();
    Release();
    EXPECT_EQ(ScriptGlobalText(quest, "clicked"), "bob;");

    // Destroyed here so that the loaded quest does not reach the next test, and before TearDown
    // shuts the profiles down.
    DestroySingleton(quests);
}

} // namespace
