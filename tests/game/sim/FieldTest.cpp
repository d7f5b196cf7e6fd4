/*
 * Exercises the field as a whole: cell geometry, building placement and removal, roads, the build
 * overlay, resets and the choice of drowning cells. Most tests load an ASCII map, make a few
 * calls, and compare the cells, drawn as text, and the log in which the test buildings and the
 * host record what the field asked of them. Load empties that log, so the expected entries begin
 * after it. FieldCellBox is shared state outside the fixture, and tests that change it directly
 * reset it before they end.
 */
#include "FieldFixture.h"

#include "core/Random.h"
#include "support/LogCapture.h"

#include <functional>
#include <set>

namespace {

using Rows = std::vector<std::string>;
using FieldTest = cFieldFixture;

TEST_F(FieldTest, WorldPositionsMapToCellsWithTheRightAndBottomEdgesOutside)
{
    Load({"....", "....", "...."});
    // Width 4, height 3, cells of 10: the box spans x 0..40 and y 0..30, row 0 at the top.
    struct Case
    {
        float x, y;
        bool inside;
        int32_t column, row;
    };
    // y grows upwards while rows count down: y = 15 is 15 below the top edge at 30, hence row 1.
    // The left and top edges belong to the field, so (0, 30) is cell 0, whereas x = 40 and y = 0
    // are already outside.
    const Case cases[] = {
        {15, 15, true, 1, 1}, {0, 30, true, 0, 0},   {39.9f, 0.1f, true, 3, 2},
        {40, 15, false, 0, 0}, {15, 0, false, 0, 0}, {-1, 15, false, 0, 0}, {15, 31, false, 0, 0},
    };
    for (const Case& c : cases) {
        // An impossible value, so the test can tell whether a failed lookup wrote to its outputs.
        int32_t column = -7, row = -7;
        EXPECT_EQ(field.WorldToCell({c.x, c.y, 0}, column, row), c.inside) << c.x << ", " << c.y;
        if (c.inside) {
            EXPECT_EQ(column, c.column);
            EXPECT_EQ(row, c.row);
        } else {
            EXPECT_EQ(column, -7) << "untouched";
        }
    }
    // Cell 5 is column 1, row 1. Its centre is at x = 10 + 5 and y = 30 - 10 - 5, both 15.
    const cVector3 centre = field.CellCenter(5 % 4, 5 / 4);
    EXPECT_FLOAT_EQ(centre.x, 15);
    EXPECT_FLOAT_EQ(centre.y, 15);
    // Init has set the shared cell box to the size of this field's cells.
    EXPECT_FLOAT_EQ(FieldCellBox.max.x - FieldCellBox.min.x, kCell);
}

TEST_F(FieldTest, BoxesFitToWholeCellsKeepingTheirOrigin)
{
    FieldCellBox = cBoundingBox({-15, -15, 0}, {15, 15, 0});
    // 40 x 20 units over cells of 30 round up to 2 x 1 cells, or 60 x 30 units. Both axes are
    // stretched by 1.5 about the origin, so x -10..30 becomes -15..45 and the origin stays at the
    // same fraction of the box. Depth is not scaled.
    cBoundingBox box({-10, -5, 1}, {30, 15, 2});
    int32_t columns = 0, rows = 0;
    FitBoxToCells(box, columns, rows);
    EXPECT_EQ(columns, 2);
    EXPECT_EQ(rows, 1);
    EXPECT_FLOAT_EQ(box.min.x, -15);
    EXPECT_FLOAT_EQ(box.max.x, 45);
    EXPECT_FLOAT_EQ(box.min.y, -7.5f);
    EXPECT_FLOAT_EQ(box.max.y, 22.5f);
    EXPECT_FLOAT_EQ(box.min.z, 1);

    // A flat box, or no cell box yet, is one cell and never a division by zero.
    cBoundingBox flat({5, 0, 0}, {5, 10, 0});
    FitBoxToCells(flat, columns, rows);
    EXPECT_EQ(columns, 1);
    EXPECT_EQ(rows, 1);
    FieldCellBox.Reset();
    box = cBoundingBox({-10, -5, 0}, {30, 15, 0});
    FitBoxToCells(box, columns, rows);
    EXPECT_EQ(columns, 1);
    EXPECT_EQ(rows, 1);
    // Without a cell size there is nothing to fit to, so the box keeps its extent.
    EXPECT_FLOAT_EQ(box.max.x, 30);
}

TEST_F(FieldTest, InitRefusesGridsWithoutCellsOrBeyondSixteenBitIndices)
{
    struct Case
    {
        int32_t width, height;
        bool accepted;
    };
    // With four vertices per cell, 128 x 128 cells need 65536 of them, exactly what 16-bit indices
    // can address; 129 x 128 need 66048. The product of -2 and -2 is a positive 4, so checking the
    // cell count alone would not be enough.
    for (const Case c : {Case{128, 128, true}, Case{129, 128, false}, Case{0, 4, false}, Case{-2, -2, false}}) {
        cField grid;
        cLogCapture capture;
        EXPECT_EQ(grid.Init(*this, MakeFieldObject(c.width, c.height)), c.accepted) << c.width << " x " << c.height;
        EXPECT_EQ(capture.Count("refused"), c.accepted ? 0 : 1);
        // A refused field stays empty and answers every call harmlessly.
        grid.PlaceRoad(0);
        // This holds for the accepted grid too, as it has no water.
        EXPECT_EQ(grid.RandomDrownCell(), -1);
        EXPECT_EQ(grid.Cells().size(), c.accepted ? size_t(c.width * c.height) : 0u);
    }
}

TEST_F(FieldTest, CellIndicesOutsideTheGridDoNothing)
{
    Load({"A.", ".."});
    // One below the range, the first index past the four cells, and one far beyond.
    for (const int32_t index : {-1, 4, 1000}) {
        field.PlaceRoad(index);
        field.SetCellType(index, "beach");
        field.SetCellAvailable(index, false);
        field.DemolishAt(index);
        EXPECT_EQ(field.PlaceBuilding(index, "A", true), nullptr);
        EXPECT_EQ(field.BuildingAtCell(index), nullptr);
    }
    EXPECT_EQ(Kinds(), (Rows{"0.", ".."}));
    // A building made and then thrown away would have logged its deletion.
    EXPECT_TRUE(log.empty());
}

TEST_F(FieldTest, PlacementMarksTheFootprintInTheOverlay)
{
    struct Case
    {
        const char* what;
        CellRect footprint;
        int32_t padType;
        bool fits;
        Rows marks; // after the check: 0 none, 1 fits, 2 does not
    };
    // A footprint over the edge fails as a whole: in the fourth case the free cell in row 1 is
    // marked 2 along with the occupied one above it. In the first case the cells that fit keep
    // their 1 and only the water cell gets 2. Pad type 0 fits nowhere, not even on free land.
    const Case cases[] = {
        {"land over one water cell", {0, 1, 2, 3}, 1, false, {"0000", "1100", "2100", "0000"}},
        {"jetty: water below land", {1, 2, 3, 4}, 3, true, {"0000", "0000", "0110", "0110"}},
        {"jetty upside down", {1, 1, 3, 3}, 3, false, {"0000", "0110", "0220", "0000"}},
        {"past the right edge", {3, 0, 5, 2}, 1, false, {"0002", "0002", "0000", "0000"}},
        {"over a road and a building", {2, 0, 4, 1}, 1, false, {"0022", "0000", "0000", "0000"}},
        {"pad type 0", {0, 0, 1, 1}, 0, false, {"2000", "0000", "0000", "0000"}},
    };
    for (const Case& c : cases) {
        // Loading again for each case clears the marks of the one before.
        Load({"..=A", "....", "~..~", "~~~~"});
        EXPECT_EQ(field.CheckPlacement(c.footprint, c.padType), c.fits) << c.what;
        EXPECT_EQ(Draw([](const FieldCell& cell) { return char('0' + cell.overlayMark); }), c.marks) << c.what;
    }
    // Tiles: free cells show 1, 2 (fits) or 3 (does not); others 3 when marked, else 0;
    // water shows 0 while a land building is carried.
    Load({"..=A", "....", "~..~", "~~~~"});
    field.CheckPlacement({1, 0, 4, 2}, 1);
    EXPECT_EQ(Tiles(), (Rows{"1233", "1222", "1111", "1111"}));
    // The marks from the check above stay in place; only the water tiles change, from 1 to 0.
    placingPadType = 1;
    field.RefreshOverlay();
    EXPECT_EQ(Tiles(), (Rows{"1233", "1222", "0110", "0000"}));
    // Hiding the overlay drops the marks, so the road and the building go from tile 3 to 0 and the
    // free cells from 2 to 1.
    field.ShowBuildOverlay(false);
    placingPadType = 0;
    field.RefreshOverlay();
    EXPECT_EQ(Tiles(), (Rows{"1100", "1111", "1111", "1111"}));
}

TEST_F(FieldTest, PlacedBuildingsTakeTheirCellsAndNearerDepths)
{
    Load({"....", "....", "...."});
    // Set before placing, because a new building is told the types of the cells it covers. Cells 5
    // and 6 form the lower row of the hotel.
    field.SetCellType(5, "beach");
    field.SetCellType(6, "garden");
    sizes["hotel"] = {0, 0, 2, 2};
    iFieldBuilding* first = field.PlaceBuilding(1, "hotel", false);
    // "kiosk" has no entry in sizes, so it takes one cell. It is passed as already built and
    // therefore adds nothing to the log.
    iFieldBuilding* second = field.PlaceBuilding(11, "kiosk", true);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(Kinds(), (Rows{".00.", ".00.", "...1"}));
    EXPECT_EQ(first->Cells(), (CellRect{1, 0, 3, 2}));
    const cVector3 firstAt = first->FieldObject().Transform().GetWorldMatrix().GetTranslation();
    const cVector3 secondAt = second->FieldObject().Transform().GetWorldMatrix().GetTranslation();
    // A building stands at the centre of its footprint: columns 1 and 2 span x 10..30, and rows 0
    // and 1 span y 10..30. The first building gets depth -5 and the next one -6.
    EXPECT_FLOAT_EQ(firstAt.x, 20);
    EXPECT_FLOAT_EQ(firstAt.y, 20);
    EXPECT_FLOAT_EQ(firstAt.z, -5);
    EXPECT_FLOAT_EQ(secondAt.z, -6);
    // Improvements in row-major order; only a new build starts and tells the script.
    EXPECT_EQ(log, (Rows{"hotel improved beach", "hotel improved garden", "hotel starts building", "OnBuild hotel"}));
    log.clear();
    // Changing the type of a cell under a standing building reports the improvement at once.
    field.SetCellType(2, "pool");
    EXPECT_EQ(log, (Rows{"hotel improved pool"}));
    // The cell right of a building is not its cell.
    EXPECT_EQ(field.BuildingAtCell(6), first);
    EXPECT_EQ(field.BuildingAtCell(7), nullptr);
    EXPECT_EQ(field.FindBuilding(second), second);
}

TEST_F(FieldTest, FootprintsBeyondAnyFieldStayInRangeAndTakeOnlyTheFieldsCells)
{
    Load({"....", "....", "...."});
    // The width of this rectangle does not fit into 32 bits, so the field has to limit the size
    // without overflowing.
    sizes["vast"] = {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    iFieldBuilding* vast = field.PlaceBuilding(5, "vast", true);
    ASSERT_NE(vast, nullptr);
    // Cell 5 is column 1, row 1, and each side is cut to kMaxFieldCells from there. The stored
    // footprint may reach past the field, but only the cells on the grid are taken.
    EXPECT_EQ(vast->Cells(), (CellRect{1, 1, 1 + kMaxFieldCells, 1 + kMaxFieldCells}));
    EXPECT_EQ(Kinds(), (Rows{"....", ".000", ".000"}));

    FieldCellBox = cBoundingBox({-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0});
    // With cells of one unit this box would need 2e30 columns, far more than an int32_t holds, so
    // the count must be limited before it is converted.
    cBoundingBox huge({-1e30f, -1e30f, 0}, {1e30f, 1e30f, 0});
    int32_t columns = 0, rows = 0;
    FitBoxToCells(huge, columns, rows);
    EXPECT_EQ(columns, kMaxFieldCells);
    EXPECT_EQ(rows, kMaxFieldCells);
    // Keeps the one-unit cell box from reaching later tests.
    FieldCellBox.Reset();
}

TEST_F(FieldTest, ScriptedBuildingsStandInFrontOfTheFieldWithoutCellTypesOrOnBuild)
{
    Load({"A...", "....", "...."});
    field.SetCellType(5, "beach");
    sizes["mill"] = {0, 0, 2, 2};
    // The mill covers cells 5, 6, 9 and 10, including the "beach" cell, yet the log below has no
    // improvement.
    iFieldBuilding* built = field.PlaceScriptedBuilding(5, "mill", true);
    iFieldBuilding* building = field.PlaceScriptedBuilding(3, "well", false);
    ASSERT_TRUE(built && building);
    EXPECT_EQ(Kinds(), (Rows{"0..2", ".11.", ".11."}));
    // The depth ignores the buildings already listed.
    EXPECT_FLOAT_EQ(built->FieldObject().Transform().GetWorldZ(), -5);
    EXPECT_FLOAT_EQ(building->FieldObject().Transform().GetWorldZ(), -5);
    EXPECT_EQ(log, (Rows{"scripted mill", "scripted well", "well starts building"}));
    log.clear();
    EXPECT_EQ(field.PlaceScriptedBuilding(6, "well", true), nullptr) << "taken";
    EXPECT_EQ(field.PlaceScriptedBuilding(12, "well", true), nullptr) << "outside";
    // There is one pair of entries for two refusals. The taken cell is noticed only after the host
    // has made the building, which is then deleted; the index outside the field is refused before
    // the host is asked.
    EXPECT_EQ(log, (Rows{"scripted well", "deleted well"}));
}

TEST_F(FieldTest, RemovingABuildingFreesItsCellsAndRenumbersTheOthers)
{
    Load({"AAB.", "AA.C", "...."});
    // Fetched before the removal, which shifts the list: B moves from index 1 to 0 and C from 2 to
    // 1.
    iFieldBuilding* first = field.Buildings()[0];
    iFieldBuilding* last = field.Buildings()[2];
    field.RemoveBuilding(first);
    EXPECT_EQ(Kinds(), (Rows{"..0.", "...1", "...."}));
    EXPECT_EQ(field.Buildings().back(), last);
    EXPECT_EQ(field.FindBuilding(first), nullptr);
    // Depths are not recomputed; a second removal of the same building is ignored.
    EXPECT_FLOAT_EQ(last->FieldObject().Transform().GetWorldZ(), -7);
    field.RemoveBuilding(first);
    EXPECT_EQ(Kinds(), (Rows{"..0.", "...1", "...."}));
    // Removal only takes the building off the field and leaves the object alive, so the test has
    // to delete it.
    delete &first->FieldObject();
}

TEST_F(FieldTest, OverlayShowsRangesOfOwnBuildingsAndDemolitionSparesTheHq)
{
    sizes["hq"] = {0, 0, 1, 1};
    Load({"A...", "...."});
    field.PlaceBuilding(2, "hq", true);
    // The cast is valid because this host creates nothing but cTestBuilding objects.
    static_cast<cTestBuilding*>(field.Buildings()[0])->playerOwn = false;
    log.clear();
    field.ShowBuildOverlay(true);
    EXPECT_TRUE(field.IsOverlayShown());
    EXPECT_EQ(log, (Rows{"A hides range", "hq shows range"}));
    log.clear();
    field.DemolishAt(2);
    field.DemolishAt(0);
    // Both calls update the ranges again, but only A is asked to demolish; for the "hq" the update
    // is all that happens.
    EXPECT_EQ(log, (Rows{"A hides range", "hq shows range", "A asked to demolish", "A hides range", "hq shows range"}));
}

TEST_F(FieldTest, InitAgainDeletesBuildingsAndRoadsAndResetsTheCells)
{
    Load({"A=~#", "...."});
    field.SetCellType(5, "beach");
    // The same field object is used again, so the grid keeps its size while its contents are
    // thrown away.
    ASSERT_TRUE(field.Init(*this, *m_fieldObject));
    EXPECT_EQ(log, (Rows{"deleted A"}));
    EXPECT_TRUE(m_level->FindChild("road") == nullptr);
    EXPECT_TRUE(field.Buildings().empty() && field.Roads().empty());
    EXPECT_EQ(Kinds(), (Rows{"....", "...."}));
    // The cell type is the exception: it survives a new Init, unlike water, availability, roads
    // and buildings.
    EXPECT_EQ(field.Cell(5).cellType, "beach");
    EXPECT_FALSE(field.IsOverlayShown());
}

TEST_F(FieldTest, AResetAfterAnyChangeRestoresTheCellsAndTheOverlay)
{
    // Each change reaches a field that a reset has just left as it was, and which the next
    // reset must not take for unchanged.
    struct Case
    {
        const char* what;
        std::function<void(cField&)> change;
    };
    // No single check below covers all of these. A checked footprint changes only marks and tiles,
    // which Kinds does not show, and the shown overlay has a flag of its own.
    const Case cases[] = {
        {"a cell made unavailable", [](cField& f) { f.SetCellAvailable(1, false); }},
        {"a cell made water", [](cField& f) { f.SetCellWater(2, true); }},
        {"a road", [](cField& f) { f.PlaceRoad(5); }},
        {"a building", [](cField& f) { f.PlaceBuilding(6, "A", true); }},
        {"a footprint checked", [](cField& f) { f.CheckPlacement({0, 0, 2, 1}, 2); }},
        {"the overlay shown", [](cField& f) { f.ShowBuildOverlay(true); }},
    };
    for (const Case& c : cases) {
        Load({"....", "...."});
        // Brings the field to its untouched state first, so that a second reset skipping its work
        // by mistake would leave the change visible.
        field.Reset();
        c.change(field);
        field.Reset();
        EXPECT_EQ(Kinds(), (Rows{"....", "...."})) << c.what;
        EXPECT_EQ(Tiles(), (Rows{"1111", "1111"})) << c.what;
        EXPECT_FALSE(field.IsOverlayShown()) << c.what;
        EXPECT_TRUE(field.Buildings().empty() && field.Roads().empty()) << c.what;
    }
}

TEST_F(FieldTest, RoadsJoinTheirNeighboursAndStayOffTakenCells)
{
    Load({"=.==", "===.", "=~#A"});
    // Refused: water, unavailable, a building, a road already there.
    for (const int32_t index : {9, 10, 11, 0})
        field.PlaceRoad(index);
    // The map's seven roads and none of the four refused ones.
    EXPECT_EQ(field.Roads().size(), 7u);
    // A piece depends on the neighbours, so the pieces are worked out once all roads are there.
    field.RefreshRoads();
    std::vector<std::string> pieces(3, std::string(4, ' '));
    // The piece is a sum of four direction bits, 0 to 15, shown as one hex digit. Cell 4 has roads
    // above, below and to the right: 8 + 2 + 1 = 11, or 'b'.
    for (const cRoad* road : field.Roads())
        pieces[size_t(road->CellIndex() / 4)][size_t(road->CellIndex() % 4)] = "0123456789abcdef"[road->Piece()];
    // 8 up, 4 left, 2 down, 1 right.
    EXPECT_EQ(pieces, (Rows{"2 34", "b5c ", "8   "}));
    const cVector3 at = field.Roads()[0]->Transform().GetWorldMatrix().GetTranslation();
    EXPECT_FLOAT_EQ(at.x, 5);
    EXPECT_FLOAT_EQ(at.y, 25);
    // Behind the buildings, which start at -5, since lower values are nearer.
    EXPECT_FLOAT_EQ(at.z, -3);
    // A road cell stores its road's place in the list: cells 0, 2, 3 and 4 were laid before cell
    // 5.
    EXPECT_EQ(field.Cell(5).index, 4);
}

TEST_F(FieldTest, DrownCellsAreOpenWaterAwayFromTheSidesAndOutsideCover)
{
    Load({"~~~~~~~", "~~~~~~~", "~~~A.~~"});
    field.SetCellAvailable(3, false);
    // Covers columns 2 and 3 of rows 0 and 1.
    cGameObject area("area", m_level);
    cGameObject* box = new cGameObject("box", &area);
    // The box reaches 1 unit into column 4, which stays unmarked, and covers 9.5 of the 10 units
    // of row 1, which is marked. Merely touching a cell is therefore not enough.
    box->Transform().SetLocalBounds(cBoundingBox({20, 10.5f, 0}, {41, 30.5f, 0}));
    field.MarkCoveredCells(area);
    EXPECT_EQ(Draw([](const FieldCell& cell) { return cell.covered ? 'c' : '.'; }),
              (Rows{"..cc...", "..cc...", "......."}));
    // Only columns 2 to 4 may drown; covered, unavailable, occupied and land cells may not.
    std::set<int32_t> seen;
    // A fixed seed and many more draws than candidates make it repeatable that each allowed cell
    // turns up.
    RandomSeedWith(7);
    for (int i = 0; i < 200; ++i)
        seen.insert(field.RandomDrownCell());
    // Of columns 2 to 4, rows 0 and 1 keep only column 4, and row 2 keeps only column 2, beside
    // the building and the land.
    EXPECT_EQ(seen, (std::set<int32_t>{4, 11, 16}));
    field.ClearCoverMarks();
    seen.clear();
    for (int i = 0; i < 300; ++i)
        seen.insert(field.RandomDrownCell());
    // Cells 2, 9 and 10 return with the cover gone; cell 3 is still unavailable.
    EXPECT_EQ(seen, (std::set<int32_t>{2, 4, 9, 10, 11, 16}));

    // All the water lies in the two outer columns of each side, so no candidate is left and the
    // result is -1.
    Load({"~~...~~", "~~...~~", "~~...~~"});
    EXPECT_EQ(field.RandomDrownCell(), -1);
}

} // namespace
