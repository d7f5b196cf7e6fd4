// The goals window over small scenes of its own and the current player's task records:
// slots in order of first use, the long and short forms, a task done once, completion
// with its override, the window's rewards and clocks, and its close callback.
#include "framework/WidgetFixture.h"

#include "CurrentPlayer.h"
#include "config/UserDataFolder.h"
#include "framework/ModalForm.h"
#include "screens/GoalsWindow.h"
#include "support/LogCapture.h"
#include "support/PlainScreenServices.h"
#include "support/SceneFixtures.h"

#include <memory>
#include <optional>
#include <vector>

namespace {

// Shown() lists parts in the order they stand here, so the strings the tests expect depend on this
// order. "goal_back" is a button because a test fires its "on_click" to open the window.
const char* const kGoalParts = R"(<button name="goal_back"/><object name="goal_done_back"/>
    <object name="goal_done_check"/><object name="cur"/><object name="need"/><object name="slash"/>
    <object name="long_cur"/><object name="long_need"/><object name="long_slash"/>
    <object name="star_1"/><object name="star_2"/><object name="star_3"/>
    <object name="hotel"/><object name="money"/>)";

std::string PanelXml()
{
    return std::string(R"(<resource type="scene_resource" name="goals">)") + kGoalParts + "</resource>";
}

std::string WindowXml()
{
    // Each row's "goal_icon" holds the same parts as a panel, so a count can be checked in both
    // places under the same part names.
    std::string xml = R"(<resource type="scene_resource" name="window_goals"><object name="window_goal">
        <button name="ok"/><object name="blank"/>)";
    for (int row = 1; row <= 3; ++row)
        xml += "<object name=\"task_" + std::to_string(row) + "\"><object name=\"goal_icon\">" + kGoalParts +
               "</object><object name=\"goal\"/></object>";
    for (const char* text : {"gold_time", "silver_time", "bronze_time", "gold_money", "silver_money", "bronze_money",
                             "common_money", "common_rp", "bronze_rp", "silver_rp", "gold_rp"})
        xml += "<object name=\"" + std::string(text) + "\"/>";
    return xml + "</object></resource>";
}

// Keeps the argument of each call, so a test can check both how often the window called back and
// with what.
struct cCloseLog
{
    std::vector<DelegateWord> calls;
    void OnClosed(DelegateWord argument) { calls.push_back(argument); }
};

class GoalsWindowTest : public cWidgetFixture
{
protected:
    void SetUp() override
    {
        cWidgetFixture::SetUp();
        // The macro leaves SetUp at once if the player could not be started, so the members below
        // may still be empty when TearDown runs; its resets accept that.
        ASSERT_NO_FATAL_FAILURE(StartCurrentPlayer("gw", record));
        m_services = std::make_unique<cPlainScreenServices>(*Root());
        m_installed.emplace(m_services.get());
        m_sounds = std::make_unique<cWidgetSounds>(std::vector<std::string>{"goal_complete"});
    }
    void TearDown() override
    {
        // The window goes first, while the services, the player and the object tree it was
        // attached to still exist.
        m_goals.reset();
        // This scope was given a bare pointer to m_services, so it ends before they are destroyed.
        m_installed.reset();
        m_services.reset();
        cProfileManager::Instance()->Shutdown();
        cWidgetFixture::TearDown();
        m_sounds.reset();
        for (auto& scene : m_scenes)
            scene->Unregister();
    }
    // Kept apart from SetUp so that a test can build the window with no scenes registered. Where
    // it is used it has to come before Build(), which is when missing scenes are logged.
    void AddScenes()
    {
        for (const std::string& xml : {PanelXml(), WindowXml()}) {
            m_scenes.push_back(CompileSceneXml(xml));
            m_scenes.back()->Register();
        }
    }
    // A screen with the three placeholders and the "goals" opener, the window built on it.
    cGoalsWindow& Build()
    {
        // The placeholders and the opener are in place before Attach, which is handed the finished
        // screen.
        m_screen = Add("game_panel");
        for (const char* name : {"goal_1", "goal_2", "goal_3"})
            Add(name, m_screen);
        new cGameObject("goals", m_screen);
        m_goals = std::make_unique<cGoalsWindow>();
        m_goals->Attach(*m_screen);
        return *m_goals;
    }
    cGameObject* Panel(int slot, const std::string& part) const
    {
        // This "goals" is the panel scene's object inside a placeholder, not the opener of the
        // same name directly under the screen.
        return m_screen->FindByPath("goal_" + std::to_string(slot) + "/goals/" + part);
    }
    cGameObject* Row(int slot, const std::string& part) const
    {
        // An empty part leaves a path ending in a slash, which the first test relies on to reach
        // the row itself.
        return m_goals->Form()->FindByPath("window_goal/task_" + std::to_string(slot) + "/" + part);
    }
    cGameObject* Window(const std::string& part) const { return m_goals->Form()->FindByPath("window_goal/" + part); }
    // The parts of the panel in that slot that are shown, in scene order.
    std::string Shown(int slot) const
    {
        std::string shown;
        for (cGameObject* part : m_screen->FindByPath("goal_" + std::to_string(slot) + "/goals")->GetChildren())
            if (part->IsVisible())
                shown += (shown.empty() ? "" : " ") + part->GetName();
        return shown;
    }
    // Frames of the window's own time until it is working, or hidden again.
    void Run(float dt, int frames)
    {
        // The number of frames is fixed and no state is looked at, so the caller has to ask for
        // enough of them and check the state afterwards.
        for (int frame = 0; frame < frames; ++frame)
            m_goals->Update(dt);
    }

    // Set by StartCurrentPlayer; the tests read it to see what the window stored, and clear it
    // between cases.
    cPlayerProgress* record = nullptr;
    cGameObject* m_screen = nullptr;
    std::unique_ptr<cGoalsWindow> m_goals;
    std::unique_ptr<cPlainScreenServices> m_services;
    // Optional so that it can start after the services are made in SetUp and end before them in
    // TearDown.
    std::optional<cScopedScreenServices> m_installed;
    std::unique_ptr<cWidgetSounds> m_sounds;

private:
    cUserDataFolder m_user;
    std::vector<std::unique_ptr<cSceneResource>> m_scenes;
};

TEST_F(GoalsWindowTest, SlotsFollowFirstUseAndAFourthTaskKeepsItsRecordWithoutShowing)
{
    AddScenes();
    cGoalsWindow& goals = Build();
    goals.Reset();
    EXPECT_FALSE(m_screen->FindChild("goal_1")->IsVisible());

    goals.SetTask("a", "hotel", 5, 1, "task_a");
    goals.SetTask("b", "money", 250, 2, "task_b");
    goals.SetTask("c", "hotel", 0, 3, "task_c");
    goals.SetTask("d", "money", 1, 0, "task_d");
    // The known id "b" is updated in slot 2 and takes no new slot, though "d" came in between.
    goals.SetTask("b", "hotel", 300, 2, "task_b2");

    EXPECT_EQ(Row(1, "goal")->GetPropertyByName("text_id"), "task_a");
    EXPECT_EQ(Row(2, "goal")->GetPropertyByName("text_id"), "task_b2");
    EXPECT_EQ(Row(3, "goal")->GetPropertyByName("text_id"), "task_c");
    for (int slot = 1; slot <= 3; ++slot) {
        EXPECT_TRUE(m_screen->FindChild("goal_" + std::to_string(slot))->IsVisible());
        EXPECT_TRUE(Row(slot, "")->IsVisible());
    }
    // The record keeps the arguments in its saved field order.
    const TaskRecord& b = record->tasks.at("b");
    // The field names mislead: text holds the name of the icon part, kind the number of the star,
    // and argument the text id that the row shows.
    EXPECT_EQ(b.text, "hotel");
    EXPECT_EQ(b.target, 300);
    EXPECT_EQ(b.kind, 2);
    EXPECT_EQ(b.argument, "task_b2");
    ASSERT_EQ(record->tasks.count("d"), 1u);

    // The fourth task shows nowhere, yet completion waits for it.
    for (const char* id : {"a", "b", "c"})
        goals.SetTaskProgress(id, 1000);
    // 1000 reaches the targets 5, 300 and 0, so "d" with its target of 1 is the one task still
    // open.
    EXPECT_FALSE(goals.IsComplete());
    goals.SetTaskProgress("d", 1);
    EXPECT_TRUE(goals.IsComplete());
}

TEST_F(GoalsWindowTest, ARowShowsItsIconStarsAndTheFormOfItsNumbers)
{
    struct Case
    {
        // A stars value of 2 shows "star_2" alone, not two stars, and 0 shows none.
        int32_t target, value, stars;
        const char* shown;
    };
    // The target picks the form, not the value: 7 of 250 uses the long parts although 7 has one
    // digit, while a target of 99 still uses the short ones. A value equal to the target, 5 of 5,
    // already counts as done.
    const Case cases[] = {
        {5, 2, 2, "goal_back cur need slash star_2 hotel"},
        {99, 2, 1, "goal_back cur need slash star_1 hotel"},
        {250, 7, 3, "goal_back long_cur long_need long_slash star_3 hotel"},
        // No count to show; signed, so a negative value has not reached the target of 0.
        {0, -1, 0, "goal_back hotel"},
        {5, 5, 1, "goal_done_back goal_done_check star_1 hotel"},
        {250, 300, 0, "goal_done_back goal_done_check hotel"},
    };
    AddScenes();
    cGoalsWindow& goals = Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.target) + " " + std::to_string(c.value));
        goals.Reset();
        record->ResetLevelState();
        goals.SetTask("t", "hotel", c.target, c.stars, "text");
        goals.SetTaskProgress("t", c.value);
        EXPECT_EQ(Shown(1), c.shown);
    }
    goals.Reset();
    // The last case left "t" done, and Reset alone keeps the task records. Without this line the
    // new target of 250 would inherit the done state, and 17 would never show.
    record->ResetLevelState();
    goals.SetTask("t", "money", 250, 1, "text");
    goals.SetTaskProgress("t", 17);
    EXPECT_EQ(Panel(1, "long_cur")->GetPropertyByName("text"), "17");
    EXPECT_EQ(Panel(1, "long_need")->GetPropertyByName("text"), "250");
    EXPECT_TRUE(Panel(1, "money")->IsVisible());
    EXPECT_FALSE(Panel(1, "hotel")->IsVisible());
    EXPECT_EQ(Row(1, "goal_icon/long_cur")->GetPropertyByName("text"), "17");
}

TEST_F(GoalsWindowTest, ATaskIsDoneOnceWithOneSoundAndANegativeValueReachesNothing)
{
    AddScenes();
    cGoalsWindow& goals = Build();
    goals.Reset();
    goals.SetTask("t", "hotel", 10, 1, "text");
    // Compared as unsigned, -5 would become 4294967291 and pass the target of 10.
    goals.SetTaskProgress("t", -5);
    EXPECT_FALSE(record->tasks.at("t").complete);
    EXPECT_FALSE(m_sounds->IsPlaying("goal_complete"));

    goals.SetTaskProgress("t", 12);
    EXPECT_TRUE(record->tasks.at("t").complete);
    EXPECT_TRUE(m_sounds->IsPlaying("goal_complete"));
    // Empties the player so that a sound heard below can only be a new one.
    m_sounds->Player()->ClearSounds();

    // Done stays done: a later value is not even stored, and no sound plays again.
    goals.SetTaskProgress("t", 3);
    EXPECT_EQ(record->tasks.at("t").current, 12);
    EXPECT_FALSE(m_sounds->IsPlaying("goal_complete"));
    // A new target keeps the task done.
    goals.SetTask("t", "hotel", 50, 1, "text");
    // The stored 12 is below the new target of 50, so this holds only because the done flag is
    // kept and not worked out again.
    EXPECT_TRUE(record->tasks.at("t").complete);
    EXPECT_EQ(Shown(1), "goal_done_back goal_done_check star_1 hotel");
}

TEST_F(GoalsWindowTest, CompletionFollowsTheOverrideWhileATaskIsOpenAndResetClearsIt)
{
    AddScenes();
    cGoalsWindow& goals = Build();
    goals.Reset();
    // With no tasks there is nothing to wait for, so the level counts as complete.
    EXPECT_TRUE(goals.IsComplete());
    goals.SetTask("t", "hotel", 10, 1, "text");
    EXPECT_FALSE(goals.IsComplete());
    goals.ForceComplete();
    EXPECT_TRUE(goals.IsComplete());
    goals.Reset();
    // Reset drops the override but not the record of "t", which is still open. Had the task gone
    // too, this would be true, as it was before the first SetTask.
    EXPECT_FALSE(goals.IsComplete());
}

TEST_F(GoalsWindowTest, TheWindowShowsLimitsAndRewardsAndCallsBackOnceWhenClosed)
{
    AddScenes();
    cGoalsWindow& goals = Build();
    iLevelHudService& hud = ScreenServices().Hud();
    hud.SetMedalTime(iLevelHudService::MEDAL_GOLD, 3600.0f);
    // Fractions of a second are cut off, not rounded: 75.9 gives 75 whole seconds, shown as 01:15.
    // The gold time of 3600 is hidden, while 3599 still shows as 59:59.
    hud.SetMedalTime(iLevelHudService::MEDAL_SILVER, 75.9f);
    hud.SetMedalTime(iLevelHudService::MEDAL_BRONZE, 3599.0f);
    cLevelInfo info;
    // Index 1 is the common reward and index 4 the gold one, so 10 and 40 are expected below; the
    // entry at 0 appears in none of the checked texts.
    info.incomeByMedal = {0, 10, 20, 30, 40};
    info.researchByMedal = {0, 1, 2, 3, 4};
    goals.SetLevelRecord(info);
    goals.Reset();
    EXPECT_FALSE(Window("gold_time")->IsVisible());
    EXPECT_EQ(Window("silver_time")->GetPropertyByName("text"), "01:15");
    EXPECT_EQ(Window("bronze_time")->GetPropertyByName("text"), "59:59");
    EXPECT_EQ(Window("common_money")->GetPropertyByName("text"), "10");
    EXPECT_EQ(Window("gold_money")->GetPropertyByName("text"), "40");
    // The research texts stay empty until the window is opened, unlike the money texts, which are
    // already filled.
    EXPECT_EQ(Window("gold_rp")->GetPropertyByName("text"), "");

    cCloseLog closes;
    goals.OpenWithCallback(MakeDelegate(&closes, &cCloseLog::OnClosed));
    EXPECT_EQ(Window("common_rp")->GetPropertyByName("text"), "1");
    EXPECT_EQ(Window("gold_rp")->GetPropertyByName("text"), "4");
    EXPECT_TRUE(goals.IsFormVisible());
    Run(0.1f, 3);
    EXPECT_EQ(goals.Form()->GetState(), cGameForm::STATE_WORKING);
    EXPECT_TRUE(closes.calls.empty());

    Window("ok")->FireEvent("on_click");
    Run(0.1f, 3);
    EXPECT_FALSE(goals.IsFormVisible());
    EXPECT_EQ(closes.calls, std::vector<DelegateWord>{1});
    // Further frames after hiding would reveal a callback that is repeated on each update.
    Run(0.1f, 3);
    EXPECT_EQ(closes.calls.size(), 1u);

    // Opened by the player: no callback. The awards cover follows "hide_awards".
    Panel(2, "goal_back")->FireEvent("on_click");
    EXPECT_TRUE(goals.IsFormVisible());
    goals.SetAwardsHidden(true);
    EXPECT_TRUE(Window("blank")->IsVisible());
    goals.ShowRewards();
    EXPECT_FALSE(Window("blank")->IsVisible());
    // The opener is pressed while the window is already up; one "ok" follows, and the count must
    // stay at 1 because the earlier callback was used up.
    m_screen->FindChild("goals")->FireEvent("on_click");
    Window("ok")->FireEvent("on_click");
    Run(0.1f, 3);
    EXPECT_EQ(closes.calls.size(), 1u);
}

TEST_F(GoalsWindowTest, WithoutItsScenesTheWindowIsLoggedOnceAndTheLevelIsNotKeptWaiting)
{
    // The capture has to exist before Build(), which logs the missing scenes: one line for the
    // window and one for each of the three placeholders.
    cLogCapture log;
    cGoalsWindow& goals = Build();
    EXPECT_EQ(log.Count("no scene \"window_goals\""), 1);
    EXPECT_EQ(log.Count("no scene \"goals\""), 3);
    goals.Reset();
    goals.SetTask("t", "hotel", 10, 1, "text");
    goals.SetAwardsHidden(true);
    cCloseLog closes;
    goals.OpenWithCallback(MakeDelegate(&closes, &cCloseLog::OnClosed));
    EXPECT_FALSE(goals.IsFormVisible());
    // No frame is run here: with no form to close, the callback comes within OpenWithCallback
    // itself, with the same argument 1 as a normal close.
    EXPECT_EQ(closes.calls, std::vector<DelegateWord>{1});
}

} // namespace
