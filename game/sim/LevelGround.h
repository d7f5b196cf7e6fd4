// A level's ground: its field, the cells its walkers start from, the buildings waiting
// for their workers, the road set its road tiles draw with, and the building the player
// carries over it with the tool cursor.
#pragma once

#include "sim/Field.h"
#include "sim/FieldCell.h"

#include <cstdint>
#include <list>
#include <span>
#include <string>
#include <vector>

class cBuilding;
class cGameObject;
class cLevel;

class cLevelGround
{
public:
    explicit cLevelGround(cLevel& level) : m_level(level) {}
    cLevelGround(const cLevelGround&) = delete;
    cLevelGround& operator=(const cLevelGround&) = delete;

    cField& Field() { return m_field; }
    const cField& Field() const { return m_field; }

    // The cells of one cell that walkers start from, in the order the level marked them.
    void AddWorkCell(int32_t column, int32_t row);
    std::span<const CellRect> WorkCells() const { return m_workCells; }

    // Buildings whose process waits for its workers.
    void AddWaiting(cBuilding& building);
    // Removes the first occurrence of the building.
    void RemoveWaiting(const cBuilding& building);
    // Drops every building whose workers have all arrived.
    void PollWaitingList();
    void ClearWaitingList() { m_waiting.clear(); }
    const std::list<cBuilding*>& WaitingList() const { return m_waiting; }

    // Takes the building off the field and out of the waiting list.
    void RemoveBuilding(cBuilding& building);

    // The scene of that name becomes the road set, a hidden child of the level; its
    // pieces are its children "road_0", "road_1", ... up to the first missing number.
    void SetRoadSet(const std::string& name);
    size_t RoadPieceCount() const { return m_roadPieces.size(); }
    // Nothing outside the road set.
    void DrawRoadPiece(int32_t piece) const;

    // The carried building's footprint under the mouse, fitted and marked in the overlay.
    void UpdateFootprint();
    // The top left cell of the footprint and whether the carried building fits there.
    int32_t FootprintCell() const { return m_footprintCell; }
    bool FootprintFits() const { return m_footprintFits; }
    // Places the carried building where its footprint fits, and drops it from the cursor.
    void PlaceCarriedBuilding();
    // The tools' work at the cell under the mouse, when it lies on the field.
    void DemolishUnderMouse();
    void PlaceRoadUnderMouse();

private:
    // Where the scene's mouse ray meets the field's plane, as a cell; false off the field.
    bool MouseCell(int32_t& column, int32_t& row) const;

    cLevel& m_level;
    cField m_field;
    std::vector<CellRect> m_workCells;
    std::list<cBuilding*> m_waiting;
    cGameObject* m_roadSet = nullptr;
    std::vector<cGameObject*> m_roadPieces;
    int32_t m_footprintCell = 0;
    bool m_footprintFits = false;
};
