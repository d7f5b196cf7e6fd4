// The quests: Lua scripts that run beside the levels, each in a state of its own. The
// manager loads and unloads them between frames, raises their events (the level start
// and end, a character's portrait clicked, a timer each second), keeps the bubbles and
// forms they show, watches the object a quest waits to be clicked and tells the screens
// whether the player may act. What quests achieve lives in the progress record.
// Main thread; its commands may also run while a script loads on the loading thread.
#pragma once

#include "core/Singleton.h"
#include "framework/WidgetSounds.h"
#include "resource/ResourceHandle.h"
#include "script/ScriptResource.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class cGameForm;
class cGameObject;
class cMessageBubble;
class cScriptArgs;
class cScriptInterface;

class cQuestManager : public SingletoneBase
{
public:
    // Creates the manager on first use.
    static cQuestManager* Instance();
    // The manager, or none before it is made and once it is destroyed.
    static cQuestManager* Get() { return s_instance; }

    // Registers the quest commands on the script server.
    cQuestManager();
    ~cQuestManager() override;
    cQuestManager(const cQuestManager&) = delete;
    cQuestManager& operator=(const cQuestManager&) = delete;

    // The frame while the game is played: pending loads, pending unloads, the level the
    // player left, the watched click, then the timer.
    void Update(float dt);
    // Control taken away, an object watched for a click, or a story dialog on screen.
    bool IsInputBlocked() const;
    // Only the watch of a click holds the input: the player may still open the level's menu.
    bool IsOnlyWaitingForClick() const;
    // Every bubble and form invisible at once, and no object watched.
    void HideAllForms();
    // "on_level_start" in each loaded quest in load order; true as soon as one takes the
    // start over. A quest whose call fails takes nothing over.
    bool CallOnLevelStart(const std::string& level);
    // "on_level_complete" in each loaded quest with the level left and the level played
    // now in its place (empty when none is).
    void CallOnLevelComplete(const std::string& level);
    // "on_character_click" in each loaded quest listed for the character in the record.
    void OnCharacterClick(const std::string& character);
    // The loaded quests go; the record's active quests load at the next update.
    void ReloadQuests();
    // A line in a bubble without callbacks; beside the character's portrait while the
    // global panel shows.
    void ShowDialogLine(const std::string& character, const std::string& form, const std::string& textKey);
    // The kept form shown where the object of that marker is, at z 0.
    void ShowFormAtMarker(const std::string& form, const std::string& marker);
    // Keeps the sound loaded under its name until the manager goes (ambient sounds of levels).
    void KeepSound(const std::string& name, const cSoundHandle& sound);

    // The first object below (not counting) the object, depth first, whose "marker" is the text.
    static cGameObject* FindMarker(cGameObject& object, const std::string& marker);

    bool IsManualStop() const { return m_manualStop; }
    float Timer() const { return m_timer; }
    // The names of the loaded quests, in load order.
    std::vector<std::string> LoadedQuests() const;
    // The Lua state of a loaded quest; null when it is not loaded.
    cScriptInterface* QuestScript(const std::string& quest) const;
    // Null when none is kept or it has been deleted with the scene.
    cMessageBubble* DialogForm(const std::string& name) const;
    cGameForm* SceneForm(const std::string& name) const;
    // Null while nothing is watched, or once the object or the script that waits is gone.
    cGameObject* WatchedObject() const;
    const std::map<std::string, cSoundHandle>& KeptSounds() const { return m_keptSounds; }

private:
    using LoadedQuest = cResourceHandleOf<cScriptResource>;

    void LoadPendingQuests();
    void UnloadPendingQuests();
    void CheckWatchedClick();
    void Tick(float dt);
    // "on_init", or the record's startup function of the quest.
    void RunStartup(const LoadedQuest& quest);
    // The loaded quests, each referenced, so that a handler unloading one cannot pull the
    // state from under the call.
    std::vector<LoadedQuest> LoadedCopy() const { return m_loaded; }
    void ForgetWatch();
    void ShowLine(const std::string& character, const std::string& form, const std::string& textKey,
                  bool besidePortrait, const cScriptInterface* caller, const std::vector<std::string>& callbacks);
    // Queues the form under the default camera and keeps it by its script id; without a
    // scene the form is deleted.
    void AttachForm(cGameForm* form, std::map<std::string, int32_t>& kept, const std::string& name);

    // ---- Commands: one handler per command, registered by name ----
    // Puts the handlers on the script server, or takes them off.
    void RegisterCommands(bool on);
    void CmdAddDialogForm(cScriptArgs* args);
    void CmdAddScene(cScriptArgs* args);
    void CmdQuestAdd(cScriptArgs* args);
    void CmdQuestCheck(cScriptArgs* args);
    void CmdQuestGetProgress(cScriptArgs* args);
    void CmdQuestProgress(cScriptArgs* args);
    void CmdQuestRemove(cScriptArgs* args);
    void CmdQuestStartup(cScriptArgs* args);
    void CmdQuestGetParam(cScriptArgs* args);
    void CmdQuestDisplayDlg(cScriptArgs* args);
    void CmdDlgManualStop(cScriptArgs* args);
    void CmdDlgClose(cScriptArgs* args);
    void CmdShowForm(cScriptArgs* args);
    void CmdHideForm(cScriptArgs* args);
    void CmdCheckClick(cScriptArgs* args);
    void CmdAllowControl(cScriptArgs* args);
    void CmdCharEnable(cScriptArgs* args);
    void CmdCharQuest(cScriptArgs* args);
    void CmdReleaseBuild(cScriptArgs* args);
    // ---- end of the commands ----

    std::vector<LoadedQuest> m_loaded;
    std::vector<std::string> m_pendingAdditions;
    std::vector<std::string> m_pendingRemovals;
    std::map<std::string, cSoundHandle> m_keptSounds;
    std::map<std::string, LoadedQuest> m_byName;
    // The forms live in the scene tree: kept by their script ids, so that one deleted
    // with the scene is not reached.
    std::map<std::string, int32_t> m_dialogForms;
    std::map<std::string, int32_t> m_sceneForms;
    // The watch holds no pointers: the object by its script id, the waiting script by
    // its serial (0: no script waits).
    int32_t m_watchedId = 0;
    uint64_t m_watcherSerial = 0;
    std::string m_clickFunction;
    float m_timer = 1.0f; // seconds to the next "on_timer"
    bool m_manualStop = false;
    bool m_controlAllowed = true;

    static inline cQuestManager* s_instance = nullptr;
};
