/*
 * Keeps a level's walker start cells, its list of buildings waiting for workers, and its road set.
 * The waiting list holds plain pointers, so a building that goes away must leave through
 * RemoveBuilding, which covers both the field and the list. SetRoadSet collects the pieces that
 * DrawRoadPiece later draws by number.
 */
#include "sim/LevelGround.h"

#include "core/Logger.h"
#include "framework/SceneResource.h"
#include "graphics/model/MeshInstance.h"
#include "sim/Building.h"
#include "sim/Level.h"

#include <algorithm>

void cLevelGround::AddWorkCell(int32_t column, int32_t row)
{
    // The right and bottom edges lie one past the cell: column 3, row 5 is stored as {3, 5, 4, 6}.
    m_workCells.push_back({column, row, column + 1, row + 1});
}

void cLevelGround::AddWaiting(cBuilding& building)
{
    m_waiting.push_back(&building);
}

void cLevelGround::RemoveWaiting(const cBuilding& building)
{
    const auto found = std::find(m_waiting.begin(), m_waiting.end(), &building);
    if (found != m_waiting.end())
        m_waiting.erase(found);
}

void cLevelGround::PollWaitingList()
{
    // A building that starts may add to or take from the list: walk a copy, and ask
    // only those still waiting.
    const std::vector<cBuilding*> snapshot(m_waiting.begin(), m_waiting.end());
    for (cBuilding* building : snapshot) {
        // Only the pointer is compared, so a building taken off the list earlier in this pass is
        // not touched.
        if (std::find(m_waiting.begin(), m_waiting.end(), building) == m_waiting.end())
            continue;
        if (building->TryStartWork())
            RemoveWaiting(*building);
    }
}

void cLevelGround::RemoveBuilding(cBuilding& building)
{
    m_field.RemoveBuilding(&building);
    RemoveWaiting(building);
}

void cLevelGround::SetRoadSet(const std::string& name)
{
    // A failed load leaves m_roadSet null, so asking for the same name again tries again.
    if (m_roadSet && m_roadSet->GetName() == name)
        return;
    // The old pieces go with their set, before any new one is collected.
    m_roadPieces.clear();
    delete m_roadSet;
    m_roadSet = nullptr;

    cSceneResourceHandle scene;
    if (!scene.SetByName(name) || !scene->Data()) {
        LOG_WARNING("The level \"%s\" has no road set: there is no scene \"%s\"", m_level.GetName().c_str(),
                    name.c_str());
        return;
    }
    m_roadSet = new cGameObject(name, &m_level);
    m_roadSet->SetVisible(false);
    m_roadSet->Load(scene->Root());
    m_roadSet->FindNumberedChildren(m_roadPieces, "road_", 0);
    m_roadSet->Restore();
}

void cLevelGround::DrawRoadPiece(int32_t piece) const
{
    // With five pieces, 0 to 4 can draw, while -1 and 5 draw nothing; without a road set no number
    // draws.
    if (piece < 0 || size_t(piece) >= m_roadPieces.size())
        return;
    const cVisual* visual = m_roadPieces[size_t(piece)]->GetVisual();
    if (cMeshInstance* mesh = visual ? visual->GetMeshInstance() : nullptr)
        mesh->Draw(1.0f, 1.0f, 1.0f, 1.0f);
}
