// The form of one running level: it owns the level's field, the work cells its
// walkers start from, the buildings waiting for workers, its sound slots, its
// script and the road set its road tiles draw with.
#pragma once

#include "framework/GameForm.h"
#include "framework/WidgetSounds.h"
#include "resource/ResourceHandle.h"
#include "script/ScriptResource.h"
#include "sim/Field.h"
#include "sim/FieldHost.h"
#include "sim/WalkArea.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

class cBuilding;

class cLevel : public cGameForm, public iFieldHost, public iWalkArea
{
public:
    // The most recently constructed level; cleared when it goes.
    static cLevel* sNewest;
    // The running level as seen by walkers and the level's script commands.
    static cLevel* sActive;
    // Set while the player leaves the level; buildings then skip their periodic work.
    static cLevel* sEnding;

    // Builds the level from the scene of its name; its field from the child "field".
    explicit cLevel(const std::string& name);
    ~cLevel() override;

    cField& GetField() { return m_field; }

    // The cells of one cell that walkers start from, in the order the level marked them.
    void AddWorkCell(int32_t column, int32_t row);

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

    // Plays the slot's sound once; an unknown slot is added empty and plays nothing.
    void PlaySound(const std::string& slot);
    void StopSound(const std::string& slot);

    // Calls the level script's function with the object as its one argument
    // (its script id); skipped without a script or function.
    void CallScriptEvent(const char* function, cGameObject* object);
    // Calls the level script's function without arguments.
    void CallScriptFunction(const char* function);
    bool HasScript() const;

    // Reads the research perks: the three time factors and the tourist level.
    void ReadPerks();
    float RepairFactor() const { return m_repairFactor; }
    float BuildFactor() const { return m_buildFactor; }
    float UpgradeFactor() const { return m_upgradeFactor; }
    int32_t TouristLevel() const { return m_touristLevel; }

    bool demolishAllowed = false;

    // Starts a tourist drowning at a random drown cell, when drowning is allowed.
    virtual void DrownTourist();

    // The scene of that name becomes the road set; its pieces are its children
    // "road_0", "road_1", ... up to the first missing number.
    void SetRoadSet(const std::string& name);
    size_t RoadPieceCount() const { return m_roadPieces.size(); }

    // iFieldHost
    cGameObject& LevelObject() override { return *this; }
    iFieldBuilding* CreateBuilding(const std::string& typeName) override;
    void OnBuild(iFieldBuilding& building) override;
    int32_t PlacingPadType() const override;
    // Nothing outside the road set.
    void DrawRoadPiece(int32_t piece) override;

    // iWalkArea
    cField& WalkField() override { return m_field; }
    std::span<const CellRect> WorkCells() const override { return m_workCells; }

private:
    cField m_field;
    std::vector<CellRect> m_workCells;
    std::list<cBuilding*> m_waiting;
    std::map<std::string, cSoundHandle> m_soundSlots;
    cResourceHandleOf<cScriptResource> m_script;
    cGameObject* m_roadSet = nullptr;
    std::vector<cGameObject*> m_roadPieces;
    float m_repairFactor = 1.0f;
    float m_buildFactor = 1.0f;
    float m_upgradeFactor = 1.0f;
    int32_t m_touristLevel = 1;
};
