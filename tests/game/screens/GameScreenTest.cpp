// The in-level screen over a scene of its own: tabs pressed and released, the right
// button with and without a tool, who gets time while the screen is busy, the pages'
// availability, the script commands and the build-button states.
#include "GameScreenFixture.h"

#include "framework/CustomShape.h"
#include "resource/XmlResource.h"
#include "screens/BuildingShop.h"
#include "screens/GameScreenServices.h"
#include "script/ScriptInterface.h"
#include "script/ScriptServer.h"
#include "sim/BuildingCatalogue.h"
#include "sim/LevelInfo.h"
#include "sim/QuestManager.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <functional>

namespace {

// Drives a screen from the fixture with mouse frames, script chunks and service calls, then reads
// the outcome from the pages, the fake goals and cursor, the log and the level record. A test
// calls Build or BuildShown before it touches the screen or its parts. Script chunks share one
// state per test, made on the first chunk, so globals and commands carry over from one chunk to
// the next. CanBuildTest adds a building catalogue to the same setup, and the last tests reach the
// screen through the services the level uses.
class GameScreenTest : public cGameScreenFixture
{
protected:
    void TearDown() override
    {
        // Tests that run no chunk have no state to destroy. The state goes before the fixture's
        // own teardown, the reverse of the order in which the two were made.
        if (m_script)
            cScriptServer::DestroyInterface(m_script);
        cGameScreenFixture::TearDown();
    }
    // A chunk run in a state made after the screen registered its commands.
    void Run(const std::string& chunk)
    {
        // The first call fixes the moment the state is made, so a test builds its screen before
        // its first Run.
        if (!m_script)
            m_script = cScriptServer::Instance()->NewInterface();
        m_script->RunChunk(chunk.data(), chunk.size());
    }
    void RightPress()
    {
        // Down and up go out in separate frames from one event object, so button and inside stay
        // the same for both. A frame without input follows, and a caller's checks therefore come
        // after three frames.
        sInputEvent event;
        event.type = eInputEventType::MouseButtonDown;
        event.button = 1;
        event.inside = true;
        Frame({event});
        event.type = eInputEventType::MouseButtonUp;
        Frame({event});
        Frame();
    }

private:
    cScriptInterface* m_script = nullptr;
};

TEST_F(GameScreenTest, ATabSelectsItsPageOnThePressWithItsSoundAndAgainOnTheRelease)
{
    BuildShown();
    // The box spans 20 units around the tab's origin, which puts the mouse at (0, 0) on it. The
    // tab is given the address of a local, so the shape is taken off again before the test ends.
    cBoxShape box({{-10, -10, -10}, {10, 10, 10}});
    screen->FindChild("button_2")->Transform().CollisionShape().SetCustom(&box);
    MouseAt(0.0f, 0.0f);
    // Showing the screen may already have asked for refreshes, so the count is compared with this
    // start value: one more after the press, two more after the release.
    const int before = Page(2)->refreshRequests;

    Press();
    EXPECT_EQ(screen->currentPage, 2);
    EXPECT_TRUE(IsSoundPlaying("tab_2"));
    EXPECT_FALSE(IsSoundPlaying("tab_1"));
    // The shop page is the last index and is included: a tab press leaves its own page as the
    // single visible one.
    for (int page = 0; page <= cGameScreen::kShopPage; ++page)
        EXPECT_EQ(Page(page)->IsVisible(), page == 2) << page;
    EXPECT_EQ(Page(2)->refreshRequests, before + 1);

    Release();
    EXPECT_EQ(screen->currentPage, 2);
    EXPECT_EQ(Page(2)->refreshRequests, before + 2) << "the click selects the page again";
    screen->FindChild("button_2")->Transform().CollisionShape().SetCustom(nullptr);
}

// A quest waiting for a click holds the screen's input but for the menu, so that the player
// is never shut in; with control taken away the menu stays shut too.
TEST_F(GameScreenTest, WhileAQuestWaitsForAClickOnlyTheMenuAnswers)
{
    BuildShown();
    cQuestManager* quests = cQuestManager::Instance();
    auto* options = new cGameForm("in_game_options", screen);
    screen->SetOptionsWindow(options);
    cBoxShape box({{-10, -10, -10}, {10, 10, 10}});
    cGameObject* menu = screen->FindChild("menu");
    cGameObject* tab = screen->FindChild("button_2");
    menu->Transform().CollisionShape().SetCustom(&box);
    tab->Transform().CollisionShape().SetCustom(&box);
    // Both buttons use the same box around their own origin. Moving the menu to x = 100 separates
    // them: the tab answers from -10 to 10, the menu from 90 to 110, and the mouse position alone
    // decides which is pressed.
    cMatrix4 right = cMatrix4::Identity;
    right.SetTranslation({100.0f, 0.0f, 0.0f});
    menu->Transform().SetLocalMatrix(right);
    Root()->UpdateTransforms(false, false);
    // The script command names this object by "flag", which is set both as its name and as its
    // marker. From that call on the quests block the input, and the assertion below makes sure of
    // it before anything is clicked.
    auto* flag = new cGameObject("flag", Root());
    flag->SetPropertyByName("marker", "flag");
    Run("check_click('flag', 'OnFlag')");
    ASSERT_TRUE(quests->IsInputBlocked());

    const int32_t page = screen->currentPage;
    // If page 2 were already open, an ignored click on its tab would look the same as one that
    // worked.
    ASSERT_NE(page, 2);
    MouseAt(0.0f, 0.0f);
    Press();
    Release();
    EXPECT_EQ(screen->currentPage, page) << "the tabs wait for the flag";
    MouseAt(100.0f, 0.0f);
    // The quest is still waiting here, so the menu now faces both conditions at once. Giving
    // control back while the flag still waits shows that it was the control, not the quest, that
    // kept the menu shut.
    Run("allow_control(false)");
    Press();
    Release();
    EXPECT_FALSE(options->IsVisible());
    Run("allow_control(true)");
    Press();
    EXPECT_TRUE(options->IsVisible()) << "the menu opens on its press";
    Release();

    menu->Transform().CollisionShape().SetCustom(nullptr);
    tab->Transform().CollisionShape().SetCustom(nullptr);
    // The quest manager outlives the test body unless it is destroyed here, and its waiting click
    // would block the input of the next test.
    DestroySingleton(quests);
}

TEST_F(GameScreenTest, ARightPressCancelsOnlyATakenUpTool)
{
    BuildShown();
    RightPress();
    EXPECT_EQ(cursor->cancels, 0);

    // Firing the event on the button itself needs neither a collision shape nor a mouse position.
    // It puts the cursor into demolish mode, which gives the next right press something to cancel.
    screen->FindChild("remove")->FireEvent("on_click");
    EXPECT_EQ(cursor->mode, iToolCursorService::MODE_DEMOLISH);
    RightPress();
    EXPECT_EQ(cursor->cancels, 1);
    EXPECT_EQ(cursor->mode, iToolCursorService::MODE_NONE);
}

TEST_F(GameScreenTest, WhileBusyOnlyTheWindowsOverTheGameMoveOnAndHiddenDeliveryPagesKeepTheirTime)
{
    // Each case sets a single reason for being busy, so a reason the screen forgets fails under
    // its own name.
    struct Case
    {
        const char* name;
        std::function<void(cGameScreen&, cFakeGoals&)> set;
        bool busy;
    };
    const Case cases[] = {
        {"nothing", [](cGameScreen&, cFakeGoals&) {}, false},
        {"frozen", [](cGameScreen& s, cFakeGoals&) { s.frozen = true; }, true},
        {"paused", [](cGameScreen& s, cFakeGoals&) { s.SetPaused(true); }, true},
        {"options", [](cGameScreen& s, cFakeGoals&) { s.OptionsWindow()->SetVisible(true); }, true},
        {"goals", [](cGameScreen&, cFakeGoals& g) { g.visible = true; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new screen and new fakes for each case let the times start at 0, so the values below
        // are those of one Update alone.
        BuildShown();
        auto* options = new cGameForm("in_game_options", screen);
        options->SetVisible(false);
        screen->SetOptionsWindow(options);
        c.set(*screen, *goals);
        EXPECT_EQ(screen->IsBusy(), c.busy);

        Update(0.5f);
        // The half second goes to one side or the other. When the screen is busy the goals get 0.5
        // and the pages 0; otherwise pages 0, 4 and 5 get 0.5 and the goals 0. Page 2 gets nothing
        // either way because it is hidden and is no delivery page.
        const float expected = c.busy ? 0.0f : 0.5f;
        EXPECT_EQ(Page(0)->time, expected) << "the open page";
        EXPECT_EQ(Page(4)->time, expected) << "a hidden delivery page";
        EXPECT_EQ(Page(5)->time, expected);
        EXPECT_EQ(Page(2)->time, 0.0f) << "a hidden build page";
        EXPECT_EQ(goals->time, c.busy ? 0.5f : 0.0f);
        EXPECT_EQ(goals->panelTime, c.busy ? 0.5f : 0.0f);
        delete screen;
    }
}

TEST_F(GameScreenTest, ShowStartsTheLevelAfreshAndTabsFollowTheirPagesAvailability)
{
    BuildShown();
    // Showing opens page 0 and resets every page exactly once, the hidden ones included.
    for (int page = 0; page <= cGameScreen::kShopPage; ++page) {
        EXPECT_EQ(Page(page)->IsVisible(), page == 0) << page;
        EXPECT_EQ(Page(page)->resets, 1) << page;
    }
    EXPECT_EQ(goals->resets, 1);
    EXPECT_FALSE(goals->awardsHidden);

    // The availability changes after the screen is shown, and selecting another page is what
    // brings the tabs in line: button_3 and back_3 disappear together while the other five pairs
    // stay.
    Page(3)->available = false;
    screen->SelectPage(1, false);
    EXPECT_EQ(screen->currentPage, 1);
    EXPECT_TRUE(Page(0)->IsVisible()) << "not exclusive: the open page stays";
    for (int tab = 0; tab < 6; ++tab) {
        EXPECT_EQ(Visible("button_" + std::to_string(tab)), tab != 3) << tab;
        EXPECT_EQ(Visible("back_" + std::to_string(tab)), tab != 3) << tab;
    }
}

TEST_F(GameScreenTest, ScriptCommandsHideUntilTheScreenHidesTintFreezeAndCoverTheAwards)
{
    BuildShown();
    // The unknown path in the middle must not stop the names after it, and the name given twice
    // must still come back with a single Hide at the end.
    Run("panel_hide('line/gold', 'nothing/here', 'menu', 'line/gold')");
    EXPECT_FALSE(Visible("line/gold"));
    EXPECT_FALSE(Visible("menu"));
    // A level time of 10 lies below all three medal times, so the medal line has no reason of its
    // own to hide gold. It must still not bring back what the script hid.
    record.levelTime = 10.0f;
    screen->Hud().medalTimes = {100.0f, 200.0f, 300.0f};
    Update(0.1f);
    EXPECT_FALSE(Visible("line/gold")) << "the medal line keeps a hidden medal hidden";

    // The first number of a string goes to the last component of the colour: "0.5 0.1 0.2 0.3"
    // becomes (0.1, 0.2, 0.3, 0.5). "1 0.9" sets the last and the first component and leaves the
    // middle two at 1, and "x" sets none.
    Run("setupColor('0.5 0.1 0.2 0.3', '1 0.9', 'x')");
    EXPECT_EQ(screen->Colours()[0], cColor(0.1f, 0.2f, 0.3f, 0.5f));
    EXPECT_EQ(screen->Colours()[1], cColor(0.9f, 1.0f, 1.0f, 1.0f)) << "unparsed components keep their values";
    EXPECT_EQ(screen->Colours()[2], cColor(1.0f, 1.0f, 1.0f, 1.0f));

    Run("setFreeze(true)");
    EXPECT_TRUE(screen->IsBusy());
    Update(0.1f);
    EXPECT_FALSE(Visible("income"));
    // Called without an argument the command lifts the freeze. The income text follows on the next
    // Update, not in the call itself.
    Run("setFreeze()");
    EXPECT_FALSE(screen->frozen);
    Update(0.1f);
    EXPECT_TRUE(Visible("income"));

    Run("hide_awards()");
    EXPECT_TRUE(goals->awardsHidden);

    screen->Hide();
    EXPECT_TRUE(Visible("line/gold"));
    EXPECT_TRUE(Visible("menu"));
}

TEST_F(GameScreenTest, TheCommandsGoWithTheScreen)
{
    Build();
    delete screen;
    // With the command gone its name is nil in this state, and pcall turns calling it into a false
    // result instead of a script error.
    Run("ok = pcall(setFreeze, true)");
    EXPECT_EQ(cGameScreen::Current(), nullptr);
}

TEST_F(GameScreenTest, AScreenWithoutItsPartsNamesEachOnceAndRunsInert)
{
    // The capture starts before the build because the missing parts are reported while the screen
    // is being made.
    cLogCapture log;
    Build(R"(<resource type="scene_resource" name="interface"><button name="button_0"/>
        <object name="page_0"/></resource>)");
    EXPECT_EQ(log.Count("\"money_icon/money\""), 1);
    EXPECT_EQ(log.Count("\"page_0\" is not a page type"), 1);
    EXPECT_EQ(log.Count("page_3/help_button_2"), 1);
    screen->Show();
    // Repeated updates and HUD calls go through the missing parts again; the last check finds the
    // money message still logged once.
    for (int i = 0; i < 3; ++i)
        Update(0.5f);
    screen->Hud().AddMoney(10, false);
    screen->Hud().AddHousedTourists(2);
    screen->SelectPage(5, true);
    Update(0.5f);
    cBoundingBox box;
    EXPECT_FALSE(screen->GetLineBounds(box));
    EXPECT_FALSE(Visible("button_0")) << "a tab without its page stays hidden";
    // The amount reaches the level record even though there is no text to write it to.
    EXPECT_EQ(record.levelMoney, 10);
    EXPECT_EQ(log.Count("\"money_icon/money\""), 1);
}

// Adds a catalogue of two buildings to the screen: one that needs 20 materials and 2 workers, and
// one that needs neither.
class CanBuildTest : public GameScreenTest
{
protected:
    void SetUp() override
    {
        GameScreenTest::SetUp();
        m_folder.WriteFile("building_config.xml", R"(<catalogue><building_config>
            <building name="hotel_button_0" size="1, 1" income="1" materials="20" worker="2" periodicity_buy_time="1"/>
            <building name="help_button_0" size="1, 1" income="1" materials="0" worker="0" periodicity_buy_time="1"/>
            </building_config></catalogue>)");
        // The resource is registered before the catalogue is made, and TearDown undoes the two in
        // reverse order.
        m_resource = std::make_unique<cXmlResource>(
            "building_config", cResourceSource(cCountedRef<cStream>(), m_folder / "building_config.xml", "", false));
        m_resource->Register();
        m_catalogue = new cBuildingCatalogue();
    }
    void TearDown() override
    {
        DestroySingleton(m_catalogue);
        m_resource->Unregister();
        GameScreenTest::TearDown();
    }

    cBuildingCatalogue* m_catalogue = nullptr;

private:
    cTempFolder m_folder;
    std::unique_ptr<cXmlResource> m_resource;
};

TEST_F(CanBuildTest, MaterialsAndWorkersDecideMoneyDoesNotAndANegativeStockBlocks)
{
    Build();
    m_catalogue->MarkAvailable("hotel_button_0");
    m_catalogue->MarkAvailable("help_button_0");
    // State 0 means it can be built, 1 that materials or workers fall short, 2 that the building
    // is not available. With 20 needed, 19 gives 1 despite a million in money, while exactly 20
    // and 2 give 0 with no money. A need of 0 is not met by a stock of -1. An unavailable building
    // gives 2 however large the stock.
    struct Case
    {
        const char* button;
        int32_t money, materials, workers;
        int32_t state;
    } const cases[] = {
        {"page_0/hotel_button_0", 0, 20, 2, 0},
        {"page_0/hotel_button_0", 1'000'000, 19, 2, 1},
        {"page_0/hotel_button_0", 1'000'000, 20, 1, 1},
        {"page_3/help_button_0", 0, 0, 0, 0},
        {"page_3/help_button_0", 0, -1, 0, 1},
        {"page_3/help_button_0", 0, 0, -3, 1},
        {"page_0/hotel_button_1", 1'000'000, 100, 100, 2},
        {"page_1/raiting_button_0", 0, 0, 0, 2},
    };
    for (const auto& c : cases) {
        record.levelMoney = c.money;
        record.levelMaterials = c.materials;
        record.levelWorkers = c.workers;
        EXPECT_EQ(screen->CanBuild(*screen->FindByPath(c.button)), c.state)
            << c.button << " " << c.materials << " " << c.workers;
    }
}

} // namespace

namespace {

// Counts how often a delegate is called and ignores the object passed. The delegate is bound to
// its address, so it has to outlive the calls.
struct cHandlerCount
{
    int calls = 0;
    void On(cGameObject*) { ++calls; }
};

TEST_F(GameScreenTest, TheServicesReachTheScreenAndItsHudAndLeaveUnattachedPartsInert)
{
    BuildShown();
    cGameScreenServices services(*screen, nullptr);
    // Declared after the services, so it is destroyed first and they are uninstalled while they
    // still exist.
    const cScopedScreenServices installed(&services);
    iLevelHudService& hud = ScreenServices().Hud();

    hud.SetWorkerTotals(3, 5);
    EXPECT_EQ(Text("back_5/worker_icon/worker"), "3/5");
    EXPECT_EQ(screen->Hud().Pool().Workers().size(), 5u);
    hud.SetMedalTime(iLevelHudService::MEDAL_SILVER, 90.0f);
    EXPECT_EQ(screen->Hud().medalTimes[1], 90.0f);
    EXPECT_EQ(hud.MedalTime(iLevelHudService::MEDAL_SILVER), 90.0f);
    // An index that is no medal answers 0 instead of reading past the three times.
    EXPECT_EQ(hud.MedalTime(7), 0.0f);
    hud.AddHousedTourists(4);
    EXPECT_EQ(hud.HousedTourists(), 4);

    iGameScreenService& gameScreen = ScreenServices().Screen();
    gameScreen.SetFrozen(true);
    EXPECT_TRUE(screen->frozen);
    EXPECT_TRUE(gameScreen.IsBusy());
    gameScreen.SetFrozen(false);
    cHandlerCount built;
    gameScreen.SetLevelHandler("on_build", MakeDelegate(&built, &cHandlerCount::On));
    screen->FireEvent("on_build");
    EXPECT_EQ(built.calls, 1);

    // Addresses are compared to show that the services hand out the screen's own parts, and the
    // shared inert one where nothing is attached.
    EXPECT_EQ(&ScreenServices().ToolCursor(), static_cast<iToolCursorService*>(cursor));
    EXPECT_EQ(&ScreenServices().Goals(), static_cast<iGoalsService*>(goals));
    EXPECT_EQ(&ScreenServices().Shop(), &InertScreenServices().Shop()) << "no shop attached";

    gameScreen.ShowInfoPage("income");
    EXPECT_TRUE(Visible("page_6/hotel_info")) << "without a shop the panels stay as they are";
    screen->AttachShop(std::make_unique<cBuildingShop>());
    gameScreen.ShowInfoPage("income");
    // A child that does not exist must leave the panels as the call before set them.
    gameScreen.ShowInfoPageChild("income", "nothing", true);
    EXPECT_TRUE(Visible("page_6/income_info"));
    EXPECT_FALSE(Visible("page_6/hotel_info"));
    gameScreen.HideScreen();
    EXPECT_EQ(screen->GetState(), cGameForm::STATE_DISAPPEARING) << "no level of these services runs";
}

TEST_F(GameScreenTest, TheLevelsShadeIsTheApplicationsTransitionFormBothWays)
{
    BuildShown();
    // Both fades last 0.3 seconds, so one Update of 0.5 carries the form past the end of either.
    // The form is deleted further down while this visual, whose address its child holds, is still
    // alive.
    cTimedVisual fading({{"appear", 0.3f}, {"disappear", 0.3f}});
    auto* shade = new cGameForm("effect", Root());
    (new cGameObject("shadow", shade))->SetVisual(&fading);
    cGameScreenServices services(*screen, shade);
    iGameFlowService& flow = services.Flow();

    flow.ShowShade();
    EXPECT_EQ(shade->GetState(), cGameForm::STATE_APPEARING);
    EXPECT_EQ(flow.ShadeState(), cGameForm::STATE_APPEARING);
    Update(0.5f);
    EXPECT_EQ(flow.ShadeState(), cGameForm::STATE_WORKING);
    flow.HideShade();
    EXPECT_EQ(flow.ShadeState(), cGameForm::STATE_DISAPPEARING) << "it fades out too";
    Update(0.5f);
    EXPECT_FALSE(shade->IsVisible());
    delete shade;

    cGameScreenServices unshaded(*screen, nullptr);
    unshaded.Flow().ShowShade();
    EXPECT_EQ(unshaded.Flow().ShadeState(), cGameForm::STATE_HIDDEN) << "without a shade form no fade holds the level";
}

// Without the game windows (not loaded) the results cannot show: the level must not wait
// for a close that never comes.
// A level waits for its goals and results windows to close: without the window it would
// never start or never end.
TEST_F(GameScreenTest, ResultsAndGoalsWithoutTheirWindowCloseAtOnce)
{
    BuildShown();
    cGameScreenServices services(*screen, nullptr);
    const cLogCapture log;
    // One counter serves both callbacks: the results bring it to 1 and the inert goals to 2, each
    // before the call returns.
    cHandlerCount closed;
    services.Flow().ShowResults(cLevelInfo(), MakeDelegate(&closed, &cHandlerCount::On));
    EXPECT_EQ(closed.calls, 1);
    EXPECT_EQ(log.Count("no window to show in"), 1);
    // What the services answer for a screen without a goals window.
    InertScreenServices().Goals().OpenWithCallback(MakeDelegate(&closed, &cHandlerCount::On));
    EXPECT_EQ(closed.calls, 2);
}

} // namespace
