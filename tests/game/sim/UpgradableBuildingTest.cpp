// Upgrade levels: the markers, the prices and values they set, the shop menu of a
// selected building and the upgrade process with a repair that interrupts it.
#include "UpgradableFixture.h"

#include "sim/UnlockFlags.h"

#include <array>
#include <map>

// Adds to the shared fixture a reader for the three level markers, so that a whole marker state
// can be compared at once.
class UpgradableBuildingTest : public cUpgradableFixture
{
protected:
    // A marker that the model lacks reads as false, the same as a hidden one.
    static std::array<bool, 3> Markers(const cGameObject& building)
    {
        return {Shows(building, "info/level_1"), Shows(building, "info/level_2"), Shows(building, "info/level_3")};
    }
};

TEST_F(UpgradableBuildingTest, TheUpgradePropertySetsALevelWithinZeroAndThreeAndWhatDependsOnIt)
{
    // The text is read up to the first character that is not part of the number, so "2 stars"
    // gives 2, and the result is clamped: "5" gives 3 and "-1" gives 0. The price is the
    // catalogue's upgrade cost of that level. The materials value is the base of 10 plus the
    // materials of every level reached: 10 + 3 = 13, + 5 = 18, + 7 = 25.
    const struct
    {
        const char* text;
        int32_t level;
        std::array<bool, 3> markers;
        int32_t price, materialsValue;
        bool meetsTwo;
    } cases[] = {
        {"0", 0, {false, false, false}, 100, 10, false},
        {"1", 1, {true, false, false}, 200, 13, false},
        {"2", 2, {true, true, false}, 300, 18, true},
        {"3", 3, {true, true, true}, 400, 25, true},
        {"5", 3, {true, true, true}, 400, 25, true},
        {"-1", 0, {false, false, false}, 100, 10, false},
        {"2 stars", 2, {true, true, false}, 300, 18, true},
    };
    cUpgradableBuilding* inn = Place(0);
    ASSERT_NE(inn, nullptr);
    EXPECT_TRUE(Shows(*inn, "info"));
    EXPECT_EQ(Markers(*inn), (std::array<bool, 3>{false, false, false}));
    // One building passes through all rows, so the later ones also check that markers go off again
    // when the level falls, as from 3 to 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        inn->SetPropertyByName("upgrade", c.text);
        EXPECT_EQ(inn->UpgradeLevel(), c.level);
        EXPECT_EQ(Markers(*inn), c.markers);
        EXPECT_EQ(inn->GetPrice(), c.price);
        EXPECT_EQ(inn->GetMaterialsValue(), c.materialsValue);
        EXPECT_EQ(inn->MeetsRequirement("upgrade", 2), c.meetsTwo);
        // The requirement name is case-sensitive. "Upgrade" is not the known name, and a
        // requirement the building does not know counts as met, even with a value above the top
        // level.
        EXPECT_TRUE(inn->MeetsRequirement("Upgrade", 9));
        EXPECT_EQ(inn->GetPropertyByName("upgrade"), "") << "the property cannot be read";
    }
    // Demolishing hides the whole info object, and the markers beneath it are not looked at again.
    inn->OnDemolished();
    EXPECT_FALSE(Shows(*inn, "info"));

    // A model without markers keeps its level all the same.
    cUpgradableBuilding* shack = Place(1, "shack");
    ASSERT_NE(shack, nullptr);
    shack->SetUpgradeLevel(2);
    EXPECT_EQ(shack->UpgradeLevel(), 2);
    shack->OnDemolished();
}

TEST_F(UpgradableBuildingTest, TheMenuShowsTheNextCostsAndTheButtonsForLevelStockAndDemolishFlag)
{
    using State = cPlainScreenServices::ButtonState;
    // Costs belong to the next level. At level 1 the upgrade needs 5 materials, so a stock of 4
    // leaves the button visible but disabled; at level 2 it needs 2 workers and one is not enough.
    // At the unlocked level the button is hidden, yet the costs are still written. At the top
    // level there is no next level and so no cost.
    const struct
    {
        const char* label;
        int32_t level, unlocked;
        bool broken, demolishAllowed;
        int32_t materials, workers;
        State upgrade, sellAndRemove;
        int32_t materialCost, workerCost; // -1: not shown
    } cases[] = {
        {"affordable", 0, 3, false, false, 3, 1, {true, true}, {true, true}, 3, 1},
        {"short of materials", 1, 3, false, false, 4, 4, {true, false}, {true, true}, 5, 2},
        {"short of workers", 2, 3, false, false, 9, 1, {true, false}, {true, true}, 7, 2},
        {"at the unlocked level", 1, 1, false, false, 9, 4, {false, true}, {true, true}, 5, 2},
        {"at the top level", 3, 3, false, false, 9, 4, {false, false}, {true, true}, -1, -1},
        {"demolishing allowed", 0, 3, false, true, 9, 4, {true, true}, {false, false}, 3, 1},
        {"broken", 0, 3, true, false, 9, 4, {true, true}, {true, true}, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Fresh services: no costs shown yet.
        services.reset();
        services = std::make_unique<cRecordingScreenServices>(*Root());
        cPlainScreenServices& shop = services->Plain();
        record.unlockFlags.clear();
        // Only the levels above the unlocked one get a false flag: with 1 unlocked these are
        // "inn#2" and "inn#3". A level without an entry counts as unlocked.
        for (int32_t level = c.unlocked + 1; level <= 3; ++level)
            record.unlockFlags["inn#" + std::to_string(level)] = false;
        cBuildingCatalogue::Instance()->MarkAvailable("inn");
        cUpgradableBuilding* inn = Place(0);
        ASSERT_NE(inn, nullptr);
        inn->SetUpgradeLevel(c.level);
        if (c.broken)
            inn->Break();
        level->AllowDemolish(c.demolishAllowed);
        record.levelMaterials = c.materials;
        SetWorkers(c.workers);
        // Each button starts out the other way, so that what the menu leaves unset shows.
        shop.SetButtonState("upgrade", !c.upgrade.visible, !c.upgrade.enabled);
        for (const char* button : {"sell", "remove"})
            shop.SetButtonState(button, !c.sellAndRemove.visible, !c.sellAndRemove.enabled);

        inn->Select();
        // Selecting may already write to the services, so the log is emptied here and shows the
        // menu update alone.
        services->log.clear();
        inn->UpdateMenu();
        if (!c.broken) {
            EXPECT_EQ(shop.GetButtonState("upgrade").visible, c.upgrade.visible);
            EXPECT_EQ(shop.GetButtonState("upgrade").enabled, c.upgrade.enabled);
            for (const char* button : {"sell", "remove"}) {
                EXPECT_EQ(shop.GetButtonState(button).visible, c.sellAndRemove.visible) << button;
                EXPECT_EQ(shop.GetButtonState(button).enabled, c.sellAndRemove.enabled) << button;
            }
            // The upgrade popup takes its x position from the building's place in the world.
            EXPECT_EQ(shop.UpgradePopupX(), inn->Transform().GetWorldMatrix().GetTranslation().x);
        } else {
            EXPECT_TRUE(services->log.empty()) << "a broken building's menu is left alone";
        }
        // A cost that was never shown is an empty optional and becomes -1, which no real cost in
        // the table uses.
        EXPECT_EQ(shop.LastUpgradeMaterialCost().value_or(-1), c.materialCost);
        EXPECT_EQ(shop.LastUpgradeWorkerCost().value_or(-1), c.workerCost);
        // The selection is cleared while the building still exists, then the building is deleted
        // so that the next row can use the same cell.
        cBuilding::ClearSelection();
        delete inn;
    }
}

TEST_F(UpgradableBuildingTest, AnUpgradePaysItsCostsRunsItsProcessAndRaisesTheLevelByOne)
{
    cUpgradableBuilding* inn = Place(0);
    ASSERT_NE(inn, nullptr);
    inn->SetUpgradeLevel(1);
    // Going from level 1 to 2 costs 5 materials, so a stock of 6 leaves 1.
    record.levelMaterials = 6;
    inn->Select();
    inn->OnSelected();
    ASSERT_TRUE(services->Plain().Press("upgrade"));
    EXPECT_EQ(cBuilding::Selected(), nullptr);
    EXPECT_TRUE(inn->IsUpgrading());
    EXPECT_EQ(record.levelMaterials, 1);
    EXPECT_EQ(inn->RequiredWorkers(), 2);
    EXPECT_EQ(inn->ProcessSound(), "upgrade_process");
    // An upgrade runs beside the building's own process state, which stays at working; IsUpgrading
    // tells the two apart.
    EXPECT_EQ(inn->ProcessState(), cBuilding::STATE_WORKING);
    // The progress object disappears when the process ends, so its absence marks completion.
    ASSERT_TRUE(StepUntil([&] { return inn->ProgressObject() == nullptr; }));
    EXPECT_FALSE(inn->IsUpgrading());
    EXPECT_EQ(inn->UpgradeLevel(), 2);
    EXPECT_EQ(Markers(*inn), (std::array<bool, 3>{true, true, false}));
    // Only the marker just gained plays its appearance; the one from the earlier level stays as it
    // was.
    EXPECT_TRUE(inn->FindByPath("info/level_2")->VisualTree().IsAnimationPlaying("appear"));
    EXPECT_FALSE(inn->FindByPath("info/level_1")->VisualTree().IsAnimationPlaying("appear"));
    EXPECT_EQ(Events(), "OnUpgradeComplete ");
    EXPECT_EQ(record.busyWorkers, 0);

    // A stale press at the top level or without the stock does nothing.
    const struct
    {
        // Level 3 has no further level however large the stock, and level 2 needs 7 materials
        // where only 6 are there. Neither press may take anything from the stock.
        int32_t level, materials;
    } refused[] = {{3, 100}, {2, 6}};
    for (const auto& c : refused) {
        inn->SetUpgradeLevel(c.level);
        record.levelMaterials = c.materials;
        inn->StartUpgrade();
        EXPECT_FALSE(inn->IsUpgrading());
        EXPECT_EQ(inn->ProgressObject(), nullptr);
        EXPECT_EQ(record.levelMaterials, c.materials);
    }
}

TEST_F(UpgradableBuildingTest, ABuildingBrokenDuringItsUpgradeEndsTheRepairAndTheUpgradeTogether)
{
    cUpgradableBuilding* inn = Place(0);
    ASSERT_NE(inn, nullptr);
    // Exactly the price of the first upgrade, so the stock is used up when the building breaks.
    record.levelMaterials = 3;
    inn->StartUpgrade();
    // The break has to hit an upgrade whose bar is already running, not one still waiting to
    // begin.
    ASSERT_TRUE(StepUntil([&] { return inn->IsBarRunning(); }));
    RunLua("break_building(" + IdOf(*inn) + ")");
    EXPECT_TRUE(inn->IsBroken());
    // One wait covers both processes: no progress object remains once the repair and the upgrade
    // are finished.
    ASSERT_TRUE(StepUntil([&] { return inn->ProgressObject() == nullptr; }));
    EXPECT_FALSE(inn->IsBroken());
    EXPECT_FALSE(inn->IsUpgrading());
    EXPECT_EQ(inn->UpgradeLevel(), 1);
    // Both script callbacks come, the repair's first, and each only once.
    EXPECT_EQ(Events(), "OnRepairComplete OnUpgradeComplete ");
}
