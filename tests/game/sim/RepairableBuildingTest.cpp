// Breakdowns and repairs: the repair icon's cycle, the protection of support buildings,
// the registry, the breakdown event and the script's break_building.
#include "UpgradableFixture.h"

#include "core/Random.h"
#include "framework/HintController.h"
#include "framework/PopupForm.h"
#include "sim/LevelEventKinds.h"

#include <algorithm>
#include <vector>

namespace {

// A building the breakdown event counts even while it earns nothing, as hotels are.
class cAlwaysCountedBuilding : public cUpgradableBuilding
{
public:
    using cUpgradableBuilding::cUpgradableBuilding;
    bool CountsWithoutIncome() const override { return true; }
};

// Matches the creator signature the catalogue's factory takes. The breakdown test registers it for
// "hut", so Place then makes huts that count without income, while the other tests keep the plain
// hut.
cBuilding* MakeAlwaysCounted(const std::string& typeName, cGameObject* parent)
{
    return new cAlwaysCountedBuilding(typeName, parent);
}

} // namespace

class RepairableBuildingTest : public cUpgradableFixture
{
protected:
    // The popup and the named descendant are both dereferenced unchecked, so call it only for a
    // building whose repair scenes are loaded.
    static std::string TextOf(const cRepairableBuilding& building, const char* text)
    {
        return building.RepairPopup()->FindDescendant(text)->GetPropertyByName("text");
    }
    // Matches whole lines only and counts from the last time the test cleared the log, so clear it
    // before the step being measured.
    size_t LogCount(const std::string& line) const
    {
        return size_t(std::count(services->log.begin(), services->log.end(), line));
    }
};

TEST_F(RepairableBuildingTest, ABreakShowsTheIconOnceAndAPaidRepairMakesTheBuildingWholeAgain)
{
    cUpgradableBuilding* inn = Place(0);
    ASSERT_NE(inn, nullptr);
    ASSERT_NE(inn->Icon().Object(), nullptr);
    ASSERT_NE(inn->RepairPopup(), nullptr);
    EXPECT_EQ(inn->RepairMaterials(), 4);
    EXPECT_EQ(inn->RepairWorkers(), 2);
    EXPECT_FALSE(inn->Icon().Object()->IsVisible());
    EXPECT_FALSE(Shows(*inn, "parent/repair"));
    // Hovering the icon shows the repair costs.
    const auto* supportHints = dynamic_cast<const cHintController*>(inn->FindChild("support_hints"));
    ASSERT_NE(supportHints, nullptr);
    // The hint has to hang on the icon's child "repair", not on the icon object itself, and has to
    // open this building's own popup. Matching only one of the two would accept a hint wired to
    // something else.
    const auto watchesIcon = [&](const HintEntry& entry) {
        return entry.object == inn->Icon().Object()->FindChild("repair") && entry.source.form == inn->RepairPopup();
    };
    EXPECT_TRUE(std::any_of(supportHints->Entries().begin(), supportHints->Entries().end(), watchesIcon));
    // One short of the 4 materials a repair costs, so the popup first shows its cost in font 31.
    // Once the stock reaches 5 the same label turns to font 29.
    record.levelMaterials = 3;
    services->log.clear();

    inn->Break();
    EXPECT_TRUE(inn->IsBroken());
    EXPECT_TRUE(inn->IsOutOfService());
    EXPECT_TRUE(Shows(*inn, "parent/repair"));
    EXPECT_FALSE(Shows(*inn, "income"));
    EXPECT_TRUE(inn->Icon().Object()->IsVisible());
    EXPECT_EQ(TextOf(*inn, "m"), "4");
    EXPECT_EQ(TextOf(*inn, "w"), "2");
    EXPECT_EQ(inn->RepairPopup()->FindDescendant("m")->GetPropertyByName("font_id"), "31");
    EXPECT_EQ(LogCount("hud.UpdateMinusState"), 1u);

    // The icon appears, works and disappears, once.
    std::vector<int32_t> states{inn->Icon().State()};
    // The list starts with the state right after the break and grows only on a change, so the
    // expected 1, 2, 3, 0 does not depend on how many steps each state lasts. A second cycle
    // within the 20 steps would add entries and fail the comparison.
    for (int32_t i = 0; i < 20; ++i) {
        Step();
        if (states.back() != inn->Icon().State())
            states.push_back(inn->Icon().State());
    }
    EXPECT_EQ(states, (std::vector<int32_t>{1, 2, 3, 0}));
    EXPECT_FALSE(inn->Icon().Object()->IsVisible());
    EXPECT_TRUE(inn->IsBroken());

    // Short of materials or workers, selecting it starts nothing.
    const struct
    {
        // A repair needs 4 materials and 2 workers. The first row lacks one material but has
        // workers to spare, the second has exactly enough materials but lacks one worker, so each
        // refusal has a single cause.
        int32_t materials, workers;
    } shortOf[] = {{3, 4}, {4, 1}};
    for (const auto& c : shortOf) {
        record.levelMaterials = c.materials;
        SetWorkers(c.workers);
        inn->OnSelected();
        EXPECT_EQ(inn->ProgressObject(), nullptr);
    }
    SetWorkers(4);
    // Five covers the cost of 4 and leaves the 1 checked after the repair starts. The record is
    // written directly, so a step runs before the label's font is read.
    record.levelMaterials = 5;
    Step();
    EXPECT_EQ(inn->RepairPopup()->FindDescendant("m")->GetPropertyByName("font_id"), "29");

    inn->Select();
    inn->OnSelected();
    EXPECT_EQ(cBuilding::Selected(), nullptr);
    // The materials are taken when the repair starts, 5 - 4 = 1, although the building stays
    // broken until the work ends.
    EXPECT_EQ(record.levelMaterials, 1);
    EXPECT_EQ(inn->ProcessSound(), "upgrade_process");
    EXPECT_EQ(inn->Icon().State(), cRepairIcon::STATE_DISAPPEARING);
    EXPECT_EQ(inn->RequiredWorkers(), 2);
    EXPECT_TRUE(inn->IsBroken()) << "until the repair ends";
    ASSERT_TRUE(StepUntil([&] { return inn->ProgressObject() == nullptr; }));

    EXPECT_FALSE(inn->IsBroken());
    EXPECT_EQ(Events(), "OnRepairComplete ");
    EXPECT_FALSE(Shows(*inn, "parent/repair"));
    EXPECT_TRUE(Shows(*inn, "income"));
    EXPECT_EQ(inn->UpgradeLevel(), 0) << "a repair upgrades nothing";
    EXPECT_EQ(record.busyWorkers, 0);
    // The repair leaves the countdown at exactly 0, and CanBreak wants it below 0. The building is
    // therefore spared until the next step takes the countdown negative.
    EXPECT_EQ(inn->ProtectionCountdown(), 0.0f);
    EXPECT_FALSE(inn->CanBreak());
    Step();
    EXPECT_TRUE(inn->CanBreak());
}

TEST_F(RepairableBuildingTest, TryBreakNeedsACountdownAtMostZeroAndCanBreakOneBelowZero)
{
    cUpgradableBuilding* nearby = Place(0);
    // The false leaves this inn unfinished. It lies under the same cover as the other one, so only
    // its state can explain why Protect leaves its countdown at 0.
    cUpgradableBuilding* building = Place(1, "inn", false);
    ASSERT_TRUE(nearby && building);
    auto* area = new cGameObject("area", level);
    auto* cover = new cGameObject("cover", area);
    // The bounds belong to a child named "cover", while Protect is handed the parent area. This
    // cover spans the test buildings; the far one starts at 5000 and reaches none of them.
    cover->Transform().SetLocalBounds(cBoundingBox({-1000, -1000, -10}, {1000, 1000, 10}));
    auto* farArea = new cGameObject("far", level);
    auto* farCover = new cGameObject("cover", farArea);
    farCover->Transform().SetLocalBounds(cBoundingBox({5000, 5000, -10}, {5100, 5100, 10}));
    // The bounds and positions were only just set, so the transforms are brought up to date from
    // the root before Protect tests the overlap.
    Root()->UpdateTransforms(false, false);

    // Protection holds only for a working building the area overlaps.
    nearby->Protect(*farArea);
    building->Protect(*area);
    EXPECT_EQ(nearby->ProtectionCountdown(), 0.0f);
    EXPECT_EQ(building->ProtectionCountdown(), 0.0f);
    nearby->Protect(*area);
    EXPECT_EQ(nearby->ProtectionCountdown(), cRepairableBuilding::kProtectionTime);

    // The row at 0 is the one that tells the two checks apart: TryBreak already breaks the
    // building there, while CanBreak still refuses.
    const struct
    {
        float countdown; // reached from 5 by Update
        bool canBreak, tryBreaks;
    } cases[] = {
        {5.0f, false, false},
        {0.0f, false, true},
        {-0.25f, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.countdown);
        // The row's position in the table picks the place: rows 0, 1 and 2 use places 2, 3 and 4,
        // since 0 and 1 are taken by the buildings above.
        cUpgradableBuilding* inn = Place(2 + int32_t(&c - cases));
        ASSERT_NE(inn, nullptr);
        inn->Protect(*area);
        // Protect sets the countdown to the full 5 s, so updating by the difference lands on the
        // row's value. For -0.25 that is an update of 5.25 s, which also shows that the countdown
        // does not stop at 0.
        inn->Update(cRepairableBuilding::kProtectionTime - c.countdown);
        EXPECT_FLOAT_EQ(inn->ProtectionCountdown(), c.countdown);
        EXPECT_EQ(inn->CanBreak(), c.canBreak);
        inn->TryBreak();
        EXPECT_EQ(inn->IsBroken(), c.tryBreaks);
    }
}

TEST_F(RepairableBuildingTest, TheRegistryListsLiveBuildingsOnceInTheOrderOfConstruction)
{
    // The registry is shared by the whole process, so the test compares against a copy of what it
    // held beforehand instead of expecting it to be empty.
    const std::vector<cRepairableBuilding*> before = RepairableRegistry::All();
    cUpgradableBuilding* first = Place(0);
    cUpgradableBuilding* second = Place(1, "shack");
    ASSERT_TRUE(first && second);
    Place<cBuilding>(2, "hut");
    // The inn is already registered by its construction. Adding it again must neither list it
    // twice nor move it behind the shack.
    RepairableRegistry::Add(*first);
    std::vector<cRepairableBuilding*> expected = before;
    expected.insert(expected.end(), {first, second});
    EXPECT_EQ(RepairableRegistry::All(), expected);
    level->RemoveBuilding(*first);
    delete first;
    expected.erase(std::find(expected.begin(), expected.end(), first));
    EXPECT_EQ(RepairableRegistry::All(), expected);
}

TEST_F(RepairableBuildingTest, WithoutRepairSignIconOrPopupABuildingStillBreaksAndIsRepaired)
{
    // Both scenes go before the shack is placed, so it is constructed without them and its icon
    // object and popup stay null.
    RemoveScene("repair");
    RemoveScene("repair_popup");
    cUpgradableBuilding* shack = Place(0, "shack");
    ASSERT_NE(shack, nullptr);
    EXPECT_EQ(shack->Icon().Object(), nullptr);
    EXPECT_EQ(shack->RepairPopup(), nullptr);
    EXPECT_EQ(shack->RepairMaterials(), 2);
    EXPECT_EQ(shack->RepairWorkers(), 1);
    EXPECT_FLOAT_EQ(shack->RepairTime(), 5.0f);
    shack->Break();
    EXPECT_TRUE(shack->IsBroken());
    Step();
    // Exactly the cost of 2, the smallest stock with which a repair may start.
    record.levelMaterials = 2;
    shack->OnSelected();
    ASSERT_TRUE(StepUntil([&] { return !shack->IsBroken(); }));
    EXPECT_EQ(Events(), "OnRepairComplete ");
}

TEST_F(RepairableBuildingTest, BreakBuildingFromTheScriptBreaksRegisteredBuildingsWhateverTheirState)
{
    cUpgradableBuilding* inn = Place(0);
    cUpgradableBuilding* unbuilt = Place(1, "inn", false);
    cBuilding* hut = Place<cBuilding>(2, "hut");
    ASSERT_TRUE(inn && unbuilt && hut);
    services->log.clear();
    // Only the first two ids name repairable buildings. The hut is a plain cBuilding, "0" names no
    // building and 'x' is not a number, so these must pass without effect and the HUD line appears
    // twice, not five times.
    for (const std::string& id : {IdOf(*inn), IdOf(*unbuilt), IdOf(*hut), std::string("0"), std::string("'x'")})
        RunLua("break_building(" + id + ")");
    RunLua("break_building()");
    EXPECT_TRUE(inn->IsBroken());
    EXPECT_TRUE(unbuilt->IsBroken());
    EXPECT_EQ(LogCount("hud.UpdateMinusState"), 2u);
    // Breaking a broken building repeats every step.
    RunLua("break_building(" + IdOf(*inn) + ")");
    EXPECT_EQ(LogCount("hud.UpdateMinusState"), 3u);
    // The second break starts the icon's cycle again from its first state.
    EXPECT_EQ(inn->Icon().State(), cRepairIcon::STATE_APPEARING);
}

TEST_F(RepairableBuildingTest, ABreakdownStrikesOnlyWhileAtLeastTwoWorkingOwnedBuildingsCount)
{
    cBuildingCatalogue::Instance()->Factory().Register("hut", &MakeAlwaysCounted);
    enum eSetup
    {
        EARNING,     // an inn, working and owned
        SILENT,      // a shack: it earns nothing
        COUNTED,     // a hut that counts without earning
        NOT_OWNED,   // an inn of another
        IN_PROCESS,  // an inn under an upgrade
        BROKEN,      // a broken inn
        FRESH,       // an inn whose countdown has not gone below 0
    };
    // Condition and Apply ask different things. Condition holds once a building of the target type
    // can break, so "one alone" qualifies; Apply also wants two that count, so nothing breaks
    // there. A fresh inn or one in process counts towards the two but is not struck itself.
    const struct
    {
        const char* label;
        std::vector<eSetup> setups;
        const char* target;
        bool qualifies;
        std::vector<bool> breaks; // per building: broken by one of the seeds
    } cases[] = {
        {"two earning", {EARNING, EARNING}, "inn", true, {true, true}},
        {"one alone", {EARNING}, "inn", true, {false}},
        {"beside a silent one", {EARNING, SILENT}, "inn", true, {false, false}},
        {"beside a counted one", {EARNING, COUNTED}, "inn", true, {true, false}},
        {"beside another's", {EARNING, NOT_OWNED}, "inn", true, {false, false}},
        {"beside one in process", {EARNING, IN_PROCESS}, "inn", true, {true, false}},
        {"beside a broken one", {EARNING, BROKEN}, "inn", true, {false, false}},
        {"one cannot break yet", {FRESH, EARNING}, "inn", true, {false, true}},
        {"none can break yet", {FRESH, FRESH}, "inn", false, {false, false}},
        {"other target", {EARNING, EARNING}, "shack", false, {false, false}},
    };
    record.levelMaterials = 1000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A case that expects a break in any building must break exactly one with each seed; the
        // others must break none.
        const bool strikes = std::find(c.breaks.begin(), c.breaks.end(), true) != c.breaks.end();
        std::vector<bool> broke(c.setups.size(), false);
        // One seed shows one random pick. Twenty of them, gathered in broke, have to reach each
        // building that may be struck: with two earning inns both end up true, though each round
        // breaks just one.
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            std::vector<cUpgradableBuilding*> buildings;
            for (size_t i = 0; i < c.setups.size(); ++i) {
                const eSetup setup = c.setups[i];
                const char* type = setup == SILENT ? "shack" : setup == COUNTED ? "hut" : "inn";
                cUpgradableBuilding* building = Place(int32_t(i), type);
                ASSERT_NE(building, nullptr);
                // One step takes the countdown below 0 and makes the building breakable. A fresh
                // one is updated by 0 s and stays at 0. This comes before the other setups change
                // the building's state.
                building->Update(setup == FRESH ? 0.0f : kStep);
                if (setup == NOT_OWNED)
                    building->SetPlayerOwn(false);
                if (setup == IN_PROCESS)
                    building->StartUpgrade();
                if (setup == BROKEN)
                    building->Break();
                buildings.push_back(building);
            }
            cBreakdownEvent event(*level);
            EXPECT_EQ(event.Condition(c.target), c.qualifies);
            // Seeded right before Apply, so that random numbers drawn while placing the buildings
            // cannot shift the pick.
            RandomSeedWith(seed);
            event.Apply(c.target);
            int32_t newlyBroken = 0;
            for (size_t i = 0; i < buildings.size(); ++i) {
                if (buildings[i]->IsBroken() && c.setups[i] != BROKEN) {
                    broke[i] = true;
                    ++newlyBroken;
                }
                // The next round places new buildings at the same indices, and one left over would
                // count towards the two.
                delete buildings[i];
            }
            EXPECT_EQ(newlyBroken, strikes ? 1 : 0) << seed;
        }
        EXPECT_EQ(broke, c.breaks);
    }
}
