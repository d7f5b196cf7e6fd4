// The grid of cells a level is built on: land or water, available or not, free or
// holding a building or a road. It places and removes buildings and roads, checks
// footprints into a coloured overlay, converts between world positions and cells, and
// finds the distances and routes walkers follow. Row 0 is the top (largest y); the
// index of a cell is row x width + column. Indices outside the grid do nothing.
#pragma once

#include "sim/FieldCell.h"
#include "sim/FieldHost.h"
#include "sim/FieldOverlay.h"
#include "sim/FieldPathSearch.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class cGameObject;
class cRoad;

class cField
{
public:
    cField() = default;
    ~cField() = default;
    cField(const cField&) = delete;
    cField& operator=(const cField&) = delete;

    // The first call takes the level and the "field" object (its int properties "width"
    // and "height", its local box and its model for the overlay); every call resets the
    // cells and deletes the listed buildings and roads, so it must not run while one of
    // them is on the call stack. False, with an error logged, when the first call finds
    // no usable grid (no cells, more than 16,384, or a box without extent).
    bool Init(iFieldHost& host, cGameObject& fieldObject);
    // What every Init does after the first: the cells reset, the buildings and roads
    // deleted. Nothing before a successful first Init.
    void Reset();

    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }
    bool IsCell(int32_t index) const { return index >= 0 && size_t(index) < m_cells.size(); }
    const FieldCell& Cell(int32_t index) const { return m_cells[size_t(index)]; }
    const std::vector<FieldCell>& Cells() const { return m_cells; }
    bool IsRoadCell(int32_t column, int32_t row) const;
    const std::vector<iFieldBuilding*>& Buildings() const { return m_buildings; }
    const std::vector<cRoad*>& Roads() const { return m_roads; }
    const cFieldOverlay& Overlay() const { return m_overlay; }
    bool IsOverlayShown() const;

    // Geometry (world space). A position on the right or bottom edge lies outside.
    bool WorldToCell(const cVector3& position, int32_t& column, int32_t& row) const;
    cVector3 CellCenter(int32_t column, int32_t row) const;
    // Spans the centres of the rectangle's first and last cells.
    cBoundingBox CellRectBounds(const CellRect& rect) const;

    // Cells as the level description sets them.
    void SetCellAvailable(int32_t index, bool available);
    void SetCellWater(int32_t index, bool water);
    // Stores the name and hands it to a building standing on the cell.
    void SetCellType(int32_t index, const std::string& cellType);

    // Marks the footprint's cells in the overlay; true when it fits for the pad type
    // (1 land, 2 water, 3 water on its bottom row and land above; 0 fits nowhere).
    bool CheckPlacement(const CellRect& footprint, int32_t padType);
    // Creates the building through the host with its cell rectangle's top left at the cell;
    // none, with a log line, when one of its cells inside the grid holds a building or road.
    iFieldBuilding* PlaceBuilding(int32_t index, const std::string& typeName, bool alreadyBuilt);
    // The same for a building the level script defines (made by the host's CreateScriptedBuilding):
    // it stands 5 units in front of the field whatever the list holds, takes no cell types
    // and raises no "OnBuild".
    iFieldBuilding* PlaceScriptedBuilding(int32_t index, const std::string& typeName, bool alreadyBuilt);
    // Every footprint holds its first cell: false, told as a taken footprint is, when the
    // cell is taken, so that a try there makes nothing; false for no cell.
    bool IsFirstCellFree(int32_t index, const std::string& typeName) const;
    // Nothing on an unavailable, occupied or water cell.
    void PlaceRoad(int32_t index);
    // Frees its cells and closes the gap in the list; a building not listed is ignored.
    void RemoveBuilding(const iFieldBuilding* building);
    iFieldBuilding* FindBuilding(const iFieldBuilding* building) const;
    iFieldBuilding* BuildingAtCell(int32_t index) const;
    // Asks about demolishing the building on the cell (never the "hq"), then refreshes the overlay.
    void DemolishAt(int32_t index);

    void ShowBuildOverlay(bool show);
    void RefreshOverlay();
    void RefreshRoads();

    // Covers every cell under the world box of each direct child of the area object.
    void MarkCoveredCells(cGameObject& area);
    void ClearCoverMarks();
    // A water cell, free, available and uncovered, with 1 < column < width - 2; -1 for none.
    int32_t RandomDrownCell() const;

    // Whether a worker at the source reaches a cell beside the target, over roads only or
    // also over free cells.
    bool HasPath(const CellRect& source, const CellRect& target, bool allowFree);
    // Hands the walker the cell centres from a start to the cell beside the target that
    // is nearest by walking cost; nothing when no cell beside the target is reached.
    // Rectangles are clamped to the grid.
    bool FindPath(std::span<const CellRect> starts, const CellRect& target, iWaypointSink& walker);

private:
    void SetCell(int32_t index, int32_t kind, int32_t listIndex);
    // Moves the new building's cell rectangle to the cell and stands it there, depth units
    // nearer than 5 in front of the field, on cells that then hold it; cell types become
    // its improvements when asked. Deletes it, with a log line, when a cell is taken.
    bool SetDown(iFieldBuilding& building, const std::string& typeName, int32_t index, float depth,
                 bool takeImprovements);
    void ResetCells();
    bool IsDrownCell(int32_t index) const;

    iFieldHost* m_host = nullptr;
    cGameObject* m_fieldObject = nullptr;
    cFieldOverlay m_overlay;
    int32_t m_width = 0;
    int32_t m_height = 0;
    std::vector<FieldCell> m_cells;
    // One FieldWalk code per cell, kept with the cells for the path searches.
    std::vector<uint8_t> m_walks;
    std::vector<iFieldBuilding*> m_buildings;
    std::vector<cRoad*> m_roads;
    // The cells (but their types and cover marks) and the overlay as a reset leaves them:
    // set by a reset, cleared by every change to what a reset restores.
    bool m_untouched = false;
    cBoundingBox m_cellBox;
    cBoundingBox m_fieldBox;
    float m_cellWidth = 0;
    float m_cellHeight = 0;
    cFieldPathSearch m_search;
    std::vector<int32_t> m_route;
};
