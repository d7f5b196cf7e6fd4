// The form of one running level: it owns its sound slots, its named variables and its
// dialogs; its ground (the field, the work cells, the waiting list, the road set and
// the carried building), its clock, its opening, its passers-by and ambient sounds,
// its script and commands, its events and the tourist rescue are parts of their own.
// It deletes itself once it has closed.
#pragma once

#include "core/PropertyMap.h"
#include "framework/GameForm.h"
#include "framework/SceneResource.h"
#include "framework/WidgetSounds.h"
#include "sim/FieldHost.h"
#include "sim/LevelAmbience.h"
#include "sim/LevelClock.h"
#include "sim/LevelEventSchedule.h"
#include "sim/LevelGround.h"
#include "sim/LevelInfo.h"
#include "sim/LevelOpening.h"
#include "sim/LevelPassersBy.h"
#include "sim/LevelRescue.h"
#include "sim/LevelScriptHost.h"
#include "sim/WalkArea.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class cBuilding;
class cLevel;
class cLevelEvent;
class cModalForm;
class cTouristWait;

// A popup display_dlg opens; closing it runs the level script's function and lets the
// level go on. The level keeps the record until it goes.
class cLevelDialog
{
public:
    // The form is made from the scene of that name, a child of the level; none without
    // the scene.
    cLevelDialog(cLevel& level, const std::string& formName, const std::string& function);
    cLevelDialog(const cLevelDialog&) = delete;
    cLevelDialog& operator=(const cLevelDialog&) = delete;

    // The "back/close" click.
    void OnClose(cGameObject* button);
    cModalForm* Form() const { return m_form; }

private:
    cModalForm* m_form = nullptr;
    cLevel& m_level;
    std::string m_function;
};

class cLevel : public cGameForm, public iFieldHost, public iWalkArea
{
public:
    // Builds the level from the scene of its name with the location's record; its field
    // from the child "field". Not attached or shown yet.
    explicit cLevel(const std::string& name, const cLevelInfo& info = {});
    ~cLevel() override;

    cField& GetField() { return m_ground.Field(); }
    const cLevelInfo& Info() const { return m_info; }

    // Starts or restarts play: music, appearing, the periodic events, then Init.
    void Show() override;
    // (Re)initialises the level's state and lets its script lay the level out.
    void Init();
    // Leaves for the map: disables the screen, hides the level and saves the profile.
    void Hide() override;
    void SelectState(uint32_t state) override;
    // Waits for the transition shade, then arms the goals window.
    bool IsAppearFinished(float dt) override;
    bool IsDisappearFinished(float dt) override;

    // Handlers of the screen's and its options window's events.
    void OnMap(cGameObject* sender = nullptr);
    void OnRestart(cGameObject* sender = nullptr);
    void OnResultsClosed(cGameObject* sender = nullptr);
    void OnGoalClosed(DelegateWord closed = 0);
    void OnShopBuild(cGameObject* sender = nullptr);
    void OnShopCancelBuild(cGameObject* sender = nullptr);

    // ---- Level description ----
    // Applies the level description XML resource of that name: the timed events and the
    // available building types are replaced, buildings, cells and settings are added.
    // False, with a log line, when there is no such resource (the clearing still happens).
    bool LoadXml(const std::string& name);
    // Places one "building" element of a description, finished; false when it is refused
    // (index outside the field, a type the catalogue does not know, cells taken).
    bool LoadBuilding(const class XmlNode& element);
    // The cell types the catalogue knew during one description's load, so that each is
    // looked up there once, not once a cell.
    using KnownCellTypes = std::vector<std::string_view>;
    // Applies one "cell" element; false when it is ignored (negative index) or refused
    // (index outside the field).
    bool LoadCell(const class XmlNode& element, KnownCellTypes& cellTypes);
    // Sorted by time.
    std::vector<cLevelEvent*> TimedEvents() const { return m_events.Timed(); }
    // The timed events still to fire.
    const std::vector<cLevelEvent*>& PendingEvents() const { return m_events.Pending(); }
    // ---- end of the level description ----

    // The cells of one cell that walkers start from, in the order the level marked them.
    void AddWorkCell(int32_t column, int32_t row) { m_ground.AddWorkCell(column, row); }
    // The child "wait": the tourists arrive through it.
    cTouristWait& ArrivalPoint() const { return *m_arrivalPoint; }

    // Buildings whose process waits for its workers.
    void AddWaiting(cBuilding& building) { m_ground.AddWaiting(building); }
    // Removes the first occurrence of the building.
    void RemoveWaiting(const cBuilding& building) { m_ground.RemoveWaiting(building); }
    // Drops every building whose workers have all arrived.
    void PollWaitingList() { m_ground.PollWaitingList(); }
    void ClearWaitingList() { m_ground.ClearWaitingList(); }
    const std::list<cBuilding*>& WaitingList() const { return m_ground.WaitingList(); }

    // Takes the building off the field and out of the waiting and fall lists.
    void RemoveBuilding(cBuilding& building);

    // The slots the constructor fills, each with the name of the sound it plays, in order.
    static std::span<const std::pair<const char*, const char*>> SoundSlotTable();
    // Plays the slot's sound once; an unknown slot is added empty and plays nothing.
    void PlaySound(const std::string& slot);
    void StopSound(const std::string& slot);

    // Calls the level script's function with the object as its one argument
    // (its script id); skipped without a script or function.
    void CallScriptEvent(const char* function, cGameObject* object) { m_script->CallEvent(function, object); }
    // The same call answering the function's result as a flag: false without a script,
    // without such a function, or when the call fails.
    bool CallScriptCheck(const char* function, cGameObject* object) { return m_script->CallCheck(function, object); }
    // Calls the level script's function without arguments; false when the script has the
    // function and the call failed.
    bool CallScriptFunction(const char* function) { return m_script->CallFunction(function); }
    bool HasScript() const { return m_script->HasScript(); }

    // level_complete: the results of the level, once; they wait for the start and for a
    // window a script opened to go.
    void RequestCompletion();
    // Every goal the level set is met, its set-up did not fail and its results have not been
    // shown yet: a script may still hold the results back (a minigame that closes the level).
    bool AreGoalsMetUnfinished() const;
    // A level left any way but its results (a button, the game's end) while its goals are met
    // keeps its medal and research points, once, as its results would have; false when
    // there was nothing to keep.
    bool KeepResultOfMetGoals();
    // Every way a level is left for what follows it (another level, the main menu): the
    // result of met goals kept, and the level hidden unless it has left already; true when
    // it had not.
    bool GiveWay();
    // A level that another one failed to replace plays on: it takes back the screen, its
    // commands and the walk area, which building that one took from it.
    void Reclaim();
    // The HUD's free and total workers as the record holds them.
    void ShowWorkerTotals();
    // display_dlg: the popup of the scene of that name pauses the level until it closes.
    // False when there is no scene of that name.
    bool DisplayDialog(const std::string& formName, const std::string& function);
    // Both ways of playing an animation and a motion of one name over the subtree.
    void PlayAnimations(const std::string& name);

    // Reads the research perks: the three time factors and the tourist level.
    void ReadPerks();
    float RepairFactor() const { return m_repairFactor; }
    float BuildFactor() const { return m_buildFactor; }
    float UpgradeFactor() const { return m_upgradeFactor; }
    int32_t TouristLevel() const { return m_touristLevel; }

    // The opening's fall has ended and "on_game_started" ran.
    bool IsStarted() const { return m_opening.IsStarted(); }
    // level_complete showed the results.
    bool IsFinished() const { return m_finished; }
    // The player chose to leave it for the map.
    bool IsLeftByPlayer() const { return m_leftByPlayer; }
    // The script's Initialize failed: the level is not played; the player is offered its
    // restart or the map.
    bool HasFailedSetUp() const { return m_setUpFailed; }
    // Its script's OnLoading runs.
    bool IsBeingBuilt() const { return m_beingBuilt; }
    // The levels in a row before this one, each started from the set-up of the one before.
    void SetSetUpChain(int32_t levels) { m_setUpChain = levels; }
    // A set-up that starts a level (itself, or one whose set-up starts it back) would have
    // levels replace each other without end: the chain stops at this bound.
    static constexpr int32_t kMaxSetUpChain = 3;
    // Whether a level a script asks for now may start, and the chain it starts with: none
    // while this level is built; one its set-up asks for continues its chain, and past the
    // bound is refused, told once, and fails the set-up.
    bool AdmitsLevelAsked(const std::string& location, int32_t& chain);
    // Marks the level finished without its results, as tests start from there.
    void SetFinished(bool finished) { m_finished = finished; }
    // stop_level, and a display_dlg popup while it is open: the clock and the events stand.
    bool IsPaused() const { return m_paused; }
    void SetPaused(bool paused) { m_paused = paused; }
    // allow_demolish: the menus of upgradable and rating buildings offer no sell or remove.
    bool IsDemolishAllowed() const { return m_demolishAllowed; }
    void AllowDemolish(bool allowed) { m_demolishAllowed = allowed; }
    // allow_drow: the drown events start drownings.
    bool IsDrowningAllowed() const { return m_drowningAllowed; }
    void AllowDrowning(bool allowed) { m_drowningAllowed = allowed; }

    // Starts a tourist drowning at a random drown cell, when drowning is allowed.
    virtual void DrownTourist();
    // The figure of each tourist kind; none when its scene is missing.
    cGameObject* TouristFigure(int32_t kind) const { return m_rescue->Figure(kind); }
    int32_t DrowningKind() const { return m_rescue->Kind(); }
    int32_t DrowningColumn() const { return m_rescue->Column(); }
    int32_t DrowningRow() const { return m_rescue->Row(); }
    cGameObject* Helicopter() const { return m_rescue->Helicopter(); }
    cGameObject* IncomeDisplay() const { return m_rescue->IncomeDisplay(); }
    cLevelRescue& Rescue() { return *m_rescue; }
    // The clock of the timed events and the countdowns that run with it.
    cLevelClock& Clock() { return m_clock; }
    const cLevelClock& Clock() const { return m_clock; }

    cLevelOpening& Opening() { return m_opening; }
    const cLevelOpening& Opening() const { return m_opening; }
    cLevelPassersBy& PassersBy() { return m_passersBy; }
    cLevelAmbience& Ambience() { return m_ambience; }
    // Music counts as playing; an effect while the player plays it; false before any.
    bool IsAmbientSoundPlaying() const { return m_ambience.IsPlaying(); }

    // ---- Frame update, field input and rescue ----
    // The frame: ambient sounds, passers-by, the opening fall, the clock and its events,
    // the drowning and the helicopter, OnTimer and the waiting list. Paused or behind a
    // busy screen only the sounds, the passers-by, the fall and the children go on.
    void Update(float dt) override;
    // The player's click on the field: the rescue, the debug key, placing the carried
    // building, demolishing, painting roads. True, withholding input from the level's
    // children, until the level has started or while the game blocks input.
    bool HandleInput() override;
    // The carried building's footprint under the mouse, fitted and marked in the overlay.
    void PreInput() override { m_ground.UpdateFootprint(); }
    // Not owned: the timed events still to fire, in firing order.
    std::vector<cLevelEvent*>& PendingEvents() { return m_events.Pending(); }
    // The top left cell of the footprint and whether the carried building fits there.
    int32_t FootprintCell() const { return m_ground.FootprintCell(); }
    bool FootprintFits() const { return m_ground.FootprintFits(); }
    // ---- end of the frame update ----

    // Owned buildings waiting at the first frame of their fall, in falling order.
    const std::vector<cBuilding*>& FallList() const { return m_opening.FallList(); }
    const std::vector<AmbientSound>& AmbientSounds() const { return m_ambience.Sounds(); }
    const std::vector<std::unique_ptr<cLevelDialog>>& Dialogs() const { return m_dialogs; }
    cPropertyMap& LocalVariables() { return m_localVariables; }
    std::vector<cLevelEvent*> PeriodicEvents() const { return m_events.Periodic(); }

    // The scene of that name becomes the road set; its pieces are its children
    // "road_0", "road_1", ... up to the first missing number.
    void SetRoadSet(const std::string& name) { m_ground.SetRoadSet(name); }
    size_t RoadPieceCount() const { return m_ground.RoadPieceCount(); }

    // iFieldHost
    cGameObject& LevelObject() override { return *this; }
    iFieldBuilding* CreateBuilding(const std::string& typeName) override;
    void OnBuild(iFieldBuilding& building) override;
    iFieldBuilding* CreateScriptedBuilding(const std::string& typeName) override;
    int32_t PlacingPadType() const override;
    // Nothing outside the road set.
    void DrawRoadPiece(int32_t piece) override { m_ground.DrawRoadPiece(piece); }

    // iWalkArea
    cField& WalkField() override { return m_ground.Field(); }
    std::span<const CellRect> WorkCells() const override { return m_ground.WorkCells(); }

private:
    // The screen shows this level and sends it its handlers' events.
    void ClaimScreen();
    void BindNamedVariables();
    // Deletes the periodic events and builds them anew from the catalogue.
    void RebuildPeriodicEvents();
    // The perks that give a head start: money, people and medal time.
    void ApplyBonusPerks();

    // ---- Private parts of the level description ----
    // The elements of the events sections become timed events: sorted by time, those of
    // one time and one type merged into one event with all their targets.
    cLevelEventSchedule::Owned LoadEvents(const std::vector<const class XmlNode*>& sections);
    // ---- end of the private parts of the level description ----

    // The results of the level shown, once.
    void CompleteLevel();
    // While the level's own script has stopped working the level cannot end: the player is
    // offered its restart or the map, once no window covers the level.
    void OfferWayOutOfStoppedScript();
    // The goals window as the level starts, unless its set-up failed: that level has no goals
    // to show, and the offer of its restart or the map comes first.
    void OpenGoals();
    // The medal and the research points of the level's result into the current record.
    void RecordResult();
    // The results' close handler: it outlives the level in the screen and goes quiet
    // when the level goes.
    cDelegateRef ResultsClosedHandler();
    void SilenceResultsHandler();

    cLevelInfo m_info;
    cPropertyMap m_localVariables;
    cTouristWait* m_arrivalPoint = nullptr;
    std::vector<cSceneResourceHandle> m_keptResources;
    cLevelAmbience m_ambience;
    cDelegateRef m_resultsHandler;
    // level_complete came before the level started, or under a script's window: it runs
    // once the level has started and the window has gone.
    bool m_completeWaits = false;
    // The description's timed events and the periodic ones rebuilt by every Show.
    cLevelEventSchedule m_events;
    cLevelOpening m_opening{*this};
    std::vector<std::unique_ptr<cLevelDialog>> m_dialogs;
    cDelegateRef m_goalClosed;
    std::unique_ptr<cLevelRescue> m_rescue;
    cLevelClock m_clock;
    cLevelPassersBy m_passersBy;
    float m_randomEventCheck = 10.0f;
    cLevelGround m_ground{*this};
    std::map<std::string, cSoundHandle> m_soundSlots;
    std::unique_ptr<cLevelScriptHost> m_script;
    float m_repairFactor = 1.0f;
    float m_buildFactor = 1.0f;
    float m_upgradeFactor = 1.0f;
    int32_t m_touristLevel = 1;
    bool m_finished = false;
    bool m_leftByPlayer = false;
    bool m_setUpFailed = false;
    bool m_beingBuilt = false;
    bool m_settingUp = false;
    // The set-up asked for a level past the chain's bound.
    bool m_setUpChainCut = false;
    int32_t m_setUpChain = 0;
    bool m_paused = false;
    bool m_demolishAllowed = false;
    bool m_drowningAllowed = true;

    // ---- Private parts of the frame update ----
    void UpdateRandomEvents(float playStep);
    // The direct start of a drowning by the random events: no sound, no script.
    void SurfaceTourist();
    void UpdateOnTimer(float playStep);
    // ---- end of the private parts of the frame update ----
};
