/*
 * Drives the plain screen services through the interfaces that ScreenServices() hands out, then
 * compares what reached the player record, the counter text, the call log and the state kept by
 * the services object. The base fixture makes its own record current, builds the services over the
 * scene root and gives them a text object, so a call on the HUD shows up in both the record and
 * the text. A second fixture adds a small building catalogue and puts the clickable parts on
 * screen; a click there fires an event, and the panel has to be updated before its parts follow
 * the new state. Teardown undoes the set-up from the outside in, because the services and the
 * parts hang on the scene of the field fixture.
 */
#include "FieldFixture.h"
#include "RecordingScreenServices.h"
#include "support/SceneFixtures.h"

#include "framework/HintController.h"
#include "resource/XmlResource.h"
#include "sim/BuildingCatalogue.h"
#include "sim/FieldCell.h"
#include "sim/PlayerProgress.h"
#include "sim/QuestManager.h"
#include "sim/WalkArea.h"
#include "sim/Worker.h"
#include "support/TempFolder.h"

#include <limits>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Work site that counts how often it is told to release its workers. Two of these over one
// building are still two sites, which is how the worker test gives separate orders for the same
// building.
class cPlainServicesSite : public iWorkSite
{
public:
    explicit cPlainServicesSite(iFieldBuilding& building) : m_building(building) {}
    iFieldBuilding& SiteBuilding() override { return m_building; }
    void OnWorkerArrived() override {}
    void ReleaseWorkers() override { ++releases; }

    // Stays 0 when the HUD itself takes the workers back: ReturnWorkers does not call the site in
    // turn.
    int32_t releases = 0;

private:
    iFieldBuilding& m_building;
};

// Target for delegates: the number of calls shows whether an action ran, and how often. It is
// bound by address, so it has to live as long as something may still call it.
class cPressCounter
{
public:
    DelegateWord OnPress(DelegateWord) { return ++presses; }
    int32_t presses = 0;
};

// Besides setting up the services, the fixture is itself the active walk area: it lends the field
// of cFieldFixture and a single work cell.
class PlainScreenServicesTest : public cFieldFixture, public iWalkArea
{
protected:
    void SetUp() override
    {
        // Comes first, since the lines below already use m_manager.
        cFieldFixture::SetUp();
        iWalkArea::SetActive(this);
        // The HUD adds money and materials to whichever record is current; without this line the
        // tests would see no change in `record`.
        record.MakeCurrent();
        services = std::make_unique<cRecordingScreenServices>(*m_manager->GetRoot());
        // Hangs under the root, and the fixture keeps just a plain pointer to it. The money test
        // deletes it by hand, so nothing here may delete it again.
        text = new cGameObject("counters", m_manager->GetRoot());
        services->Plain().SetCounterText(text);
    }
    void TearDown() override
    {
        // The services were built on the manager's root, so they go while that scene still stands.
        // A test may already have reset them; resetting an empty pointer does nothing.
        services.reset();
        iWalkArea::SetActive(nullptr);
        cFieldFixture::TearDown();
    }

    cField& WalkField() override { return field; }
    // The span looks at the member below and copies nothing, so it is valid as long as the fixture
    // is.
    std::span<const CellRect> WorkCells() const override { return {&workCell, 1}; }

    std::string Shown() const { return text->GetPropertyByName("text"); }

    CellRect workCell{0, 0, 1, 1};
    cPlayerProgress record;
    std::unique_ptr<cRecordingScreenServices> services;
    cGameObject* text = nullptr;
};

TEST_F(PlainScreenServicesTest, MoneyAndMaterialsGoToTheRecordAndShowAtOnce)
{
    // No call has been made yet: handing over the text object in SetUp was enough to fill it.
    EXPECT_EQ(Shown(), "money 0  materials 0  workers 0/0");
    // Set directly, so the HUD has to add to a sum that is already there: 100 + 500 - 50 = 550.
    // The second argument of AddMoney does not change the sum and appears in the log as 0 or 1.
    record.levelMoney = 100;
    ScreenServices().Hud().AddMoney(500, false);
    ScreenServices().Hud().AddMoney(-50, true);
    ScreenServices().Hud().AddMaterials(-3);
    EXPECT_EQ(record.levelMoney, 550);
    // Materials are not stopped at zero: 0 - 3 is kept and shown as -3.
    EXPECT_EQ(record.levelMaterials, -3);
    EXPECT_EQ(Shown(), "money 550  materials -3  workers 0/0");
    EXPECT_EQ(services->log, (std::vector<std::string>{"hud.AddMoney 500 0", "hud.AddMoney -50 1", "hud.AddMaterials -3"}));

    // A deleted text object is no longer written.
    delete text;
    ScreenServices().Hud().AddMoney(1, false);
    EXPECT_EQ(record.levelMoney, 551);
}

TEST_F(PlainScreenServicesTest, WithoutARecordTheCountersStayUntouched)
{
    {
        // Takes the place of the fixture's record. When it is destroyed, the current record
        // becomes null; the earlier record is not put back.
        cPlayerProgress passing;
        passing.MakeCurrent();
    } // leaves no record current
    ASSERT_EQ(cPlayerProgress::Current(), nullptr);
    ScreenServices().Hud().AddMoney(500, false);
    ScreenServices().Hud().AddMaterials(5);
    // The fixture's record still exists but is no longer current, so neither amount may land in
    // it.
    EXPECT_EQ(record.levelMoney, 0);
    EXPECT_EQ(record.levelMaterials, 0);
    EXPECT_EQ(Shown(), "money 0  materials 0  workers 0/0");
}

TEST_F(PlainScreenServicesTest, SentWorkersAreBusyInTheRecordUntilReturned)
{
    // The A in the second row is the one building of this field. The log names a site by its
    // building, so the calls for `site` and for `other` read alike there.
    Load({"=====", "....A"});
    cPlainServicesSite site(*field.Buildings().front());
    cPlainServicesSite other(*field.Buildings().front());
    // The record and the HUD are both told of three workers. The text shows free workers before
    // the slash and the total after it, so 3/3 means nobody is busy.
    record.levelWorkers = 3;
    iLevelHudService& hud = ScreenServices().Hud();
    hud.SetWorkerTotals(3, 3);
    EXPECT_EQ(services->Plain().Workers().Workers().size(), 3u);
    EXPECT_EQ(Shown(), "money 0  materials 0  workers 3/3");

    // Two of three leave: busyWorkers becomes 2 and the text shows 3 - 2 = 1 free.
    EXPECT_TRUE(hud.SendWorkers(2, site));
    EXPECT_EQ(record.busyWorkers, 2);
    EXPECT_EQ(Shown(), "money 0  materials 0  workers 1/3");
    // One worker is still free, so this order fails only because the site already has workers on
    // the way. The next one is for a fresh site and fails on numbers, 2 wanted against 1 free.
    // Neither refusal may change the busy count.
    EXPECT_FALSE(hud.SendWorkers(1, site)) << "workers are on their way already";
    EXPECT_FALSE(hud.SendWorkers(2, other)) << "too few are free";
    EXPECT_EQ(record.busyWorkers, 2);

    // Both workers come back in one call, which takes no number: the services remember how many
    // went to this site.
    EXPECT_TRUE(hud.ReturnWorkers(site));
    EXPECT_EQ(record.busyWorkers, 0);
    EXPECT_EQ(Shown(), "money 0  materials 0  workers 3/3");
    EXPECT_EQ(site.releases, 0);
    // The refused orders are in the log as well, so an entry proves a call was made and not that
    // it succeeded.
    EXPECT_EQ(services->log, (std::vector<std::string>{"hud.SetWorkerTotals 3 3", "hud.SendWorkers 2 A",
                                                       "hud.SendWorkers 1 A", "hud.SendWorkers 2 A",
                                                       "hud.ReturnWorkers A"}));
}

TEST_F(PlainScreenServicesTest, PressCallsTheBoundActionOfAShownEnabledButton)
{
    cPressCounter sell, remove;
    iBuildingShopService& shop = ScreenServices().Shop();
    shop.BindButton("sell", MakeDelegate(&sell, &cPressCounter::OnPress));
    shop.BindButton("remove", MakeDelegate(&remove, &cPressCounter::OnPress));
    cPlainScreenServices& plain = services->Plain();

    // The cases run in order on the same services, and each sets the button's state before the
    // press. A press needs three things at once: shown, enabled and bound. The last case has the
    // first two and fails on the third.
    struct Case
    {
        const char* button;
        bool visible, enabled;
        bool pressed;
    } const cases[] = {
        {"sell", true, true, true},
        {"sell", true, false, false},
        {"sell", false, true, false},
        {"remove", true, true, true},
        {"cancel_sell", true, true, false}, // never bound
    };
    for (const Case& c : cases) {
        shop.SetButtonState(c.button, c.visible, c.enabled);
        // Both counters are summed, so a press that reached the wrong button's action in addition
        // to the right one would show as a step of 2.
        const int32_t before = sell.presses + remove.presses;
        EXPECT_EQ(plain.Press(c.button), c.pressed) << c.button << c.visible << c.enabled;
        EXPECT_EQ(sell.presses + remove.presses, before + (c.pressed ? 1 : 0)) << c.button;
    }

    // Bound anew to nothing: no action.
    shop.BindButton("remove", cDelegateRef());
    // The table left "remove" shown and enabled, so the empty delegate alone is what stops this
    // press.
    EXPECT_FALSE(plain.Press("remove"));
    shop.ShowSellPrice(120);
    EXPECT_EQ(plain.LastSellPrice(), 120);
    // Empty rather than 0: showing a sell price leaves the buy cost unset.
    EXPECT_EQ(plain.LastBuyCost(), std::nullopt);
}

// A page left takes its buttons along: a "buy" pressed after the purchase pays nothing again.
TEST_F(PlainScreenServicesTest, LeavingTheShopPageUnbindsItsButtons)
{
    cPressCounter bought;
    iBuildingShopService& shop = ScreenServices().Shop();
    // "buy" is never given a state here, yet the press below succeeds, because a button starts out
    // shown and enabled.
    shop.BindButton("buy", MakeDelegate(&bought, &cPressCounter::OnPress));
    shop.SetButtonState("upgrade", false, false);
    cPlainScreenServices& plain = services->Plain();
    ASSERT_TRUE(plain.Press("buy"));
    // Drops the bindings and also the stored states: "upgrade" was hidden above and is back to the
    // default afterwards.
    ScreenServices().Screen().LeaveShopPage();
    EXPECT_FALSE(plain.IsBound("buy"));
    EXPECT_FALSE(plain.Press("buy"));
    EXPECT_EQ(bought.presses, 1);
    // Were the hidden state to survive the page, the next building's shop would open with a
    // missing upgrade button.
    EXPECT_TRUE(plain.GetButtonState("upgrade").visible) << "the next page starts from the defaults";
}

TEST_F(PlainScreenServicesTest, CursorCancelDropsModeAndCarriedAndPopupsComeFromScenes)
{
    cPlainScreenServices& plain = services->Plain();
    BuildingConfig carried;
    plain.SetMode(iToolCursorService::MODE_BUILDING);
    // The pointer itself is kept, as the comparison with &carried shows, so the config has to
    // outlive its time on the cursor. Cancel clears the pointer together with the mode.
    plain.SetCarried(&carried);
    EXPECT_EQ(ScreenServices().ToolCursor().Carried(), &carried);
    ScreenServices().ToolCursor().Cancel();
    EXPECT_EQ(ScreenServices().ToolCursor().Mode(), iToolCursorService::MODE_NONE);
    EXPECT_EQ(ScreenServices().ToolCursor().Carried(), nullptr);

    auto scene = CompileSceneXml(R"(<resource type="scene_resource" name="sell_hint">
      <object name="frame"><object name="cost"/></object></resource>)");
    // The popup service looks its scenes up by resource name, so "sell_hint" must be registered
    // before the call that asks for it.
    scene->Register();
    cGameObject owner("owner", m_manager->GetRoot());
    cPopupForm* popup = ScreenServices().Popups().MakeBuyPopup("sell_hint", owner);
    ASSERT_NE(popup, nullptr);
    // The new popup is a child of the given owner and not of the scene root.
    EXPECT_EQ(popup->GetParent(), &owner);
    ScreenServices().Popups().SetCost(*popup, 250);
    EXPECT_EQ(popup->FindByPath("frame/cost")->GetPropertyByName("text"), "250");
    // A name without a registered scene gives null, so a caller has to check before it passes the
    // popup on to SetCost.
    EXPECT_EQ(ScreenServices().Popups().MakeBuyPopup("no_such_hint", owner), nullptr);
    scene->Unregister();
}

TEST_F(PlainScreenServicesTest, TheBuildingInfoPopupShowsTheIncomeOrWhatItWouldBeAndTheUpgradeMarkers)
{
    auto scene = CompileSceneXml(R"(<resource type="scene_resource" name="income_popup"><object name="back">
      <object name="name"/><object name="m"/><object name="upgrade_3"/><object name="upgrade_2"/><object name="upgrade_1"/>
      </object></resource>)");
    scene->Register();
    cGameObject owner("owner", m_manager->GetRoot());
    cPopupForm* popup = ScreenServices().Popups().MakeBuildingInfoPopup("income_popup", owner);
    ASSERT_NE(popup, nullptr);
    // The income text is a pair only where there is something still to gain: 0 now against 140
    // gives "0/140". Being unequal is not enough, since -20 against 0 shows "-20" alone. The
    // markers fill from upgrade_3 downwards, one for each level: level 2 shows upgrade_3 and
    // upgrade_2.
    const struct
    {
        int32_t level, current, full;
        const char* income;
        bool markers[3]; // upgrade_3, upgrade_2, upgrade_1
    } cases[] = {
        {0, 140, 140, "140", {false, false, false}},
        {1, 0, 140, "0/140", {true, false, false}},
        {2, 0, 0, "0", {true, true, false}},
        {3, -20, 0, "-20", {true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.income);
        ScreenServices().Popups().FillBuildingInfoPopup(*popup, "income_button_1", c.level, c.current, c.full);
        // The name goes in as a text id, while the income is written as finished text, so the two
        // land in different properties.
        EXPECT_EQ(popup->FindByPath("back/name")->GetPropertyByName("text_id"), "income_button_1");
        EXPECT_EQ(popup->FindByPath("back/m")->GetPropertyByName("text"), c.income);
        // Index 0 stands for upgrade_3 and index 2 for upgrade_1, which matches the order of the
        // flags in the table.
        for (int32_t marker = 0; marker < 3; ++marker)
            EXPECT_EQ(popup->FindByPath("back/upgrade_" + std::to_string(3 - marker))->IsVisible(), c.markers[marker]);
    }
    // A popup without its texts is filled with nothing.
    cPopupForm bare("bare", &owner);
    // Level 3 would switch on all three markers, and this form has none of them, nor a name or an
    // income text. The call has to pass over each missing child.
    ScreenServices().Popups().FillBuildingInfoPopup(bare, "income_button_1", 3, 0, 0);
    scene->Unregister();
}

// Runs without the fixture, so no services are installed and ScreenServices() falls back to its
// inert object.
TEST(InertScreenServicesTest, AnswerNothingBusyAndSendNoWorkers)
{
    // Guards the rest of the test: services left installed by another test would otherwise answer
    // in place of the inert ones.
    ASSERT_EQ(dynamic_cast<cRecordingScreenServices*>(&ScreenServices()), nullptr);
    iScreenServices& inert = ScreenServices();
    EXPECT_FALSE(inert.Screen().IsBusy());
    EXPECT_EQ(inert.ToolCursor().Mode(), iToolCursorService::MODE_NONE);
    EXPECT_EQ(inert.ToolCursor().Carried(), nullptr);
    cGameObject owner("owner", nullptr);
    EXPECT_EQ(inert.Popups().MakeBuyPopup("anything", owner), nullptr);
}

} // namespace

namespace {

TEST_F(PlainScreenServicesTest, TheMedalIsTheBestWhoseWholeSecondsTheLevelTimeHasNotPassed)
{
    iLevelHudService& hud = ScreenServices().Hud();
    // The fraction is dropped on both sides before comparing. Gold at 60.9 counts as 60, so a
    // level time of 60.9 (60) still earns it and 61.0 does not; 120.99 counts as 120 and still
    // earns bronze.
    hud.SetMedalTime(iLevelHudService::MEDAL_GOLD, 60.9f);
    hud.SetMedalTime(iLevelHudService::MEDAL_SILVER, 90.0f);
    hud.SetMedalTime(iLevelHudService::MEDAL_BRONZE, 120.0f);
    const struct
    {
        float levelTime;
        int32_t medal;
    } cases[] = {
        {0.0f, iLevelHudService::MEDAL_GOLD},     {60.9f, iLevelHudService::MEDAL_GOLD},
        {61.0f, iLevelHudService::MEDAL_SILVER},  {90.5f, iLevelHudService::MEDAL_SILVER},
        {91.0f, iLevelHudService::MEDAL_BRONZE},  {120.99f, iLevelHudService::MEDAL_BRONZE},
        {121.0f, iLevelHudService::MEDAL_NONE},
    };
    for (const auto& c : cases) {
        // GetMedal reads the time from the current record at each call, so the cases need no reset
        // in between.
        record.levelTime = c.levelTime;
        EXPECT_EQ(hud.GetMedal(), c.medal) << c.levelTime;
    }
}

TEST_F(PlainScreenServicesTest, PeopleAndTouristsNeverDropBelowZeroAndResultsCloseOnce)
{
    iLevelHudService& hud = ScreenServices().Hud();
    // Adding 3 to the largest value must stay there; a plain sum would overflow, which is
    // undefined for signed integers.
    hud.AddPeople(std::numeric_limits<int32_t>::max());
    hud.AddPeople(3);
    EXPECT_EQ(hud.People(), std::numeric_limits<int32_t>::max());
    // Negating the largest 32-bit value is still in range, so this brings the count back to
    // exactly 0 for the steps below.
    hud.AddPeople(-hud.People());
    hud.AddIncome(std::numeric_limits<int32_t>::max());
    hud.AddIncome(1);
    EXPECT_EQ(hud.Income(), std::numeric_limits<int32_t>::max()) << "the frame's income sum saturates too";
    hud.AddPeople(3);
    // 3 - 5 is held at 0, and so is 0 - 1 for the tourists.
    hud.AddPeople(-5);
    hud.AddHousedTourists(-1);
    EXPECT_EQ(hud.People(), 0);
    EXPECT_EQ(hud.HousedTourists(), 0);
    record.levelPeople = 7;
    // Brings the count kept by the HUD into line with levelPeople, which was changed behind its
    // back.
    hud.SyncPeople();
    EXPECT_EQ(hud.People(), 7);

    cPressCounter closed;
    cLevelInfo info;
    info.name = "bay";
    // The services keep the level info and the delegate until the results are closed. The first
    // close runs the delegate and clears both, so the second finds nothing, returns false and
    // leaves the count at 1.
    ScreenServices().Flow().ShowResults(info, MakeDelegate(&closed, &cPressCounter::OnPress));
    ASSERT_TRUE(services->Plain().Results().has_value());
    EXPECT_EQ(services->Plain().Results()->name, "bay");
    EXPECT_TRUE(services->Plain().CloseResults());
    EXPECT_FALSE(services->Plain().CloseResults());
    EXPECT_EQ(closed.presses, 1);
    EXPECT_FALSE(services->Plain().Results().has_value());

    EXPECT_FALSE(ScreenServices().Screen().IsBusy());
    ScreenServices().Flow().ShowShade();
    EXPECT_TRUE(ScreenServices().Screen().IsBusy()) << "a shade on screen";
    // The shade goes before the pause is set, so the last check sees the pause alone making the
    // screen busy.
    ScreenServices().Flow().HideShade();
    ScreenServices().Screen().SetPaused(true);
    EXPECT_TRUE(ScreenServices().Screen().IsBusy());
}

} // namespace

namespace {

// The on-screen parts over a catalogue of two types, one of them available.
class PlainScreenPartsTest : public PlainScreenServicesTest
{
protected:
    void SetUp() override
    {
        // The base builds the services and the scene that everything below is attached to.
        PlainScreenServicesTest::SetUp();
        m_folder.WriteFile("building_config.xml", R"(<catalogue><building_config>
            <building name="hotel_button_0" size="2, 1"/><building name="hq" size="2, 2"/>
          </building_config></catalogue>)");
        // The resource is registered before the catalogue is created and taken out after it is
        // destroyed, so the catalogue never exists without its configuration.
        m_config = std::make_unique<cXmlResource>(
            "building_config", cResourceSource(cCountedRef<cStream>(), m_folder / "building_config.xml", "", false));
        m_config->Register();
        m_catalogue = new cBuildingCatalogue();
        // "hq" is configured but left unavailable, so it has no tool button until a test marks it.
        m_catalogue->MarkAvailable("hotel_button_0");
        // FieldCellBox is global. The old value is kept for TearDown, or later tests would run
        // with this cell size.
        m_cellBox = FieldCellBox;
        // Makes a cell 40 by 40, from -20 to 20 on both axes. The tool test relies on this when it
        // expects a 2 by 1 building to be 80 by 40.
        FieldCellBox = cBoundingBox({-20.0f, -20.0f, 0.0f}, {20.0f, 20.0f, 0.0f});
        // Adds the "plain_screen" object under the root. It comes last because the tools row is
        // made from the catalogue's available types.
        services->Plain().ShowOnScreen(*m_manager->GetRoot());
        panel = m_manager->GetRoot()->FindChild("plain_screen");
    }
    void TearDown() override
    {
        FieldCellBox = m_cellBox;
        DestroySingleton(m_catalogue);
        m_config->Unregister();
        PlainScreenServicesTest::TearDown();
    }
    // As a click would, then the parts follow the state.
    void Click(const std::string& path)
    {
        // The path starts at the panel, for example "tools/road". A failed ASSERT leaves just this
        // helper; the calling test goes on.
        cGameObject* button = panel->FindByPath(path);
        ASSERT_NE(button, nullptr) << path;
        button->FireEvent("on_click");
        // No time passes in this update. It is there so that visibility and rows reflect what the
        // click changed.
        panel->Update(0.0f);
    }
    // Gives the names in child order, so the tests check the order of a row too. The path must
    // exist, as the result is used without a check.
    std::vector<std::string> ChildNames(const char* path) const
    {
        std::vector<std::string> names;
        for (cGameObject* child : panel->FindByPath(path)->GetChildren())
            names.push_back(child->GetName());
        return names;
    }

    // Belongs to the scene tree. It can outlive the services, which the last test makes use of.
    cGameObject* panel = nullptr;

private:
    cTempFolder m_folder;
    std::unique_ptr<cXmlResource> m_config;
    cBuildingCatalogue* m_catalogue = nullptr;
    cBoundingBox m_cellBox;
};

TEST_F(PlainScreenPartsTest, ThePartsTakeNoInputWhileTheQuestsBlockIt)
{
    EXPECT_FALSE(panel->HandleInput()) << "no quests";
    // Instance() creates the manager, so the check above ran with none and the one below runs with
    // one that blocks nothing.
    cQuestManager* quests = cQuestManager::Instance();
    EXPECT_FALSE(panel->HandleInput());
    services->Plain().SetStoryDialogOpen(true);
    EXPECT_TRUE(panel->HandleInput());
    // The manager is a singleton and would otherwise carry over into the tests that follow.
    DestroySingleton(quests);
}

TEST_F(PlainScreenPartsTest, ToolButtonsCarryAnAvailableTypeOrSetTheRoadRemoveAndCancelModes)
{
    ASSERT_NE(panel, nullptr);
    // Available types come first and the three fixed tools after them. "hq" is absent because it
    // is not marked available.
    EXPECT_EQ(ChildNames("tools"), (std::vector<std::string>{"hotel_button_0", "road", "remove", "cancel"}));
    cPressCounter build, cancel;
    services->Plain().SetLevelHandler("on_build", MakeDelegate(&build, &cPressCounter::OnPress));
    services->Plain().SetLevelHandler("on_cancel_build", MakeDelegate(&cancel, &cPressCounter::OnPress));
    iToolCursorService& cursor = ScreenServices().ToolCursor();

    Click("tools/hotel_button_0");
    EXPECT_EQ(cursor.Mode(), iToolCursorService::MODE_BUILDING);
    ASSERT_NE(cursor.Carried(), nullptr);
    // The cursor carries the catalogue's own config object, not a copy of it.
    EXPECT_EQ(cursor.Carried(), cBuildingCatalogue::Get()->GetConfig("hotel_button_0"));
    // The 2 by 1 cells of the type times the 40 units of a cell: 80 wide and 40 high.
    EXPECT_FLOAT_EQ(cursor.Box().max.x - cursor.Box().min.x, 80.0f);
    EXPECT_FLOAT_EQ(cursor.Box().max.y - cursor.Box().min.y, 40.0f);
    EXPECT_EQ(build.presses, 1);

    const struct
    {
        const char* tool;
        int32_t mode;
        int32_t cancels;
    } cases[] = {
        {"road", iToolCursorService::MODE_ROAD, 0},
        {"remove", iToolCursorService::MODE_DEMOLISH, 0},
        {"cancel", iToolCursorService::MODE_NONE, 1},
    };
    // A building is picked before each tool, so there is something for the tool to drop. That also
    // calls on_build once per case, which makes 1 + 3 = 4 in the end. Road and remove drop the
    // building without calling on_cancel_build; only cancel calls it.
    for (const auto& c : cases) {
        Click("tools/hotel_button_0");
        Click(std::string("tools/") + c.tool);
        EXPECT_EQ(cursor.Mode(), c.mode) << c.tool;
        EXPECT_EQ(cursor.Carried(), nullptr) << c.tool;
        EXPECT_EQ(cancel.presses, c.cancels) << c.tool;
    }
    EXPECT_EQ(build.presses, 4);
    // An unavailable type has no button; an unknown name picks nothing.
    EXPECT_FALSE(services->Plain().PickTool("no_such_type"));
    EXPECT_EQ(cursor.Mode(), iToolCursorService::MODE_NONE);

    // A type made available later gets its button at the next update.
    cBuildingCatalogue::Get()->MarkAvailable("hq");
    panel->Update(0.0f);
    // The new type is placed among the buildings, ahead of the fixed tools, and not at the end of
    // the row.
    EXPECT_EQ(ChildNames("tools"), (std::vector<std::string>{"hotel_button_0", "hq", "road", "remove", "cancel"}));
}

TEST_F(PlainScreenPartsTest, ShopButtonsShowWhileBoundAndVisibleGoalsAndResultsFollowTheState)
{
    ASSERT_NE(panel, nullptr);
    // The button object is there from the start and merely hidden, so the pointer stays usable
    // while its visibility changes.
    cGameObject* sell = panel->FindByPath("shop/sell");
    ASSERT_NE(sell, nullptr);
    EXPECT_FALSE(sell->IsVisible()) << "unbound";
    cPressCounter sold;
    ScreenServices().Shop().BindButton("sell", MakeDelegate(&sold, &cPressCounter::OnPress));
    // Binding alone changes nothing on screen; visibility is brought up to date here.
    panel->Update(0.0f);
    EXPECT_TRUE(sell->IsVisible());
    Click("shop/sell");
    EXPECT_EQ(sold.presses, 1);
    ScreenServices().Shop().SetButtonState("sell", false, true);
    panel->Update(0.0f);
    EXPECT_FALSE(sell->IsVisible());

    // Any other bound name joins the row, with the hint popup attached to it.
    cPressCounter dug;
    ScreenServices().Shop().BindButton("dig", MakeDelegate(&dug, &cPressCounter::OnPress));
    auto* hint = new cPopupForm("dig_hint", ScreenServices().Popups().HintParent());
    // Called before the panel is updated. After the update, the hint controller has an entry that
    // ties this popup to the button.
    ScreenServices().Shop().CopyButtonBox("dig", *hint);
    panel->Update(0.0f);
    EXPECT_EQ(ChildNames("shop"),
              (std::vector<std::string>{"sell", "remove", "buy", "cancel_sell", "cancel_demolish", "dig"}));
    Click("shop/dig");
    EXPECT_EQ(dug.presses, 1);
    // The parent given out for hints is the controller itself, which is how the test gets at its
    // entries.
    auto* hints = dynamic_cast<cHintController*>(ScreenServices().Popups().HintParent());
    ASSERT_NE(hints, nullptr);
    const cGameObject* dig = panel->FindByPath("shop/dig");
    ASSERT_EQ(hints->Entries().size(), 1u);
    EXPECT_EQ(hints->Entries()[0].object, dig);
    EXPECT_EQ(hints->Entries()[0].source.form, hint);

    iGoalsService& goals = ScreenServices().Goals();
    // The third argument is the amount to reach, 2 here and 8 below. The lines shown do not follow
    // the order of these calls: t_guests is set second and listed first.
    goals.SetTask("t_hotels", "buildings", 2, 1, "goal_hotels");
    goals.SetTask("t_guests", "tourists", 8, 2, "goal_guests");
    goals.SetTaskProgress("t_hotels", 1);
    panel->Update(0.0f);
    EXPECT_EQ(services->Plain().GoalLines(), (std::vector<std::string>{"goal_guests 0/8", "goal_hotels 1/2"}));
    EXPECT_EQ(ChildNames("goals").size(), 2u);

    cGameObject* results = panel->FindChild("results");
    ASSERT_NE(results, nullptr);
    EXPECT_FALSE(results->IsVisible());
    cPressCounter closed;
    cLevelInfo info;
    info.name = "cove";
    ScreenServices().Flow().ShowResults(info, MakeDelegate(&closed, &cPressCounter::OnPress));
    panel->Update(0.0f);
    EXPECT_TRUE(results->IsVisible());
    // Searching backwards from position 0 can match only at the start, so this tests a prefix and
    // leaves the rest of the line open.
    EXPECT_EQ(services->Plain().ResultsLine().rfind("cove complete", 0), 0u) << services->Plain().ResultsLine();
    // The results object is itself the thing to click. The update inside Click then hides it
    // again.
    Click("results");
    EXPECT_EQ(closed.presses, 1);
    EXPECT_FALSE(results->IsVisible());
}

// A row too long for the screen's width wraps: every button stays on the screen, none on another.
TEST_F(PlainScreenPartsTest, ALongRowOfButtonsWrapsWithinTheScreen)
{
    ASSERT_NE(panel, nullptr);
    cPressCounter pressed;
    // These twelve join the five fixed shop buttons, which gives the 17 expected below.
    for (int i = 0; i < 12; ++i)
        ScreenServices().Shop().BindButton("extra_" + std::to_string(i),
                                           MakeDelegate(&pressed, &cPressCounter::OnPress));
    panel->Update(0.0f);
    const std::vector<cGameObject*>& buttons = panel->FindChild("shop")->GetChildren();
    ASSERT_EQ(buttons.size(), 17u);
    // Two buttons at the same place would collapse into one entry, so equal sizes at the end mean
    // that all places differ.
    std::set<std::pair<float, float>> places;
    for (const cGameObject* button : buttons) {
        const cVector3 place = button->Transform().GetLocalMatrix().GetTranslation();
        EXPECT_GT(place.x, 0.0f) << button->GetName();
        EXPECT_LT(place.x, 1024.0f) << button->GetName();
        EXPECT_GT(place.y, 0.0f) << button->GetName();
        places.insert({place.x, place.y});
    }
    EXPECT_EQ(places.size(), buttons.size());
}

TEST_F(PlainScreenPartsTest, PartsOutlivingTheServicesDoNothing)
{
    ASSERT_NE(panel, nullptr);
    // The panel stays in the scene without the services behind it, so its update and its click
    // handler have to notice that they are gone.
    services.reset();
    panel->Update(0.0f);
    panel->FindByPath("tools/road")->FireEvent("on_click");
    // With the services reset, this asks the inert object, whose mode is MODE_NONE.
    EXPECT_EQ(ScreenServices().ToolCursor().Mode(), iToolCursorService::MODE_NONE);
}

} // namespace
