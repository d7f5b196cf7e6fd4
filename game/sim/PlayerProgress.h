// The game's half of a player profile: what the player has achieved and what the running
// level counts. The profile manager makes one per profile (CreateProgressRecord), saves
// it after the profile's settings and reads it back; the current profile's record is the
// current record, through which all game code reaches money, unlocks, research, medals,
// quests, tasks and characters. Main thread only.
#pragma once

#include "profile/Profile.h"
#include "sim/ProgressEntries.h"

#include <cstdint>
#include <string>
#include <vector>

class cPlayerProgress : public cProfile
{
public:
    cPlayerProgress();
    ~cPlayerProgress() override;
    cPlayerProgress(const cPlayerProgress&) = delete;
    cPlayerProgress& operator=(const cPlayerProgress&) = delete;

    // The record of the current profile, or null while no profile is current.
    static cPlayerProgress* Current();
    void MakeCurrent();

    // Achievements go; the player's characters, bonuses, portrait, logo and the people
    // counts stay.
    void Reset();
    // Before a level starts: its time, counters and tasks.
    void ResetLevelState();

    // No magic, version or length of its own: the profile file around it is checked.
    void Write(cStream& stream) const;
    // Marks the record loaded, then reads the saved fields in order. False when the data
    // end early or a count or length is more than the bytes left: the fields from there
    // on keep their values.
    bool Read(cStream& stream, int32_t gameDataVersion);
    bool IsRecordLoaded() const { return m_recordLoaded; }

    // Shows the logo on the child "logo" of the given game object (a cGameObject*),
    // reading the record's file first when it has not been read.
    void ShowLogo(DelegateWord object);

    void SaveGameData(cStream& stream) override { Write(stream); }
    bool LoadGameData(cStream& stream, int32_t gameDataVersion) override;
    void Load() override;
    void OnMadeCurrent() override { MakeCurrent(); }
    void OnEvent(DelegateWord object) override { ShowLogo(object); }

    // The fields, read and changed by the game directly. Saved unless marked.
    TaskMap tasks;
    TextMap questProgress;          // progress text by quest name
    TextMap questStartupFunctions;  // Lua function called instead of "on_init", by quest name
    ListMap characterQuests;        // quests attached to each character
    std::vector<std::string> enabledCharacters; // in the order they were enabled
    std::vector<std::string> activeQuests;      // in the order they were taken
    std::vector<std::string> appliedBonuses;
    int32_t maxPeople = 0;   // not saved
    int32_t levelPeople = 0; // not saved
    int32_t researchPoints = 0;
    float levelTime = 0.0f;   // seconds
    float incomeTimer = 0.0f; // seconds gathered towards the next income payout
    int32_t wealth = 0;
    int32_t peopleTotal = 0; // not saved: recomputed from the completed locations
    int32_t income = 0;      // not saved: recomputed from the medals
    int32_t reserved = 0;
    bool male = true;
    int32_t logo = 0;
    std::string finishedLevel; // not saved
    ResultMap completedLocations;
    FlagMap unlockFlags; // a name that is absent counts as unlocked
    bool researchActive = false;
    std::string currentResearch;
    float researchElapsed = 0.0f; // seconds
    int32_t levelMoney = 0;     // not saved
    int32_t levelMaterials = 0; // not saved
    int32_t levelWorkers = 0;   // not saved
    int32_t busyWorkers = 0;    // not saved

private:
    bool m_recordLoaded = false;
};

// The profile factory handed to the profile manager: a new record, not named, not loaded.
cProfile* CreateProgressRecord();
