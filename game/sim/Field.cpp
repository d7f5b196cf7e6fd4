/*
 * Keeps the level's grid and everything derived from it in step. Each cell records what stands on
 * it and that object's place in the building or road list; the walk codes used by the path
 * searches and the overlay tiles are worked out from the cells. Placing goes through SetDown or
 * PlaceRoad, which write the list index into the cells before the object joins its list, and
 * removal renumbers the cells behind the gap. CheckPlacement leaves marks that RefreshOverlay
 * turns into tiles. Init must succeed before anything can be placed.
 */
#include "sim/Field.h"

#include "core/Logger.h"
#include "core/Random.h"
#include "framework/GameObject.h"
#include "framework/SceneManager.h"
#include "math/Matrix4.h"
#include "sim/Road.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The first number is the cell asked for, the second the one in the way; they differ when another
// part of the footprint is blocked.
void TellCellTaken(const std::string& typeName, int32_t index, int32_t cell)
{
    LOG_WARNING("No building of type \"%s\" is placed at cell %d: cell %d is taken", typeName.c_str(), index, cell);
}

cMatrix4 Translation(const cVector3& position)
{
    cMatrix4 matrix = cMatrix4::Identity;
    matrix.SetTranslation(position);
    return matrix;
}

// trunc(value), kept within [low, high] before the conversion.
int32_t TruncWithin(float value, int32_t low, int32_t high)
{
    // Written as a negated test so that NaN gives low too. Converting a float outside the int
    // range is undefined, hence the limits come first.
    if (!(value > float(low)))
        return low;
    if (!(value < float(high)))
        return high;
    return int32_t(value);
}

} // namespace

bool cField::Init(iFieldHost& host, cGameObject& fieldObject)
{
    // Only a first successful call reads the arguments; later ones go straight to the reset. A
    // refused field leaves the pointer null, so Init can be tried again.
    if (!m_fieldObject) {
        const int32_t width = std::atoi(fieldObject.GetPropertyByName("width").c_str());
        const int32_t height = std::atoi(fieldObject.GetPropertyByName("height").c_str());
        const cBoundingBox box = fieldObject.Transform().GetLocalBounds();
        // The product is taken in 64 bits: 70000 x 70000 would overflow int32 and might slip under
        // the limit.
        if (width <= 0 || height <= 0 || int64_t(width) * height > cFieldOverlay::kMaxCells) {
            LOG_ERROR("The field \"%s\" of %d x %d cells is refused: a field holds 1 to %u cells",
                      fieldObject.GetName().c_str(), width, height, cFieldOverlay::kMaxCells);
            return false;
        }
        // The negated comparisons also refuse a box whose extent is NaN; the cell sizes below are
        // divisors later and must not be zero.
        if (box.IsEmpty() || !(box.max.x > box.min.x) || !(box.max.y > box.min.y)) {
            LOG_ERROR("The field \"%s\" is refused: its box has no width or height", fieldObject.GetName().c_str());
            return false;
        }
        m_host = &host;
        m_fieldObject = &fieldObject;
        fieldObject.SetVisible(false);
        fieldObject.SetPropertyByName("filter", "true");
        m_width = width;
        m_height = height;
        m_fieldBox = box;
        // A box 20 units wide with 10 columns gives cells 2 units wide.
        m_cellWidth = (box.max.x - box.min.x) / float(width);
        m_cellHeight = (box.max.y - box.min.y) / float(height);
        m_cellBox = cBoundingBox({-m_cellWidth / 2, -m_cellHeight / 2, 0}, {m_cellWidth / 2, m_cellHeight / 2, 0});
        FieldCellBox = m_cellBox;
        cVisual* visual = fieldObject.GetVisual();
        m_overlay.Build(visual ? visual->GetMeshInstance() : nullptr, width, height, box);
        // The box turns into world space only here, after the cell sizes and the overlay have been
        // taken from the local one.
        m_fieldBox.Transform(fieldObject.Transform().GetWorldMatrix());
    }
    Reset();
    return true;
}

void cField::Reset()
{
    if (!m_fieldObject)
        return;
    // A field no change has reached since its last reset is reset already: its cells and
    // overlay, which a large field's outgrow the caches, are not walked again.
    const bool untouched = m_untouched && m_buildings.empty() && m_roads.empty();
    // Read before the lists are emptied below, because a listed building or road also means that
    // cells have changed.
    if (!untouched)
        ResetCells();
    m_untouched = true;
    // The objects delete themselves from the level; the lists go first so that nothing
    // reaches a half-deleted one.
    std::vector<iFieldBuilding*> buildings;
    buildings.swap(m_buildings);
    std::vector<cRoad*> roads;
    roads.swap(m_roads);
    // The field owns what it lists. A building that calls RemoveBuilding while it is deleted is no
    // longer found there, and the call does nothing.
    for (iFieldBuilding* building : buildings)
        delete &building->FieldObject();
    for (cRoad* road : roads)
        delete road;
    m_fieldObject->SetVisible(false);
    if (!untouched)
        RefreshOverlay();
}

void cField::ResetCells()
{
    // A new grid's cells are made reset: a large grid outgrows the caches, so it is not
    // walked again.
    const bool made = m_cells.empty();
    m_cells.resize(size_t(m_width) * size_t(m_height));
    // A reset cell is available and free, so every walk code can be filled in without asking
    // WalkOf.
    m_walks.assign(m_cells.size(), WalkFree);
    if (made)
        return;
    // Cell types and cover marks are left alone: they outlast a reset.
    for (FieldCell& cell : m_cells) {
        cell.available = true;
        cell.kind = CellFree;
        cell.water = 0;
        cell.overlayMark = MarkNone;
        cell.index = -1;
    }
}

// Changes of a cell's kind after a reset go through here, so that the walk code follows and the
// next reset knows it has work to do. The index must be a valid cell.
void cField::SetCell(int32_t index, int32_t kind, int32_t listIndex)
{
    FieldCell& cell = m_cells[size_t(index)];
    cell.kind = kind;
    cell.index = listIndex;
    m_walks[size_t(index)] = WalkOf(cell);
    m_untouched = false;
}

bool cField::IsRoadCell(int32_t column, int32_t row) const
{
    // Both coordinates are checked because the flat index would wrap: column -1 of row 1 would
    // read the last cell of row 0.
    return column >= 0 && column < m_width && row >= 0 && row < m_height &&
           m_cells[size_t(row * m_width + column)].kind == CellRoad;
}

bool cField::IsOverlayShown() const
{
    return m_fieldObject && m_fieldObject->IsVisible();
}

bool cField::WorldToCell(const cVector3& position, int32_t& column, int32_t& row) const
{
    if (!m_fieldObject)
        return false;
    // Also turns NaN away, and keeps the divisions below from going negative, where truncation
    // towards zero would put a position just left of the field into column 0.
    if (!(position.x >= m_fieldBox.min.x && position.x <= m_fieldBox.max.x && position.y >= m_fieldBox.min.y &&
          position.y <= m_fieldBox.max.y))
        return false;
    // With the left edge at 0 and cells 2 wide, x = 5 gives column 2. Rows count down from the top
    // edge: with it at 10 and cells 2 high, y = 9 gives row 0.
    const int32_t c = int32_t((position.x - m_fieldBox.min.x) / m_cellWidth);
    const int32_t r = int32_t((m_fieldBox.max.y - position.y) / m_cellHeight);
    // The right and bottom edges belong to no cell.
    if (c >= m_width || r >= m_height)
        return false;
    // The outputs are written on success only; after false they hold what the caller put there.
    column = c;
    row = r;
    return true;
}

// Cells outside the grid get a centre as well, which SetDown needs for a footprint that hangs over
// the edge. With the left edge at 0 and cells 2 wide, column 2 is centred at x = 5.
cVector3 cField::CellCenter(int32_t column, int32_t row) const
{
    cBoundingBox box;
    const cVector3 corner{m_fieldBox.min.x + float(column) * m_cellWidth, m_fieldBox.max.y - float(row) * m_cellHeight,
                          0};
    box.Include(corner);
    box.Include({corner.x + m_cellWidth, corner.y - m_cellHeight, 0});
    return {(box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2, 0};
}

cBoundingBox cField::CellRectBounds(const CellRect& rect) const
{
    cBoundingBox box;
    box.Include(CellCenter(rect.left, rect.top));
    // Right and bottom are exclusive, so the last cell is one less. A single cell gives a box of
    // one point, whose middle is still the cell's centre.
    box.Include(CellCenter(rect.right - 1, rect.bottom - 1));
    return box;
}

void cField::SetCellAvailable(int32_t index, bool available)
{
    if (!IsCell(index))
        return;
    m_cells[size_t(index)].available = available;
    // Availability is part of the walk code, so the two change together.
    m_walks[size_t(index)] = WalkOf(m_cells[size_t(index)]);
    m_untouched = false;
}

void cField::SetCellWater(int32_t index, bool water)
{
    if (!IsCell(index))
        return;
    m_cells[size_t(index)].water = water ? 1 : 0;
    m_untouched = false;
}

void cField::SetCellType(int32_t index, const std::string& cellType)
{
    if (!IsCell(index))
        return;
    // The untouched flag stays as it is, since a reset does not restore cell types.
    m_cells[size_t(index)].cellType = cellType;
    if (iFieldBuilding* building = BuildingAtCell(index))
        building->AddImprovement(cellType);
}

// Adds its marks to those already there; ShowBuildOverlay or a reset clears them.
bool cField::CheckPlacement(const CellRect& footprint, int32_t padType)
{
    const bool outOfBounds = footprint.left < 0 || footprint.top < 0 || footprint.right > m_width ||
                             footprint.bottom > m_height;
    bool fits = !outOfBounds;
    // A footprint reaching over the edge fits nowhere, yet its part inside the grid is still
    // marked blocked for the player to see.
    const CellRect inside = footprint.ClampedTo(m_width, m_height);
    m_untouched = false;
    for (int32_t row = inside.top; row < inside.bottom; ++row)
        for (int32_t column = inside.left; column < inside.right; ++column) {
            FieldCell& cell = m_cells[size_t(row * m_width + column)];
            if (outOfBounds) {
                cell.overlayMark = MarkBlocked;
                continue;
            }
            if (!cell.available || cell.kind != CellFree) {
                cell.overlayMark = MarkBlocked;
                fits = false;
                continue;
            }
            const bool water = cell.water != 0;
            // Type 3 wants water exactly on the bottom row: for rows 4 to 6 (bottom = 7), row 6
            // must be water and rows 4 and 5 land.
            const bool cellFits = (padType == 1 && !water) || (padType == 2 && water) ||
                                  (padType == 3 && water == (row == footprint.bottom - 1));
            cell.overlayMark = cellFits ? MarkFits : MarkBlocked;
            // The loop goes on after a misfit so that every cell of the footprint gets its mark.
            fits = fits && cellFits;
        }
    RefreshOverlay();
    return fits;
}

// The host makes the building, SetDown claims the cells, and only then does the build start. When
// SetDown fails it has already deleted the building, so the pointer must not be used again.
iFieldBuilding* cField::PlaceBuilding(int32_t index, const std::string& typeName, bool alreadyBuilt)
{
    if (!IsCell(index))
        return nullptr;
    iFieldBuilding* building = m_host->CreateBuilding(typeName);
    if (!building) {
        LOG_WARNING("No building of type \"%s\" could be made for cell %d", typeName.c_str(), index);
        return nullptr;
    }
    // Newer buildings lie nearer the viewer.
    if (!SetDown(*building, typeName, index, float(m_buildings.size()), true))
        return nullptr;
    if (!alreadyBuilt) {
        building->StartBuild();
        m_host->OnBuild(*building);
    }
    // SetDown has written this list position into the cells, so no other building may join or
    // leave the list in between.
    m_buildings.push_back(building);
    cGameObject& object = building->FieldObject();
    // The place given by SetDown has to reach the transforms before the motion takes its base from
    // them.
    if (cSceneManager* scene = cSceneManager::Get())
        scene->UpdateTransforms(&object);
    object.Motion().CaptureBaseTransform(false);
    RefreshRoads();
    return building;
}

iFieldBuilding* cField::PlaceScriptedBuilding(int32_t index, const std::string& typeName, bool alreadyBuilt)
{
    if (!IsCell(index))
        return nullptr;
    iFieldBuilding* building = m_host->CreateScriptedBuilding(typeName);
    if (!building) {
        LOG_WARNING("No scripted building of type \"%s\" could be made for cell %d", typeName.c_str(), index);
        return nullptr;
    }
    // Depth 0 keeps scripted buildings out of the stacking by list size.
    if (!SetDown(*building, typeName, index, 0.0f, false))
        return nullptr;
    if (!alreadyBuilt)
        building->StartBuild();
    m_buildings.push_back(building);
    RefreshRoads();
    return building;
}

bool cField::IsFirstCellFree(int32_t index, const std::string& typeName) const
{
    if (!IsCell(index))
        return false;
    if (m_cells[size_t(index)].kind == CellFree)
        return true;
    // The wanted cell is itself the one in the way, hence the same index twice.
    TellCellTaken(typeName, index, index);
    return false;
}

bool cField::SetDown(iFieldBuilding& building, const std::string& typeName, int32_t index, float depth,
                     bool takeImprovements)
{
    const int32_t column = index % m_width, row = index / m_width;
    // A reference into the building: on entry only the rectangle's size counts, on return it holds
    // grid cells. Index 23 on a field 10 wide is column 3, row 2, so {0, 0, 2, 3} becomes {3, 2,
    // 5, 5}.
    CellRect& rect = building.Cells();
    // No footprint outgrows a field: the sizes stay in range whatever the building holds.
    const auto side = [](int32_t low, int32_t high) {
        // Subtracting in 64 bits cannot overflow, and an inverted rectangle gets size 0.
        return int32_t(std::clamp<int64_t>(int64_t(high) - low, 0, kMaxFieldCells));
    };
    rect = {column, row, column + side(rect.left, rect.right), row + side(rect.top, rect.bottom)};
    // A cell holds one building or road: the list index it keeps must stay true.
    const CellRect inside = rect.ClampedTo(m_width, m_height);
    // All cells are checked before one is written, so a refusal leaves the grid as it was. Cells
    // beyond the edge are not checked and do not prevent placing.
    for (int32_t r = inside.top; r < inside.bottom; ++r)
        for (int32_t c = inside.left; c < inside.right; ++c)
            if (m_cells[size_t(r * m_width + c)].kind != CellFree) {
                TellCellTaken(typeName, index, r * m_width + c);
                delete &building.FieldObject();
                return false;
            }

    // The place the building will take once the caller appends it.
    const int32_t listIndex = int32_t(m_buildings.size());
    const cBoundingBox span = CellRectBounds(rect);
    // The middle of the footprint. With the field at z = 0, a building placed with depth 2 stands
    // at z = -7.
    const cVector3 position{(span.min.x + span.max.x) / 2, (span.min.y + span.max.y) / 2,
                            m_fieldObject->Transform().GetWorldZ() - 5 - depth};
    building.FieldObject().Transform().SetWorldMatrix(Translation(position));

    for (int32_t r = inside.top; r < inside.bottom; ++r)
        for (int32_t c = inside.left; c < inside.right; ++c) {
            const int32_t cell = r * m_width + c;
            SetCell(cell, CellBuilding, listIndex);
            if (takeImprovements && !m_cells[size_t(cell)].cellType.empty())
                building.AddImprovement(m_cells[size_t(cell)].cellType);
        }
    return true;
}

void cField::PlaceRoad(int32_t index)
{
    if (!IsCell(index))
        return;
    const FieldCell& cell = m_cells[size_t(index)];
    // Water refuses a road whatever the cell's availability, unlike a building, whose pad type is
    // judged in CheckPlacement and not when it is placed.
    if (!cell.available || cell.kind != CellFree || cell.water)
        return;
    // The index is taken before the road is appended, so it is the new road's place in the list.
    SetCell(index, CellRoad, int32_t(m_roads.size()));
    cRoad* road = new cRoad(index, *this, *m_host);
    m_roads.push_back(road);
    cVector3 position = CellCenter(index % m_width, index / m_width);
    // Roads take their depth from the level object, buildings from the field object.
    position.z = m_host->LevelObject().Transform().GetWorldZ() - 3;
    road->Transform().SetWorldMatrix(Translation(position));
}

// Takes the building off the grid without deleting it; that is left to the caller.
void cField::RemoveBuilding(const iFieldBuilding* building)
{
    const auto found = std::find(m_buildings.begin(), m_buildings.end(), building);
    if (found == m_buildings.end())
        return;
    const int32_t removed = int32_t(found - m_buildings.begin());
    m_buildings.erase(found);
    for (size_t i = 0; i < m_cells.size(); ++i) {
        const FieldCell& cell = m_cells[i];
        if (cell.kind != CellBuilding)
            continue;
        // Later buildings have moved down one place, and their cells must follow. Removing number
        // 1 of four frees its cells and turns 2 into 1 and 3 into 2.
        if (cell.index == removed)
            SetCell(int32_t(i), CellFree, -1);
        else if (cell.index > removed)
            SetCell(int32_t(i), CellBuilding, cell.index - 1);
    }
    // Passing the present state keeps the overlay shown or hidden, while ranges, marks and tiles
    // are brought up to date.
    ShowBuildOverlay(IsOverlayShown());
}

iFieldBuilding* cField::FindBuilding(const iFieldBuilding* building) const
{
    // The pointer is only compared, never followed, so this can tell whether a building is still
    // listed.
    const auto found = std::find(m_buildings.begin(), m_buildings.end(), building);
    return found == m_buildings.end() ? nullptr : *found;
}

iFieldBuilding* cField::BuildingAtCell(int32_t index) const
{
    if (!IsCell(index))
        return nullptr;
    // Placing never lets two buildings share a cell, so the cell knows its building.
    const FieldCell& cell = m_cells[size_t(index)];
    // The size check matters while a building is being placed: during its StartBuild the cells
    // already name a list place that is not filled yet, and the answer is null.
    if (cell.kind != CellBuilding || cell.index < 0 || size_t(cell.index) >= m_buildings.size())
        return nullptr;
    return m_buildings[size_t(cell.index)];
}

void cField::DemolishAt(int32_t index)
{
    if (!IsCell(index))
        return;
    iFieldBuilding* building = BuildingAtCell(index);
    // Only asks; the cells stay taken until RemoveBuilding is called.
    if (building && building->FieldObject().GetName() != "hq")
        building->AskDemolish();
    ShowBuildOverlay(IsOverlayShown());
}

void cField::ShowBuildOverlay(bool show)
{
    if (!m_fieldObject)
        return;
    // Ranges appear only around the player's own buildings; the others are told to hide theirs
    // even while the overlay is shown.
    for (iFieldBuilding* building : m_buildings) {
        if (show && building->IsPlayerOwn())
            building->ShowRange();
        else
            building->HideRange();
    }
    // Drops the marks of the last footprint check before the tiles are worked out again.
    for (FieldCell& cell : m_cells)
        cell.overlayMark = MarkNone;
    m_fieldObject->SetVisible(show);
    RefreshOverlay();
}

void cField::RefreshOverlay()
{
    if (!m_fieldObject)
        return;
    const bool placingLand = m_host->PlacingPadType() == 1;
    for (size_t i = 0; i < m_cells.size(); ++i) {
        const FieldCell& cell = m_cells[i];
        cFieldOverlay::Tile tile;
        // While a land pad is being placed water cells show no tile, even if a check has marked
        // them blocked.
        if (placingLand && cell.water)
            tile = cFieldOverlay::TileNone;
        else if (cell.available && cell.kind == CellFree)
            tile = cell.overlayMark == MarkNone   ? cFieldOverlay::TileFree
                   : cell.overlayMark == MarkFits ? cFieldOverlay::TileFits
                                                  : cFieldOverlay::TileBlocked;
        else
            tile = cell.overlayMark != MarkNone ? cFieldOverlay::TileBlocked : cFieldOverlay::TileNone;
        // Tiles are only collected in the loop; one upload afterwards passes the whole grid on.
        m_overlay.SetTile(int32_t(i), tile);
    }
    m_overlay.Upload();
}

// Gives each road its shape anew and clears its changed flag, which Changed() returns by
// reference.
void cField::RefreshRoads()
{
    for (cRoad* road : m_roads) {
        road->UpdateShape();
        road->Changed() = false;
    }
    if (IsOverlayShown())
        RefreshOverlay();
}

void cField::MarkCoveredCells(cGameObject& area)
{
    if (!m_fieldObject)
        return;
    for (cGameObject* child : area.GetChildren()) {
        cTransformNode& transform = child->Transform();
        // The bounds may be out of date after a move, so they are recomputed before being read.
        if (transform.IsWorldBoxDirty())
            transform.UpdateWorldBounds();
        const cBoundingBox& box = transform.GetWorldBounds();
        if (box.IsEmpty())
            continue;
        // With the field's left edge at 0 and cells 2 wide, a box from x = 4 to 8 gives first 2
        // and end 4, so columns 2 and 3 are covered. Parts beyond the field are cut off by the
        // limits.
        const int32_t firstColumn = TruncWithin((box.min.x - m_fieldBox.min.x) / m_cellWidth, 0, m_width);
        const int32_t endColumn = TruncWithin((box.max.x - m_fieldBox.min.x) / m_cellWidth, 0, m_width);
        // Cells are counted from the bottom and then flipped, as row 0 is the top. On 10 rows of
        // height 2 starting at y = 0, a box from y = 4 to 8 covers rows 6 and 7.
        const int32_t firstRow = m_height - TruncWithin((box.max.y - m_fieldBox.min.y) / m_cellHeight, 0, m_height);
        const int32_t endRow = m_height - TruncWithin((box.min.y - m_fieldBox.min.y) / m_cellHeight, 0, m_height);
        for (int32_t row = firstRow; row < endRow; ++row)
            for (int32_t column = firstColumn; column < endColumn; ++column)
                m_cells[size_t(row * m_width + column)].covered = true;
    }
}

// A reset keeps the cover marks, so they go only through this call.
void cField::ClearCoverMarks()
{
    for (FieldCell& cell : m_cells)
        cell.covered = false;
}

bool cField::IsDrownCell(int32_t index) const
{
    const FieldCell& cell = m_cells[size_t(index)];
    const int32_t column = index % m_width;
    // Two columns stay out on either side: a field 10 wide leaves columns 2 to 7, and one narrower
    // than 5 has none.
    return column > 1 && column + 2 < m_width && cell.water && !cell.covered && cell.available &&
           cell.kind == CellFree;
}

// Counts the candidates first and then walks to the drawn one, so no list of them has to be built.
int32_t cField::RandomDrownCell() const
{
    int32_t candidates = 0;
    for (int32_t i = 0; i < int32_t(m_cells.size()); ++i)
        candidates += IsDrownCell(i);
    if (candidates == 0)
        return -1;
    int32_t chosen = Random() % candidates;
    // No end test is needed: the draw is below the count and no cell changes between the two
    // passes. A draw of 2 skips two candidates and returns the third.
    for (int32_t i = 0;; ++i)
        if (IsDrownCell(i) && chosen-- == 0)
            return i;
}

// Shares the search with FindPath but needs only to know whether a cell was reached, so no route
// is traced. Before the first Init there are no cells and the answer is false.
bool cField::HasPath(const CellRect& source, const CellRect& target, bool allowFree)
{
    if (m_cells.empty())
        return false;
    const CellRect starts[1] = {source};
    return m_search.Search(m_walks, m_width, m_height, starts, cFieldPathSearch::kSource, target,
                           allowFree ? PathCells::RoadsAndFree : PathCells::Roads) >= 0;
}

// The search and the route buffer are members reused by each call, so the walker must not ask this
// field for another path from within AddPoint.
bool cField::FindPath(std::span<const CellRect> starts, const CellRect& target, iWaypointSink& walker)
{
    if (m_cells.empty())
        return false;
    const int32_t best =
        m_search.Search(m_walks, m_width, m_height, starts, cFieldPathSearch::kRouteStart, target, PathCells::Available);
    if (best < 0)
        return false;
    m_search.TraceBack(best, m_route);
    // The trace runs from the reached cell back to the start, so it is read in reverse to give the
    // walker the start first.
    for (auto cell = m_route.rbegin(); cell != m_route.rend(); ++cell)
        walker.AddPoint(CellCenter(*cell % m_width, *cell / m_width));
    return true;
}
