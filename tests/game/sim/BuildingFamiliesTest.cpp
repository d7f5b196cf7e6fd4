// The income, rating and support buildings on a small level: what they earn, draw and
// cover, their ranges and menus, and the catalogue's table of building classes.
#include "BuildingFixture.h"
#include "RecordingScreenServices.h"

#include "script/ScriptServer.h"
#include "script/TestScript.h"
#include "sim/Building.h"
#include "sim/FallOrder.h"
#include "sim/Hotel.h"
#include "sim/IncomeBuilding.h"
#include "sim/Level.h"
#include "sim/PlayerProgress.h"
#include "sim/RatingBuilding.h"
#include "sim/SupportBuilding.h"
#include "sim/TouristWait.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <limits>

namespace {

// An 8 x 4 field of 10-unit cells; row 0 is the top one (y 30 to 40).
const char* const kFamiliesBaySceneXml = R"(<resource type="scene_resource" name="bay">
  <boxed name="field" width="8" height="4" box="0 0 0 80 40 0"/>
</resource>)";

// Sales and demolitions need no workers and end at once.
const char* const kFamiliesCatalogueXml = R"(<catalogue><building_config>
  <building name="raiting_button_2" size="1, 1" income="0" materials="0" worker="0" periodicity_buy_time="0"
            demolish_worker="0" people="3"/>
  <building name="income_button_2" size="1, 1" income="20" materials="0" worker="0" periodicity_buy_time="0"
            demolish_worker="0"/>
  <building name="hotel_button_0" size="1, 1" income="5" materials="0" worker="0" periodicity_buy_time="0"
            max_people="10"/>
  <building name="help_button_0" size="1, 1" income="0" materials="0" worker="0" periodicity_buy_time="0"/>
  <building name="help_button_1" size="1, 1" income="0" materials="0" worker="0" periodicity_buy_time="0"/>
  <building name="help_button_2" size="1, 1" income="0" materials="0" worker="0" periodicity_buy_time="0"/>
</building_config></catalogue>)";

// Each range reaches one more cell to the right of the building's own (every box
// is shrunk by 2 units before the overlap test, so each reaches 3 units into its last cell).
const char* const kFamiliesSceneXml = R"(<resource type="scene_resource" name="buildings">
  <object name="raiting_button_2"/>
  <object name="income_button_2">
    <object name="income"/>
    <object name="range_0"><boxed name="a" box="-5 -5 0 10 5 0"/></object>
    <object name="range_1"><boxed name="a" box="-5 -5 0 20 5 0"/></object>
    <object name="range_2"><boxed name="a" box="-5 -5 0 30 5 0"/></object>
    <object name="range_3"><boxed name="a" box="-5 -5 0 40 5 0"/></object>
  </object>
  <object name="hotel_button_0"><object name="parent"><object name="area"/></object></object>
  <object name="help_button_0"><object name="range"><boxed name="a" box="-5 -5 0 20 5 0"/></object></object>
  <object name="help_button_1"/>
  <object name="help_button_2">
    <object name="range" local="1 0 0 0 1 0 0 0 1 0 0 7">
      <boxed name="a" box="-5 -5 0 15 5 0"/><boxed name="b" box="-5 -15 0 5 -5 0"/>
    </object>
  </object>
</resource>)";

// Fixture for the building families. SetUp puts a level named "bay" on the base fixture's scene
// manager and catalogue, with services that record what the buildings ask of the screens. A test
// places buildings with Place, runs frames with Step, then reads the buildings, the field's cover
// marks or the recorded services. Ranges are compared by position, so Place and Step both finish
// by updating transforms.
class BuildingFamiliesTest : public cBuildingFixture
{
protected:
    // A quarter second is exact in binary, so repeated steps add up without rounding.
    static constexpr float kStep = 0.25f;

    BuildingFamiliesTest() : cBuildingFixture(kFamiliesCatalogueXml) {}

    // The level comes last because it is built from what precedes it: the registered "boxed" type,
    // the two scenes, the script named like the level, the current record and the services.
    void SetUp() override
    {
        cBuildingFixture::SetUp();
        m_manager->Factory().Register("boxed", &CreateObjectOf<cPropertyBoxObject>);
        AddScene(kFamiliesBaySceneXml);
        AddScene(kFamiliesSceneXml);
        // The popup's parts carry the names that the income test looks up under "back", such as
        // "back/m" for the earnings text.
        AddScene(R"(<resource type="scene_resource" name="income_popup"><object name="back">
          <object name="name"/><object name="m"/><object name="upgrade_3"/><object name="upgrade_2"/><object name="upgrade_1"/>
        </object></resource>)");
        cScriptServer::Instance();
        m_script = std::make_unique<cTestScript>("bay", "");
        record.MakeCurrent();
        services = std::make_unique<cRecordingScreenServices>(*Root());
        level = new cLevel("bay");
    }
    // The level is deleted while the services and the scene manager still exist, and the script is
    // released last, after the base fixture has taken the scene down.
    void TearDown() override
    {
        delete level;
        services.reset();
        cBuildingFixture::TearDown();
        m_script.reset();
    }

    // Places a building of the named type on a cell and returns it as the class the test expects.
    // A type made by another class is reported with its name.
    template <class Family>
    Family& Place(int32_t column, int32_t row, const std::string& typeName)
    {
        // Cells are numbered row by row, eight to a row: column 2 of row 1 is cell 10.
        iFieldBuilding* placed = level->GetField().PlaceBuilding(row * 8 + column, typeName, true);
        auto* building = dynamic_cast<Family*>(placed);
        EXPECT_NE(building, nullptr) << typeName;
        // Gives the new building its world position at once, before a range is compared with it.
        Root()->UpdateTransforms(false, false);
        return *building;
    }
    // Runs whole frames in a fixed order: the waiting list, the level, the scene, then the
    // transforms, so that the next frame sees where things ended up. Four frames make one second.
    void Step(int32_t frames = 1)
    {
        for (int32_t frame = 0; frame < frames; ++frame) {
            level->PollWaitingList();
            level->Update(kStep);
            Root()->Update(kStep);
            Root()->UpdateTransforms(false, false);
        }
    }
    // Runs the building's sale or demolition to its end.
    void Finish(void (cBuilding::*start)(), cBuilding& building)
    {
        (building.*start)();
        // The types sold or demolished here need no workers and have no process times in the
        // catalogue, so three frames cover both the start and the end.
        Step(3);
    }
    int32_t People() const { return services->Plain().People(); }
    // The key joins a part of the page and its property with a dot, as in "income.text".
    std::string Page(const char* page, const char* key) const { return services->Plain().InfoPageValue(page, key); }
    // Compares whole lines, so a call recorded with arguments has to be given with them.
    bool Logged(const std::string& line) const
    {
        return std::find(services->log.begin(), services->log.end(), line) != services->log.end();
    }

    cPlayerProgress record;
    std::unique_ptr<cRecordingScreenServices> services;
    // Owned by the fixture, which deletes it in TearDown.
    cLevel* level = nullptr;

private:
    std::unique_ptr<cTestScript> m_script;
};

// Looks up the first and last type of each longer family by its distance from "tourist_wait", then
// creates samples to see which class each name gives. The names just past the last hotel and the
// last support building must be unknown.
TEST_F(BuildingFamiliesTest, TheCatalogueMakesEachFamilyFromItsTypeNamesInTheTableOrder)
{
    cBuildingFactory& factory = cBuildingCatalogue::Instance()->Factory();
    // Classes outside the table may come before it; the table itself keeps its order.
    const int32_t first = factory.IndexOf("tourist_wait");
    // A missing first entry would give -1 and make the distances below meaningless, so the test
    // stops here.
    ASSERT_GE(first, 0);
    const struct
    {
        const char* name;
        int32_t place; // in the table; -1: not registered
    } order[] = {
        {"hotel_button_0", 1},   {"hotel_button_3", 4},   {"raiting_button_0", 5}, {"raiting_button_5", 10},
        {"income_button_0", 11}, {"income_button_5", 16}, {"help_button_0", 17},   {"help_button_1", 18},
        {"help_button_2", 19},   {"hotel_button_4", -1},  {"help_button_3", -1},
    };
    // If "tourist_wait" were at index 2, "hotel_button_3" with place 4 would be expected at 6. The
    // unregistered names expect plain -1, without the offset.
    for (const auto& entry : order)
        EXPECT_EQ(factory.IndexOf(entry.name), entry.place < 0 ? -1 : first + entry.place) << entry.name;

    // The sample is owned by the returned pointer, so it is deleted again as soon as the check
    // that made it is done.
    const auto made = [&](const char* name) {
        return std::unique_ptr<cBuilding>(factory.Create(factory.IndexOf(name), name, Root()));
    };
    EXPECT_NE(dynamic_cast<cTouristWait*>(made("tourist_wait").get()), nullptr);
    EXPECT_NE(dynamic_cast<cHotel*>(made("hotel_button_2").get()), nullptr);
    EXPECT_NE(dynamic_cast<cRatingBuilding*>(made("raiting_button_4").get()), nullptr);
    EXPECT_NE(dynamic_cast<cIncomeBuilding*>(made("income_button_1").get()), nullptr);
    // The three support types share one class, so the type name is what tells them apart. The
    // class check is an assertion because the name is read through the pointer right after it.
    for (const char* help : {"help_button_0", "help_button_1", "help_button_2"}) {
        const auto support = made(help);
        ASSERT_NE(dynamic_cast<cSupportBuilding*>(support.get()), nullptr) << help;
        EXPECT_STREQ(support->TypeName(), help);
    }
}

// The order is the family's base plus the number after the prefix, so "raiting_button_2" gives 20
// + 2 = 22. Text that is no number counts as 0, which leaves the base.
TEST_F(BuildingFamiliesTest, FallOrdersComeFromTheNumberInTheTypeNameAndNeverOverflow)
{
    const struct
    {
        const char* name;
        const char* prefix;
        // The number is first held to the 32-bit range and the sum is held to it again. A huge
        // negative number becomes the minimum and then gains 10, while 2147483647 plus 10 stays at
        // the maximum.
        int32_t base, order;
    } cases[] = {
        {"raiting_button_2", "raiting_button_", 20, 22},
        {"income_button_2", "income_button_", 10, 12},
        {"income_button_x", "income_button_", 10, 10},
        {"income_button_99999999999", "income_button_", 10, std::numeric_limits<int32_t>::max()},
        {"income_button_-99999999999", "income_button_", 10, std::numeric_limits<int32_t>::min() + 10},
        {"income_button_2147483647", "income_button_", 10, std::numeric_limits<int32_t>::max()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FallOrderOf(c.name, c.prefix, c.base), c.order) << c.name;
    // Real buildings must pass the same bases: 20 for the rating family and 10 for the income
    // family.
    EXPECT_EQ(Place<cRatingBuilding>(0, 0, "raiting_button_2").GetFallOrder(), 22);
    EXPECT_EQ(Place<cIncomeBuilding>(2, 0, "income_button_2").GetFallOrder(), 12);
}

// Follows one income building through two levels, a selection, a breakdown and the loss of a
// hotel. The catalogue gives it 20 per tourist, so each expected income is 20 times the tourists
// in range.
TEST_F(BuildingFamiliesTest, IncomeEarnsForTheTouristsOfTheOwnedHotelsInTheRangeOfItsLevel)
{
    // The building's centre is at x 5, so range_0 spans x 0 to 15, or 2 to 13 once shrunk. That
    // touches column 1 (10 to 20) but not column 2.
    auto& income = Place<cIncomeBuilding>(0, 2, "income_button_2");
    auto& near = Place<cHotel>(1, 2, "hotel_button_0");
    auto& next = Place<cHotel>(2, 2, "hotel_button_0");
    auto& other = Place<cHotel>(1, 1, "hotel_button_0"); // the row above: out of every range
    // Three different counts make each sum show which hotels were included: 3 is the near one, 7
    // the near and next ones, and 12 would mean the row above was counted too.
    near.SetTourists(3);
    next.SetTourists(4);
    other.SetTourists(5);
    Step(2);
    // Level 0 reaches the next cell only.
    EXPECT_EQ(income.TouristsInRange(), 3);
    EXPECT_EQ(income.GetIncome(), 60);

    income.SetUpgradeLevel(1);
    Step(2);
    // The level 1 range ends at x 25, or 23 once shrunk, which brings in column 2: 3 + 4 = 7
    // tourists, and 7 x 20 = 140.
    EXPECT_EQ(income.TouristsInRange(), 7);
    EXPECT_EQ(income.GetIncome(), 140);
    EXPECT_TRUE(income.IsIncomeSignShown());

    // Selected, it shows its range and the markers of the hotels it reaches.
    income.Select();
    // Selecting and telling the building about it are separate calls, so the test makes both.
    income.OnSelected();
    Step();
    EXPECT_FALSE(income.Range(0)->IsVisible());
    EXPECT_TRUE(income.Range(1)->IsVisible());
    EXPECT_FLOAT_EQ(income.Range(1)->Transform().GetLocalMatrix().GetTranslation().z, -100.0f);
    EXPECT_TRUE(near.FindByPath("parent/area")->IsVisible());
    EXPECT_TRUE(next.FindByPath("parent/area")->IsVisible());
    EXPECT_FALSE(other.FindByPath("parent/area")->IsVisible());

    // The next upgrade hides the shown range first.
    income.SetUpgradeLevel(2);
    // Checked without a step in between, so the change of level itself has to hide the old range.
    EXPECT_FALSE(income.Range(1)->IsVisible());
    // Back to level 1, on which the figures 7 and 140 below depend.
    income.SetUpgradeLevel(1);
    cBuilding::ClearSelection();

    // Broken, it earns nothing; its page and popup show what it would.
    income.Break();
    Step();
    EXPECT_EQ(income.GetIncome(), 0);
    // The breakdown stops the earnings but not the count: 7 tourists would still bring 140.
    EXPECT_EQ(income.GetCurrentIncome(), 140);
    EXPECT_FALSE(income.IsIncomeSignShown());
    cBuildingCatalogue::Instance()->MarkAvailable("income_button_2");
    income.FillInfoPage();
    EXPECT_EQ(services->Plain().InfoPage(), "income");
    EXPECT_EQ(Page("income", "name.text_id"), "income_button_2");
    // The first number is what it earns now, the second what it would earn unbroken.
    EXPECT_EQ(Page("income", "income.text"), "0/140");
    EXPECT_EQ(Page("income", "cur_tourists.text"), "7");
    EXPECT_EQ(Page("income", "upg_txt.visible"), "1") << "level 1 of the 3 allowed";
    ASSERT_NE(income.InfoPopup(), nullptr);
    // The popup is filled from the values handed in, here 0 and 140, and so must show the same
    // text as the page.
    services->Plain().FillBuildingInfoPopup(*income.InfoPopup(), income.GetName(), income.UpgradeLevel(),
                                            income.GetIncome(), income.GetCurrentIncome());
    EXPECT_EQ(income.InfoPopup()->FindByPath("back/m")->GetPropertyByName("text"), "0/140");
    EXPECT_TRUE(income.InfoPopup()->FindByPath("back/upgrade_3")->IsVisible());
    EXPECT_FALSE(income.InfoPopup()->FindByPath("back/upgrade_2")->IsVisible());

    // A hotel sold to nobody no longer counts.
    near.SetPlayerOwn(false);
    Step(2);
    // The hotel still holds its 3 tourists, but they drop out with its owner: 7 - 3 = 4.
    EXPECT_EQ(income.TouristsInRange(), 4);
}

// The catalogue gives this type 3 people. Each case places the building, lets it count or not,
// ends it by sale or demolition and reads the total again.
TEST_F(BuildingFamiliesTest, RatingPeopleCountOnceWhileOwnedAndWorkingAndLeaveWithASaleOrACountedDemolition)
{
    enum eEnd
    {
        SALE,
        DEMOLITION,
    };
    const struct
    {
        const char* label;
        bool ownedAtFirst;
        eEnd end;
        int32_t peopleBefore, peopleAfter;
    } cases[] = {
        {"counted, sold", true, SALE, 3, 0},
        {"counted, demolished", true, DEMOLITION, 3, 0},
        // The count was never raised, so a demolition leaves it alone.
        {"never counted, demolished", false, DEMOLITION, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The totals are compared as absolute numbers, so each case starts from fresh services.
        services->Plain().Reset();
        // Each case uses the same cell, which works because each one finishes with a demolition.
        auto& rating = Place<cRatingBuilding>(1, 1, "raiting_button_2");
        rating.SetPlayerOwn(c.ownedAtFirst);
        // Several frames on purpose: people added once per frame would give 9 instead of 3.
        Step(3);
        EXPECT_EQ(People(), c.peopleBefore);
        EXPECT_EQ(rating.IsCounted(), c.ownedAtFirst);
        // A sale leaves the building standing, so it can be used again below. After a demolition
        // the reference is not touched any more.
        Finish(c.end == SALE ? &cBuilding::StartSale : &cBuilding::StartDemolish, rating);
        EXPECT_EQ(People(), c.peopleAfter);
        if (c.end == SALE) {
            // Sold, it belongs to nobody and draws nobody until bought back.
            EXPECT_FALSE(rating.IsPlayerOwn());
            // Bought back, the same building adds its 3 people a second time, which shows that the
            // sale cleared its counted state.
            rating.SetPlayerOwn(true);
            Step();
            EXPECT_EQ(People(), 3);
            // Clears the cell for the next case.
            Finish(&cBuilding::StartDemolish, rating);
        }
    }
}

// Selects a rating and a support building under both demolition rules and reads the shop buttons.
// Upgrade is hidden for both, while sell and remove depend on the building and the rule.
TEST_F(BuildingFamiliesTest, RatingAndSupportMenusHideUpgradeAndTheRatingOneFollowsTheDemolitionRule)
{
    auto& rating = Place<cRatingBuilding>(0, 0, "raiting_button_2");
    auto& support = Place<cSupportBuilding>(2, 0, "help_button_1");
    for (const bool demolishAllowed : {false, true}) {
        SCOPED_TRACE(demolishAllowed);
        level->AllowDemolish(demolishAllowed);
        for (cBuilding* building : {static_cast<cBuilding*>(&rating), static_cast<cBuilding*>(&support)}) {
            // Both buttons start visible and enabled, so what the previous building hid cannot
            // pass for the work of this one.
            services->Plain().SetButtonState("sell", true, true);
            services->Plain().SetButtonState("remove", true, true);
            building->Select();
            building->OnSelected();
            const auto upgrade = services->Plain().GetButtonState("upgrade");
            EXPECT_FALSE(upgrade.visible || upgrade.enabled);
            // The support building keeps sell and remove under either rule. The rating building
            // loses them once the level allows demolition.
            const bool ownMenu = building == &support || !demolishAllowed;
            for (const char* button : {"sell", "remove"}) {
                EXPECT_EQ(services->Plain().GetButtonState(button).visible, ownMenu) << button;
                EXPECT_EQ(services->Plain().GetButtonState(button).enabled, ownMenu) << button;
            }
            EXPECT_TRUE(Logged("shop.UpdatePage"));
            // Without this, the page update of one building would satisfy the check for the next.
            services->log.clear();
            cBuilding::ClearSelection();
        }
    }
    // The page shown binds the sale of its own building.
    support.Select();
    support.OnSelected();
    // Both buildings have been selected by now, so the press must reach the one selected last.
    EXPECT_TRUE(services->Plain().Press("sell"));
    EXPECT_EQ(support.ProcessState(), cBuilding::STATE_SALE);

    rating.FillInfoPage();
    EXPECT_EQ(services->Plain().InfoPage(), "rating");
    EXPECT_EQ(Page("rating", "name.text_id"), "raiting_button_2");
    // The bag shows the people the building draws, 3 in the catalogue.
    EXPECT_EQ(Page("rating", "bag.text"), "3");
    support.FillInfoPage();
    EXPECT_EQ(services->Plain().InfoPage(), "support");
    // The description's text id is the type name followed by "_info".
    EXPECT_EQ(Page("support", "desc.text_id"), "help_button_1_info");
}

// Places the support building in cell 9, its centre at x 15 and y 25, and collects the marked
// cells after a frame. Then it checks how the range is shown and that an unowned building marks
// nothing.
TEST_F(BuildingFamiliesTest, CoverSupportMarksTheCellsUnderItsRangeWhileOwned)
{
    auto& support = Place<cSupportBuilding>(1, 1, "help_button_2");
    cGameObject* range = support.Range();
    ASSERT_NE(range, nullptr);
    EXPECT_FALSE(range->IsVisible());
    const auto covered = [&] {
        std::vector<int32_t> cells;
        // The field has 8 x 4 = 32 cells. Going through them in order keeps the list sorted for
        // the comparison.
        for (int32_t index = 0; index < 32; ++index)
            if (level->GetField().Cell(index).covered)
                cells.push_back(index);
        return cells;
    };
    Step();
    // Box a spans columns 1 and 2 of row 1, box b the cell below the building.
    EXPECT_EQ(covered(), (std::vector<int32_t>{9, 10, 17}));

    // Selected, the range shows on top at its own x and y.
    support.Select();
    support.OnSelected();
    EXPECT_TRUE(range->IsVisible());
    const cVector3 shown = range->Transform().GetWorldMatrix().GetTranslation();
    // The scene places the range at z 7, so -100 can only come from showing it.
    EXPECT_FLOAT_EQ(shown.z, -100.0f);
    EXPECT_FLOAT_EQ(shown.x, support.Transform().GetWorldMatrix().GetTranslation().x);
    cBuilding::ClearSelection();
    EXPECT_FALSE(range->IsVisible());

    // Old marks are wiped first, so any mark found after the step was set by the building during
    // that step.
    level->GetField().ClearCoverMarks();
    support.SetPlayerOwn(false);
    Step();
    EXPECT_TRUE(covered().empty());
}

// The range spans x 10 to 35 around the support building, or up to 33 once shrunk. It reaches the
// building in column 2, while column 5 starts at x 50.
TEST_F(BuildingFamiliesTest, ProtectSupportKeepsTheRepairableBuildingsInItsRangeFromBreaking)
{
    Place<cSupportBuilding>(1, 1, "help_button_0");
    auto& covered = Place<cIncomeBuilding>(2, 1, "income_button_2");
    auto& far = Place<cIncomeBuilding>(5, 1, "income_button_2");
    // One second of frames, after which the covered building must still have more than 4 seconds
    // of protection left.
    Step(4);
    EXPECT_GT(covered.ProtectionCountdown(), 4.0f);
    EXPECT_LE(far.ProtectionCountdown(), 0.0f);
    covered.TryBreak();
    // The same attempt is made on both buildings, so the difference in outcome comes from the
    // protection. The far one also shows that an attempt can succeed.
    far.TryBreak();
    EXPECT_FALSE(covered.IsBroken());
    EXPECT_TRUE(far.IsBroken());
}

// Ranges are looked up among a building's children, and these two have none. Loading, selecting,
// updating and deselecting must still work, with one log message for each missing range.
TEST_F(BuildingFamiliesTest, ContentWithoutRangesLoadsAndCoversNothing)
{
    // Created before the buildings, so that it also catches what loading them logs.
    const cLogCapture log;
    // Loaded from nothing: neither has any child.
    auto& support = *new cSupportBuilding(cSupportBuilding::KIND_COVER, "help_button_2", level);
    support.OnLoaded();
    auto& income = *new cIncomeBuilding("income_button_2", level);
    income.OnLoaded();
    for (cBuilding* building : {static_cast<cBuilding*>(&support), static_cast<cBuilding*>(&income)}) {
        building->Select();
        building->OnSelected();
        // A frame runs while each is selected, which takes both buildings through their updates
        // with no range to test or show.
        Step();
        cBuilding::ClearSelection();
    }
    EXPECT_EQ(income.TouristsInRange(), 0);
    EXPECT_TRUE(std::none_of(level->GetField().Cells().begin(), level->GetField().Cells().end(),
                             [](const FieldCell& cell) { return cell.covered; }));
    // A count of exactly 1 also means that the later selection and frames do not repeat the
    // message.
    EXPECT_EQ(log.Count("\"help_button_2\" has no \"range\""), 1);
    EXPECT_EQ(log.Count("\"income_button_2\" has no \"range_3\""), 1);
}

} // namespace
