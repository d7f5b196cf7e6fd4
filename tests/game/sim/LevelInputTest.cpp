// The player's input on a running level, driven through the input manager and
// the scene's input pass: the debug key, the rescue click, the carried
// building's footprint and its placing, road painting and the demolition tool.
#include "LevelFrameFixture.h"

#include "framework/MessageBoxes.h"
#include "profile/ProfileManager.h"
#include "sim/Building.h"
#include "support/LogCapture.h"

namespace {

constexpr uint8_t kF8ScanCode = 0x42;

// Adds field coordinates and a carried building to the frame fixture. MouseAt, SetButton and Key
// only set the device state, so a test runs InputFrame() afterwards for the level to see it. The
// results of Click are checked straight after the call.
class LevelInputTest : public cLevelFrameFixture
{
protected:
    // Rows count from the top while y grows upwards: in the footprint table below, y 35 lies in
    // row 2 and y 5 in row 5.
    cVector3 CellPoint(int32_t column, int32_t row) { return level->GetField().CellCenter(column, row); }
    const BuildingConfig* Config(const char* type) { return cBuildingCatalogue::Instance()->GetConfig(type); }
    // Sets the tool and the type straight on the cursor service, so no shop page takes part. The
    // pointer is the catalogue's own, which lets tests compare Carried() with Config() by address.
    void Carry(const char* type)
    {
        services->Plain().SetMode(iToolCursorService::MODE_BUILDING);
        services->Plain().SetCarried(Config(type));
    }
};

TEST_F(LevelInputTest, F8CompletesTheGoalsOnlyWithTheCheatFlagAndOnlyOnceTheLevelHasStarted)
{
    cProfileManager* profiles = cProfileManager::Instance();
    // The profile manager is a singleton that outlives the test, so its flag is put back at the
    // end. The loop uses only EXPECT checks, so a failed one cannot skip that.
    const bool savedCheat = profiles->IsCheatMode();
    const struct
    {
        bool cheat, started, completes;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cheat ? "cheat" : "no cheat") + (c.started ? ", started" : ", not started"));
        cLevel& bay = c.started ? StartLevel() : MakeLevel();
        profiles->SetCheatMode(c.cheat);
        services->log.clear();
        Key(kF8ScanCode, true);
        InputFrame();
        InputFrame(); // held: no second press
        Key(kF8ScanCode, false);
        // A frame with the key up separates the cases, so the next press does not look like the
        // same key still held.
        InputFrame();
        EXPECT_EQ(std::count(services->log.begin(), services->log.end(), "goals.ForceComplete"), c.completes ? 1 : 0);
        // HandleInput() returning true means the level keeps the input to itself, so the expected
        // value is the reverse of "started".
        EXPECT_EQ(bay.HandleInput(), !c.started) << "the children get input once the level has started";
    }
    profiles->SetCheatMode(savedCheat);
}

TEST_F(LevelInputTest, AClickOnTheDrowningTouristCallsTheHelicopterOnce)
{
    cLevel& bay = StartLevel();
    cGameObject& figure = Drown();
    const cVector3 swimmer = figure.Transform().GetWorldMatrix().GetTranslation();
    // The miss comes first, while no rescue is running, so a state of 0 can only mean that the
    // click was not taken.
    Click({swimmer.x + 20, swimmer.y, 0});
    EXPECT_EQ(bay.Rescue().State(), 0) << "a click beside the tourist";
    EXPECT_FALSE(bay.Helicopter()->IsVisible());

    // Emptied so that the check for "screen.LeaveShopPage" below covers the hit alone. A click
    // that places a building does log that line.
    services->log.clear();
    Click(swimmer);
    EXPECT_EQ(bay.Rescue().State(), 1);
    EXPECT_TRUE(bay.Helicopter()->IsVisible());
    EXPECT_TRUE(bay.Helicopter()->VisualTree().IsAnimationPlaying("spin")) << "the rotor turns from the call on";
    EXPECT_FALSE(figure.FindChild("tourist")->IsVisible());
    EXPECT_TRUE(figure.FindChild("rescue")->IsVisible());
    EXPECT_FALSE(figure.VisualTree().IsAnimationPlaying("build")) << "the struggle stops";
    EXPECT_FALSE(Logged("screen.LeaveShopPage")) << "the rescue click clears no selection";

    // State() would still read 1 if the second click began the rescue anew, so the helicopter's
    // position is compared as well.
    const cVector3 start = bay.Helicopter()->Transform().GetWorldMatrix().GetTranslation();
    Click(swimmer);
    EXPECT_EQ(bay.Rescue().State(), 1) << "one rescue at a time";
    EXPECT_EQ(bay.Helicopter()->Transform().GetWorldMatrix().GetTranslation().x, start.x);
}

TEST_F(LevelInputTest, TheFootprintIsCentredOnTheMouseCellAndFitsOnlyInsideTheField)
{
    // The top left cell is the mouse cell less half the size, rounded down. At {35, 35} the mouse
    // is in column 3, row 2: a size of 2 or 3 takes off 1 and gives 2, 1, while a size of 1 takes
    // off nothing.
    const struct
    {
        const char* label;
        const char* type;
        cVector3 mouse;
        bool fits;
        int32_t left, top; // the footprint's top left cell
    } cases[] = {
        {"one cell", "hut", {35, 35, 0}, true, 3, 2},
        {"two cells: the mouse cell is the lower right one", "lodge", {35, 35, 0}, true, 2, 1},
        {"three cells round the mouse cell", "hall", {35, 35, 0}, true, 2, 1},
        {"two cells at the right edge", "lodge", {155, 45, 0}, true, 14, 0},
        {"two cells over the left edge", "lodge", {5, 35, 0}, false, -1, 1},
        {"three cells over the top edge", "hall", {75, 55, 0}, false, 6, -1},
        {"two cells at the bottom edge", "lodge", {75, 5, 0}, true, 6, 4},
        {"land building on water", "hut", {55, 15, 0}, false, 5, 4},
        {"water building on water", "pier", {55, 15, 0}, true, 5, 4},
    };
    cLevel& bay = StartLevel();
    // Only the last two rows of the table cover this cell, so water decides nothing in the others.
    bay.GetField().SetCellWater(kDrownCell, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Carry(c.type);
        MouseAt(c.mouse);
        InputFrame();
        EXPECT_EQ(bay.FootprintFits(), c.fits);
        // The index is computed even when the footprint sticks out, so it may be negative or name
        // an unrelated cell: left -1, top 1 gives kWidth - 1, the last cell of the top row. It
        // means something only while FootprintFits() is true.
        EXPECT_EQ(bay.FootprintCell(), c.top * kWidth + c.left);
        const BuildingConfig* config = Config(c.type);
        // The preview snaps to the middle of the covered cells, not to the mouse: the lodge over
        // columns 2 and 3 is centred on x 30 with the mouse at 35. This holds for footprints that
        // do not fit too.
        const cBoundingBox span =
            bay.GetField().CellRectBounds({c.left, c.top, c.left + config->sizeX, c.top + config->sizeY});
        EXPECT_EQ(services->Plain().CarriedCentre().x, (span.min.x + span.max.x) / 2);
        EXPECT_EQ(services->Plain().CarriedCentre().y, (span.min.y + span.max.y) / 2);
        EXPECT_TRUE(bay.GetField().IsOverlayShown());
    }

    // Off the field the preview waits out of sight and a click places nothing.
    Carry("hut");
    MouseAt({-30, 20, 0});
    InputFrame();
    EXPECT_FALSE(bay.FootprintFits());
    // Zero is also the index of a real cell, so only FootprintFits() tells the two apart.
    EXPECT_EQ(bay.FootprintCell(), 0);
    EXPECT_EQ(services->Plain().CarriedCentre().x, -1000.0f);
    EXPECT_EQ(services->Plain().CarriedCentre().z, 1000.0f);
    Click({-30, 20, 0});
    EXPECT_TRUE(bay.GetField().Buildings().empty());
    EXPECT_EQ(services->Plain().Carried(), Config("hut")) << "still carried";

    // Over the field under the pause or the goals window the preview waits out of sight too,
    // and comes back under the mouse once the window is gone.
    for (bool options : {true, false}) {
        SCOPED_TRACE(options ? "pause window" : "goals window");
        services->Plain().SetOptionsVisible(options);
        services->Plain().SetGoalsWindowVisible(!options);
        // The hut fits at this point, as the first row of the table shows, so only the open window
        // can be what hides the preview.
        MouseAt({35, 35, 0});
        InputFrame();
        EXPECT_FALSE(bay.FootprintFits());
        EXPECT_EQ(services->Plain().CarriedCentre().x, -1000.0f);
        EXPECT_EQ(services->Plain().CarriedCentre().z, 1000.0f);
    }
    // The last pass of the loop left the options closed and the goals window open, so this closes
    // the only one left. The mouse is not moved again: the next input pass alone brings the
    // preview back.
    services->Plain().SetGoalsWindowVisible(false);
    InputFrame();
    EXPECT_TRUE(bay.FootprintFits());
    EXPECT_NE(services->Plain().CarriedCentre().x, -1000.0f);
}

TEST_F(LevelInputTest, AClickWhereTheFootprintFitsPlacesTheCarriedBuildingAndDropsIt)
{
    cLevel& bay = StartLevel();
    Carry("lodge");
    // Frozen beforehand, so the check below shows that placing lifts it.
    services->Plain().SetFrozen(true);
    services->log.clear();
    Click({35, 35, 0});
    ASSERT_EQ(bay.GetField().Buildings().size(), 1u);
    iFieldBuilding& placed = *bay.GetField().Buildings().front();
    EXPECT_EQ(placed.FieldObject().GetName(), "lodge");
    // Right and bottom are exclusive: columns 2 and 3, rows 1 and 2.
    EXPECT_EQ(placed.Cells(), (CellRect{2, 1, 4, 3}));
    EXPECT_TRUE(Logged("cursor.Cancel"));
    EXPECT_EQ(services->Plain().Mode(), iToolCursorService::MODE_NONE);
    EXPECT_FALSE(services->Plain().IsFrozen()) << "the player has acted";
    EXPECT_TRUE(Logged("screen.LeaveShopPage")) << "the selection was cleared";
}

TEST_F(LevelInputTest, ACarriedTypeOfAnySizeGivesAFootprintInRangeThatDoesNotFit)
{
    cLevel& bay = StartLevel();
    // Half of INT32_MAX is 1073741823, so the top row would be about minus that, and multiplying
    // it by the field's width no longer fits in 32 bits.
    for (const int32_t size : {INT32_MAX, kMaxFieldCells + 1}) {
        SCOPED_TRACE(size);
        BuildingConfig giant;
        giant.name = "giant";
        giant.sizeX = size;
        giant.sizeY = size;
        services->Plain().SetMode(iToolCursorService::MODE_BUILDING);
        services->Plain().SetCarried(&giant);
        MouseAt(CellPoint(8, 3));
        InputFrame();
        EXPECT_FALSE(bay.FootprintFits());
        // The cursor holds a plain pointer and the config lives on this pass's stack, so it is
        // taken away before the config goes.
        services->Plain().SetCarried(nullptr);
    }
}

TEST_F(LevelInputTest, AClickOnTheShopPageOrWhileItShowsTheSelectedBuildingNeitherPlacesNorClearsTheSelection)
{
    const struct
    {
        const char* label;
        bool cRecordingScreenServices::*flag;
    } cases[] = {
        {"the shop page under the mouse", &cRecordingScreenServices::shopUnderMouse},
        {"the building section shown", &cRecordingScreenServices::shopBuildVisible},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        cLevel& bay = StartLevel();
        Carry("lodge");
        (*services).*c.flag = true;
        services->log.clear();
        Click({35, 35, 0});
        EXPECT_TRUE(bay.GetField().Buildings().empty());
        EXPECT_FALSE(Logged("screen.LeaveShopPage")) << "the selected building stays selected";
        EXPECT_EQ(services->Plain().Carried(), Config("lodge"));

        (*services).*c.flag = false;
        // The counter-check: the spot itself is free and fits, so the flag alone stopped the first
        // click.
        Click({35, 35, 0});
        EXPECT_EQ(bay.GetField().Buildings().size(), 1u) << "the same click without the page places";
    }
}

TEST_F(LevelInputTest, TheRoadToolPaintsEveryCellTheMousePassesWhileTheButtonIsHeld)
{
    cLevel& bay = StartLevel();
    cField& field = bay.GetField();
    services->Plain().SetMode(iToolCursorService::MODE_ROAD);
    // The mouse is in place before the button goes down, so the stroke starts at column 2 and
    // nowhere else.
    MouseAt(CellPoint(2, 3));
    SetButton(true);
    InputFrame();
    for (int32_t column = 3; column <= 5; ++column) {
        MouseAt(CellPoint(column, 3));
        InputFrame();
    }
    MouseAt({-30, 20, 0}); // off the field: nothing
    InputFrame();
    SetButton(false);
    InputFrame();
    // The tool is still the road tool here; only the released button keeps column 9 free of road.
    MouseAt(CellPoint(9, 3));
    InputFrame();
    for (int32_t column = 0; column < kWidth; ++column)
        EXPECT_EQ(field.IsRoadCell(column, 3), column >= 2 && column <= 5) << column;

    services->Plain().SetMode(iToolCursorService::MODE_NONE);
    Click(CellPoint(9, 3));
    EXPECT_FALSE(field.IsRoadCell(9, 3)) << "no road without the tool";
}

TEST_F(LevelInputTest, TheDemolitionToolAsksTheBuildingUnderTheMouse)
{
    {
        cLogCapture quiet; // the boxes' scenes are not needed here
        cMessageBoxes::Create();
    }
    cLevel& bay = StartLevel();
    // Row 3, column 6: the second click hits this cell, while the first goes two columns to the
    // right.
    auto* hut = dynamic_cast<cBuilding*>(bay.GetField().PlaceBuilding(3 * kWidth + 6, "hut", true));
    ASSERT_NE(hut, nullptr);
    services->Plain().SetMode(iToolCursorService::MODE_DEMOLISH);
    Click(CellPoint(8, 3));
    cYesNoMessageBox* box = cMessageBoxes::YesNo();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->IsUp()) << "nothing stands there";

    Click(CellPoint(6, 3));
    EXPECT_TRUE(box->IsUp());
    // The answer is given by calling the handler, not by a click on the box. The building is still
    // there afterwards, in its demolition state, so reading it through the pointer is valid.
    box->OnYesClick(nullptr);
    EXPECT_EQ(hut->ProcessState(), cBuilding::STATE_DEMOLITION);
}

} // namespace
