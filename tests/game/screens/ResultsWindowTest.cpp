// The results window at a level's end: what it shows for each medal, the lines that come
// one after another, the click that skips them and the ok that closes it once.
#include "screens/ResultsWindow.h"
#include "screens/GameWindowService.h"

#include "framework/GameFlash.h"

#include "framework/SceneManager.h"
#include "framework/WidgetFixture.h"
#include "sim/PlayerProgress.h"
#include "support/PlainScreenServices.h"
#include "support/SceneFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace {

// The values start directly in the window, apart from their lines.
const char* const kLayoutXml = R"(<resource type="scene_resource" name="level_done">
  <object name="window_results" local="1 0 0 0 1 0 0 0 1 500 400 0">
    <object name="gold"><flash name="glint" manual="true"/></object>
    <object name="silver"><flash name="glint" manual="true"/></object>
    <object name="bronze"><flash name="glint" manual="true"/></object><object name="done"/>
    <object name="line_1" local="1 0 0 0 1 0 0 0 1 0 50 0"/><object name="line_2" local="1 0 0 0 1 0 0 0 1 0 25 0"/>
    <object name="line_3" local="1 0 0 0 1 0 0 0 1 0 0 0"/><object name="line_4" local="1 0 0 0 1 0 0 0 1 0 -25 0"/>
    <object name="line_5" local="1 0 0 0 1 0 0 0 1 0 -50 0"/>
    <button name="ok" local="1 0 0 0 1 0 0 0 1 0 -100 -1"/>
    <object name="fireworks"><object name="burst_1"/><object name="burst_2"/><object name="burst_3"/></object>
  </object>
  <object name="time" local="1 0 0 0 1 0 0 0 1 620 375 -1"/><object name="rp"/><object name="rp_sum"/>
  <object name="money"/><object name="money_sum"/><object name="bonus"/>
</resource>)";

// Clip lengths in seconds for the scripted visual. The tests step 0.01 further than a clip to be
// surely past its end.
constexpr float kAppear = 0.5f;
constexpr float kLine = 1.0f;

// Runs a real results window on the small layout above, with a scripted visual whose clips have
// known lengths. A test sets the record's level time, which decides the medal, shows the window
// and moves it on with Update.
class ResultsWindowTest : public cWidgetFixture
{
protected:
    void SetUp() override
    {
        // First, because the services and the window below are built on Root().
        cWidgetFixture::SetUp();
        m_layout = CompileSceneXml(kLayoutXml);
        m_layout->Register();
        m_record.MakeCurrent();
        m_services = std::make_unique<cPlainScreenServices>(*Root());
        m_installed.emplace(m_services.get());
        // Time limits of 100, 200 and 300 seconds for gold, silver and bronze, so 150 seconds win
        // silver and 400 win nothing.
        for (int32_t medal = 1; medal <= 3; ++medal)
            m_services->SetMedalTime(medal, 100.0f * float(medal));
        m_window = new cResultsWindow("level_complete", Root());
        // The queue attaches it at the next update.
        Update(0.0f);
        std::map<std::string, float> clips{{"appear", kAppear}, {"show_all", kLine}};
        for (int line = 1; line <= 5; ++line)
            clips["show_" + std::to_string(line)] = kLine;
        // The test owns the visual and the window gets a bare pointer to it, so the visual has to
        // stay until the window is deleted.
        m_visual = std::make_unique<cScriptedVisual>(clips);
        m_window->SetVisual(m_visual.get());
        m_window->FindByPath("window_results/ok")->Transform().CollisionShape().SetCustom(&m_okBox);
        m_window->SetEventHandler("on_close", MakeDelegate(this, &ResultsWindowTest::OnClose));

        cLevelInfo info;
        // These run the other way from the medal numbers above: index 1 is for no medal, 2 for
        // bronze, 3 for silver and 4 for gold.
        info.researchByMedal = {0, 5, 10, 20, 40};
        info.incomeByMedal = {0, 100, 150, 200, 300};
        m_window->SetLevelInfo(info);
    }
    void TearDown() override
    {
        // The window goes first, while the visual and the ok box it was given still exist. The
        // installed services are likewise taken out before the services object itself is
        // destroyed.
        delete m_window;
        m_visual.reset();
        m_installed.reset();
        m_services.reset();
        m_layout->Unregister();
        cWidgetFixture::TearDown();
    }

public:
    // Public because each TEST_F is a derived class, and C++ does not let it form
    // &ResultsWindowTest::OnClose from a protected member.
    void OnClose(cGameObject* sender)
    {
        EXPECT_EQ(sender, m_window);
        ++m_closes;
    }

protected:
    std::string Value(const char* path) { return m_window->FindByPath(std::string("window_results/") + path)->GetPropertyByName("text"); }
    bool Shown(const char* path) { return m_window->FindByPath(std::string("window_results/") + path)->IsVisible(); }
    // Shown and run until it works.
    void ShowWorking()
    {
        // The state is checked after the appear clip has run out and one more update of no length.
        // A failed ASSERT here leaves only this helper, not the test that called it.
        m_window->Show();
        Update(kAppear + 0.01f);
        Update(0.0f);
        ASSERT_EQ(m_window->GetState(), cGameForm::STATE_WORKING);
    }
    void PressOk()
    {
        // The middle of the ok button: "window_results" stands at (500, 400) and ok 100 below it.
        // The box set in SetUp reaches 20 to each side and 10 up and down.
        MouseAt(500.0f, 300.0f);
        Press();
    }
    // Kept apart from the press so that a test can look at the window between the two.
    void ReleaseOk() { Release(); }
    // The medal's glint as the player sees it: flashing, on a medal that shows.
    bool Glinting(const char* medal)
    {
        // A missing glint, or one of another type, counts as not glinting.
        const auto* glint = dynamic_cast<cGameFlash*>(m_window->FindByPath(std::string("window_results/") + medal + "/glint"));
        return glint && glint->IsShown() && glint->GetParent()->IsVisible();
    }

    cPlayerProgress m_record;
    std::unique_ptr<cSceneResource> m_layout;
    std::unique_ptr<cPlainScreenServices> m_services;
    std::optional<cScopedScreenServices> m_installed;
    std::unique_ptr<cScriptedVisual> m_visual;
    cResultsWindow* m_window = nullptr;
    cBoxShape m_okBox{{{-20, -10, -10}, {20, 10, 10}}};
    int m_closes = 0;
};

TEST_F(ResultsWindowTest, BuiltOnceTheValuesJoinTheirLinesWhereTheyStood)
{
    EXPECT_EQ(cResultsWindow::Current(), m_window);
    EXPECT_EQ(m_window->GetParent(), Root());
    EXPECT_EQ(m_window->GetSortKey(), cResultsWindow::kSortKey);
    for (const char* path : {"line_4/time", "line_3/rp", "line_5/rp_sum", "line_1/money", "line_5/money_sum", "line_2/bonus"})
        EXPECT_NE(m_window->FindByPath(std::string("window_results/") + path), nullptr) << path;
    // Brings the world matrices up to date after the move to the new parents, before one is read.
    Root()->UpdateTransforms(true, true);
    const cGameObject* time = m_window->FindByPath("window_results/line_4/time");
    const cVector3 at = time->Transform().GetWorldMatrix().GetTranslation();
    // The layout has "time" at (620, 375) in the window itself, while "line_4" stands at (500,
    // 375). Keeping the place means a new local offset of (120, 0); with the old offset kept it
    // would land at x = 1120.
    EXPECT_FLOAT_EQ(at.x, 620.0f);
    EXPECT_FLOAT_EQ(at.y, 375.0f);
    EXPECT_EQ(time->GetSortKey(), cResultsWindow::kSortKey);
}

TEST_F(ResultsWindowTest, TheMedalPicksItsPictureItsPointsAndItsIncome)
{
    const struct
    {
        // Fractions are cut, not rounded: 150.9 seconds read "02:30". 3599 seconds still show as
        // "59:59", but at 3600 the time is hidden, which the null in the last row stands for.
        float seconds;
        const char* picture;
        const char* points;
        const char* total;
        const char* bonus;
        const char* time;
    } cases[] = {
        {50.0f, "gold", "40", "300", "+200", "00:50"},
        {150.9f, "silver", "20", "200", "+100", "02:30"},
        {250.0f, "bronze", "10", "150", "+50", "04:10"},
        {400.0f, "done", "5", "100", "+0", "06:40"},
        {3599.0f, "done", "5", "100", "+0", "59:59"},
        {3600.0f, "done", "5", "100", "+0", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        m_record.levelTime = c.seconds;
        // No Update follows in this loop, so Show itself has to pick the picture and fill in the
        // values.
        m_window->Show();
        for (const char* picture : {"gold", "silver", "bronze", "done"})
            EXPECT_EQ(Shown(picture), std::string(picture) == c.picture) << picture;
        EXPECT_EQ(Value("line_3/rp"), c.points);
        EXPECT_EQ(Value("line_5/rp_sum"), c.points);
        EXPECT_EQ(Value("line_1/money"), "100");
        EXPECT_EQ(Value("line_5/money_sum"), c.total);
        // The bonus is what the medal adds to the income without one: for gold 300 - 100 = "+200",
        // without a medal "+0".
        EXPECT_EQ(Value("line_2/bonus"), c.bonus);
        EXPECT_EQ(Shown("line_4/time"), c.time != nullptr);
        if (c.time) {
            EXPECT_EQ(Value("line_4/time"), c.time);
        }
        m_window->Hide();
    }
}

TEST_F(ResultsWindowTest, TheLinesComeInTurnAndOnlyTheLastPhaseLetsOkClose)
{
    ShowWorking();
    for (int phase = 1; phase <= 6; ++phase) {
        EXPECT_EQ(m_window->Phase(), phase);
        EXPECT_EQ(m_visual->played.back(), phase < 6 ? "show_" + std::to_string(phase) : std::string("show_all"));
        // Called directly, without the mouse. Before phase 6 it must neither close nor skip: the
        // next round expects the phase just one higher.
        m_window->OnOk(nullptr);
        EXPECT_EQ(m_closes, phase == 6 ? 1 : 0);
        EXPECT_EQ(m_window->GetState(), phase == 6 ? cGameForm::STATE_DISAPPEARING : cGameForm::STATE_WORKING);
        Update(kLine + 0.01f);
    }
}

// Behind a won level's results the fireworks go up, a burst joining with each line until
// the medal's number is reached: three for gold, two for silver, one for bronze, none
// without a medal. A click that skips the lines sends up every earned burst at once.
TEST_F(ResultsWindowTest, FireworksJoinTheLinesUpToTheMedalsNumberOfBursts)
{
    const auto shownBursts = [&] {
        size_t shown = 0;
        for (const char* burst : {"fireworks/burst_1", "fireworks/burst_2", "fireworks/burst_3"})
            shown += Shown(burst) ? 1 : 0;
        return shown;
    };
    const std::pair<float, size_t> cases[] = {{50.0f, 3}, {150.0f, 2}, {250.0f, 1}, {400.0f, 0}};
    for (const auto& [seconds, earned] : cases) {
        SCOPED_TRACE(seconds);
        m_record.levelTime = seconds;
        m_window->Show();
        // From the second row on this also shows that Show puts away the bursts left by the row
        // before.
        EXPECT_EQ(shownBursts(), 0u);
        Update(kAppear + 0.01f);
        Update(0.0f);
        for (int phase = 1; phase <= cResultsWindow::kLastPhase; ++phase) {
            ASSERT_EQ(m_window->Phase(), phase);
            // With silver, 2 bursts are earned: one shows in phase 1, two from phase 2 on, and
            // still two in the last phase.
            EXPECT_EQ(shownBursts(), std::min(size_t(phase), earned)) << phase;
            Update(kLine + 0.01f);
        }

        // Shown again without a Hide in between, the window starts over from its first line.
        m_window->Show();
        Update(kAppear + 0.01f);
        Update(0.0f);
        MouseAt(0.0f, 0.0f);
        Press();
        Release();
        EXPECT_EQ(shownBursts(), earned);
    }
}

TEST_F(ResultsWindowTest, AClickSkipsToTheFullViewOnlyOnceTheWindowWorks)
{
    // While it appears a click, on ok too, changes nothing.
    m_window->Show();
    // Press and release both fall inside the appear clip, as no time passes before them; the phase
    // stays 0.
    PressOk();
    ReleaseOk();
    EXPECT_EQ(m_window->Phase(), 0);
    EXPECT_EQ(m_closes, 0);
    Update(kAppear + 0.01f);
    Update(0.0f);

    // In each phase a click elsewhere jumps to "show_all".
    for (int phase = 1; phase <= 5; ++phase) {
        SCOPED_TRACE(phase);
        m_window->Show();
        Update(kAppear + 0.01f);
        Update(0.0f);
        // One clip less than the phase number: for phase 3 two lines have to run out.
        for (int step = 1; step < phase; ++step)
            Update(kLine + 0.01f);
        ASSERT_EQ(m_window->Phase(), phase);
        // Far outside the ok box, so this is a click on nothing.
        MouseAt(0.0f, 0.0f);
        Press();
        Release();
        EXPECT_EQ(m_window->Phase(), cResultsWindow::kLastPhase);
        EXPECT_EQ(m_visual->played.back(), "show_all");
        // Once the last clip has run out the window stays as it is; it does not close by itself.
        Update(kLine + 0.01f);
        EXPECT_EQ(m_window->Phase(), cResultsWindow::kLastPhase);
        EXPECT_EQ(m_window->GetState(), cGameForm::STATE_WORKING);
    }
    EXPECT_EQ(m_closes, 0);
}

TEST_F(ResultsWindowTest, APressOnOkSkipsItsReleaseClosesAndASecondOkDoesNothing)
{
    ShowWorking();
    Update(kLine + 0.01f);
    ASSERT_EQ(m_window->Phase(), 2);
    // The press counts as a click anywhere and jumps to the last phase. By the time of the release
    // ok is allowed to close, so a single click on it both skips and closes.
    PressOk();
    EXPECT_EQ(m_window->Phase(), cResultsWindow::kLastPhase);
    EXPECT_EQ(m_closes, 0);
    ReleaseOk();
    EXPECT_EQ(m_closes, 1);
    EXPECT_EQ(m_window->GetState(), cGameForm::STATE_DISAPPEARING);

    // The window still goes: a further click on ok must not end the level again.
    m_window->OnOk(nullptr);
    PressOk();
    ReleaseOk();
    EXPECT_EQ(m_closes, 1);

    // Shown again for the next level, its ok works again, once.
    ShowWorking();
    PressOk();
    ReleaseOk();
    m_window->OnOk(nullptr);
    // One close from the first showing and one from this; the extra OnOk adds nothing.
    EXPECT_EQ(m_closes, 2);
}

TEST_F(ResultsWindowTest, TheMedalWonGlintsOnceAsEveryLineShows)
{
    const struct
    {
        float seconds;
        const char* medal;
        bool skipped;
    } cases[] = {{50.0f, "gold", false}, {150.0f, "silver", true}, {250.0f, "bronze", false}, {400.0f, nullptr, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        m_record.levelTime = c.seconds;
        ShowWorking();
        // Half a clip, so the first line is still coming.
        Update(kLine / 2.0f);
        ASSERT_EQ(m_window->Phase(), 1);
        for (const char* medal : {"gold", "silver", "bronze"})
            EXPECT_FALSE(Glinting(medal)) << medal << " while the lines come";
        if (c.skipped) {
            MouseAt(0.0f, 0.0f);
            Press();
            Release();
        } else {
            // Five clips lead from phase 1 to phase 6, the last.
            for (int line = 1; line <= 5; ++line)
                Update(kLine + 0.01f);
        }
        ASSERT_EQ(m_window->Phase(), cResultsWindow::kLastPhase);
        for (const char* medal : {"gold", "silver", "bronze"})
            EXPECT_EQ(Glinting(medal), c.medal && std::string(medal) == c.medal) << medal;
        // A glint, not a lamp: it goes out by itself and stays out.
        Update(0.6f);
        Update(kLine);
        for (const char* medal : {"gold", "silver", "bronze"})
            EXPECT_FALSE(Glinting(medal)) << medal << " afterwards";
        m_window->Hide();
        Update(kLine);
    }
}

TEST_F(ResultsWindowTest, WithoutAHandlerOkOnlyHides)
{
    // An empty delegate takes the place of the handler from SetUp.
    m_window->SetEventHandler("on_close", cDelegateRef());
    ShowWorking();
    PressOk();
    ReleaseOk();
    EXPECT_EQ(m_window->GetState(), cGameForm::STATE_DISAPPEARING);
}

TEST_F(ResultsWindowTest, TheSimulationsResultsReachTheWindowOnceTheGameWindowsAreInstalled)
{
    cLevelInfo info;
    info.name = "bay";
    info.incomeByMedal = {0, 1, 2, 3, 4};
    cGameWindowService windows;
    // Declared after the service it points to, so it is destroyed before it at the end of the
    // test.
    const cScopedGameWindows installedWindows(&windows);
    // The handler is the one SetUp has already set on the window; the count of 1 below shows that
    // it is called once, not twice.
    m_services->ShowResults(info, MakeDelegate(this, &ResultsWindowTest::OnClose));
    EXPECT_EQ(m_window->LevelInfo().name, "bay");
    EXPECT_TRUE(m_services->ResultsLine().empty());
    ShowWorking();
    PressOk();
    ReleaseOk();
    EXPECT_EQ(m_closes, 1);
    EXPECT_FALSE(m_services->CloseResults()) << "the plain results line never showed";
}

} // namespace
