// Footprints fitted to whole cells, and the overlap test of buildings against areas.
#include "BuildingFixture.h"

#include "math/Matrix4.h"
#include "sim/Building.h"

#include <utility>

namespace {

using PlaceableTest = cBuildingFixture;

// The type's size in cells comes first; without one the model's size is rounded up to whole cells,
// so 85 units at 40 a cell take 3.
TEST_F(PlaceableTest, FootprintTakesTheTypeSizeOrTheModelSizeInCellsAroundTheSameOrigin)
{
    const cBoundingBox empty;
    const struct
    {
        const char* label;
        const char* typeName;
        float cell; // 0: no field yet
        cBoundingBox model;
        CellRect cells;
        // The origin keeps its share of the width: a model from -10 to 30 has it at a quarter, so
        // two cells of 40 run from -20 to 60.
        cBoundingBox footprint;
    } cases[] = {
        // Anchors 0.25 and 0.25 are kept.
        {"type size", "lodge", 40, {{-10, -5, 3}, {30, 15, 7}}, {0, 0, 2, 3}, {{-20, -30, 3}, {60, 90, 7}}},
        {"no type: model size", "shed", 40, {{0, -5, 0}, {85, 5, 1}}, {0, 0, 3, 1}, {{0, -20, 0}, {120, 20, 1}}},
        {"no type, flat model", "shed", 40, {{4, 4, 0}, {4, 4, 0}}, {0, 0, 1, 1}, {{4, 4, 0}, {4, 4, 0}}},
        {"no type, no model", "shed", 40, empty, {0, 0, 1, 1}, empty},
        // A flat or missing model box is centred on the type's cells.
        {"type, flat model", "lodge", 40, {{4, 4, 0}, {4, 4, 0}}, {0, 0, 2, 3}, {{-40, -60, 0}, {40, 60, 0}}},
        {"type, no field yet", "lodge", 0, {{-10, -5, 0}, {30, 15, 0}}, {0, 0, 2, 3}, {{-10, -5, 0}, {30, 15, 0}}},
        {"type without size", "plot", 40, {{-10, -10, 0}, {10, 10, 0}}, {0, 0, 1, 1}, {{-20, -20, 0}, {20, 20, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The cell box is shared by the cases, so the one without a field has to empty what the
        // case before it set.
        if (c.cell > 0)
            SetCellSize(c.cell, c.cell);
        else
            FieldCellBox = cBoundingBox();
        cBuilding building(c.typeName, Root());
        // Values that differ from the expected ones, to show that loading puts the rectangle back
        // at 0, 0 and fills in its size.
        building.Cells() = {5, 6, 0, 0};
        building.Transform().SetLocalBounds(c.model);
        building.OnLoaded();
        EXPECT_EQ(building.Cells(), c.cells);
        // Loading writes the fitted box to the transform's bounds as well, so both must agree.
        for (const cBoundingBox* box : {&building.Footprint(), &building.Transform().GetLocalBounds()}) {
            EXPECT_FLOAT_EQ(box->min.x, c.footprint.min.x);
            EXPECT_FLOAT_EQ(box->min.y, c.footprint.min.y);
            EXPECT_FLOAT_EQ(box->min.z, c.footprint.min.z);
            EXPECT_FLOAT_EQ(box->max.x, c.footprint.max.x);
            EXPECT_FLOAT_EQ(box->max.y, c.footprint.max.y);
            EXPECT_FLOAT_EQ(box->max.z, c.footprint.max.z);
        }
    }
}

TEST_F(PlaceableTest, OverlapsCountsFromFourUnitsOfSharedWidthWhateverTheHeight)
{
    SetCellSize(40, 40);
    auto* kiosk = new cBuilding("kiosk", Root()); // x -20..20 around its place
    kiosk->OnLoaded();
    cMatrix4 place = cMatrix4::Identity;
    place.SetTranslation({100, 0, -30});
    kiosk->Transform().SetLocalMatrix(place);

    // The range has no box of its own here; its children carry them, and the far one lies clear of
    // the building, so a single child decides.
    auto* area = new cGameObject("range", Root());
    place.SetTranslation({-50, 10, 0});
    area->Transform().SetLocalMatrix(place);
    auto* far = new cGameObject("far", area);
    far->Transform().SetLocalBounds({{0, 0, 0}, {10, 10, 0}});
    auto* near = new cGameObject("near", area);
    // 40 units wide, its left edge at the child's place; y spans the building's.
    near->Transform().SetLocalBounds({{0, -40, 500}, {40, 20, 600}});
    const struct
    {
        float nearLeft; // world x of the near child's left edge
        // The building covers 80 to 120: from 116 the child shares 4 units with it, from 117 just
        // 3. On the other side, 44 reaches to 84 and 43 to 83.
        bool overlaps;
    } cases[] = {{116, true}, {117, false}, {44, true}, {43, false}, {80, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nearLeft);
        // The range stands at -50, so 50 is added to get the child's local place from its world
        // one.
        place.SetTranslation({c.nearLeft + 50, 0, 0});
        near->Transform().SetLocalMatrix(place);
        // Overlaps works on world places, which follow the new local matrices once the tree is
        // updated.
        Root()->UpdateTransforms(false, false);
        EXPECT_EQ(kiosk->Overlaps(*area), c.overlaps);
    }
    // The building itself moves: the test follows it there and back.
    for (const auto& [x, overlaps] : {std::pair{400.0f, false}, std::pair{100.0f, true}}) {
        SCOPED_TRACE(x);
        // The near child still covers 80 to 120 from the last case, so a building at 400 misses it
        // and one at 100 meets it fully.
        place.SetTranslation({x, 0, -30});
        kiosk->Transform().SetLocalMatrix(place);
        Root()->UpdateTransforms(false, false);
        EXPECT_EQ(kiosk->Overlaps(*area), overlaps);
    }
}

} // namespace
