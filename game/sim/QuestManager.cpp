/*
 * Runs the quest scripts beside the game. Names of quests to load or unload wait in two pending
 * lists until Update applies them; the same Update then reports a level the player has left, tests
 * the watched click and runs the timer. An event reaches a quest as a call to a named function in
 * its script, with any arguments pushed first. Handlers may change the set of quests, so events
 * walk copies of the list or hold their own handle. Forms, the watched object and the waiting
 * script are kept as numbers and looked up again at each use, since they can vanish between
 * frames.
 */
#include "sim/QuestManager.h"

#include "core/Logger.h"
#include "framework/GameCamera.h"
#include "framework/GameForm.h"
#include "framework/SceneManager.h"
#include "input/InputManager.h"
#include "script/ScriptInterface.h"
#include "script/ScriptObjectTable.h"
#include "script/ScriptServer.h"
#include "sim/Level.h"
#include "sim/LevelSession.h"
#include "sim/MessageBubble.h"
#include "sim/PlayerProgress.h"
#include "sim/ScreenServices.h"

#include <algorithm>
#include <utility>

namespace {

constexpr float kQuestTimerPeriod = 1.0f; // seconds
constexpr int32_t kQuestClickButton = 0;

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

cQuestManager* cQuestManager::Instance()
{
    if (cQuestManager* manager = Get())
        return manager;
    return new cQuestManager();
}

void cQuestManager::Update(float dt)
{
    // Loads go before unloads, so a name waiting in both lists is loaded, has its startup function
    // run and is unloaded again within one update.
    LoadPendingQuests();
    UnloadPendingQuests();
    // The exchange empties finishedLevel before the handlers run, so one departure is reported
    // once, and a level name a handler stores there waits for the next update.
    if (cPlayerProgress* record = cPlayerProgress::Current(); record && !record->finishedLevel.empty())
        CallOnLevelComplete(std::exchange(record->finishedLevel, {}));
    CheckWatchedClick();
    Tick(dt);
}

void cQuestManager::LoadPendingQuests()
{
    // Names a startup adds wait for the next update.
    const std::vector<std::string> additions = std::exchange(m_pendingAdditions, {});
    for (const std::string& name : additions) {
        // A reload before the update may name a quest twice: it loads once.
        LoadedQuest quest;
        // A quest that is already loaded keeps its state, and its startup function does not run
        // again.
        if (m_byName.count(name))
            continue;
        if (!quest.SetByName(name)) {
            LOG_ERROR("The quest script \"%s\" is missing: the quest does not run", name.c_str());
            continue;
        }
        // The map finds a quest by name and the vector keeps load order. Both hold a handle to the
        // same script, so an entry must enter and leave the two together.
        m_byName[name] = quest;
        m_loaded.push_back(quest);
        RunStartup(m_loaded.back());
    }
}

void cQuestManager::UnloadPendingQuests()
{
    if (m_pendingRemovals.empty())
        return;
    // The whole list is taken, so a removal that names a quest not loaded is simply dropped.
    const std::vector<std::string> removals = std::exchange(m_pendingRemovals, {});
    for (auto quest = m_loaded.begin(); quest != m_loaded.end();) {
        // Held by value, because the name is still needed while the erases below give up the
        // manager's handles to the script.
        const std::string name = quest->Get()->Name();
        if (Contains(removals, name)) {
            m_byName.erase(name);
            quest = m_loaded.erase(quest);
        } else {
            ++quest;
        }
    }
}

void cQuestManager::RunStartup(const LoadedQuest& quest)
{
    // A function named in the record replaces "on_init" rather than following it: a quest recorded
    // with "resume" gets just the "resume" call.
    std::string function = "on_init";
    if (const cPlayerProgress* record = cPlayerProgress::Current()) {
        const auto startup = record->questStartupFunctions.find(quest->Name());
        if (startup != record->questStartupFunctions.end())
            function = startup->second;
    }
    // Kept while the function runs: it may remove the quest.
    const LoadedQuest running = quest;
    if (cScriptInterface* script = running->GetInterface())
        script->CallFunction(function.c_str());
}

// Resolves the watch, lets the camera process input, resolves the watch again, and on a press over
// the object fires its "on_click" before calling the waiting script's function. Either half may be
// absent by the time its turn comes, so both are looked up late.
void cQuestManager::CheckWatchedClick()
{
    cGameObject* watched = WatchedObject();
    if (!watched) {
        // The object went with its scene, or the waiting quest was unloaded.
        ForgetWatch();
        return;
    }
    cSceneManager* scene = cSceneManager::Get();
    if (!scene || !cInputManager::Exists())
        return;
    if (cGameCamera* camera = scene->GetDefaultCamera())
        camera->ProcessInput(false);
    // The input pass may have deleted it. A press that a window over the level holds (the
    // menu's) is not the quest's. The whole figure takes the click, not only what it draws:
    // a flag's thin pole counts as its cloth does.
    watched = WatchedObject();
    if (!watched || scene->GetCaptureTop() || !cInputManager::Instance()->GetMouse().WasPressed(kQuestClickButton) ||
        !watched->Transform().CollisionShape().GetBounds().IntersectsSegment(watched->GetLocalMouseRay()))
        return;
    watched->ProcessInput(false);
    // The input call above may delete the object, so from here it is reached by id and not through
    // the pointer.
    const int32_t id = m_watchedId;
    if (cGameObject* clicked = cScriptObjectTable::Get().Find(id))
        clicked->FireEvent("on_click");
    // Copied out before the watch is cleared. Clearing comes before the call so that the function
    // can set up a new watch without it being wiped afterwards.
    const uint64_t serial = m_watcherSerial;
    const std::string function = m_clickFunction;
    ForgetWatch();
    // Serial 0 means no script waits. Otherwise the lookup finds nothing if the script went away
    // during "on_click", and the call is skipped.
    if (cScriptInterface* script = serial ? cScriptServer::Instance()->FindInterfaceBySerial(serial) : nullptr)
        script->CallFunction(function.c_str());
}

void cQuestManager::Tick(float dt)
{
    // With 0.25 left and a dt of 0.5 the timer reaches -0.25, fires and restarts at 1.0. Reaching
    // exactly 0 does not fire yet, and a frame of 3.5 seconds still fires once.
    m_timer -= dt;
    if (m_timer >= 0.0f)
        return;
    // What passed beyond the second is dropped.
    m_timer = kQuestTimerPeriod;
    for (const LoadedQuest& quest : LoadedCopy())
        if (cScriptInterface* script = quest->GetInterface())
            script->CallFunction("on_timer");
}

bool cQuestManager::IsInputBlocked() const
{
    // The watch is resolved on each call, so the block lifts as soon as the object or its script
    // is gone, even before Update clears the watch.
    return !m_controlAllowed || WatchedObject() || ScreenServices().Quests().IsStoryDialogOpen();
}

bool cQuestManager::IsOnlyWaitingForClick() const
{
    // Whenever this is true, IsInputBlocked is true as well, so a caller has to ask this question
    // separately to make the exception.
    return m_controlAllowed && WatchedObject() && !ScreenServices().Quests().IsStoryDialogOpen();
}

void cQuestManager::HideAllForms()
{
    // The forms are hidden but their ids stay in the maps, so they can be shown again. Ids whose
    // object has been deleted are passed over.
    for (const auto* kept : {&m_dialogForms, &m_sceneForms})
        for (const auto& [name, id] : *kept)
            if (cGameObject* form = cScriptObjectTable::Get().Find(id))
                form->SetVisible(false);
    ForgetWatch();
}

// Quests later in the order do not hear of the start once one has answered true.
bool cQuestManager::CallOnLevelStart(const std::string& level)
{
    for (const LoadedQuest& quest : LoadedCopy()) {
        cScriptInterface* script = quest->GetInterface();
        if (!script)
            continue;
        script->AddStringArg(level);
        script->CallFunction("on_level_start");
        // A failed call leaves nothing on the stack, so it counts as false.
        if (script->PopBool())
            return true;
    }
    return false;
}

void cQuestManager::CallOnLevelComplete(const std::string& level)
{
    // The level played now, when a script started it in the left one's place: what comes
    // after the left one is under way already. Empty when the player is not in a level.
    const cLevel* played = cLevelSession::PlayedLevel();
    // The name is copied once before the loop, so each quest receives the same pair, the level
    // left and then the level played, even if a handler changes the level.
    const std::string playedName = played ? played->GetName() : std::string();
    for (const LoadedQuest& quest : LoadedCopy()) {
        if (cScriptInterface* script = quest->GetInterface()) {
            script->AddStringArg(level);
            script->AddStringArg(playedName);
            script->CallFunction("on_level_complete");
        }
    }
}

void cQuestManager::OnCharacterClick(const std::string& character)
{
    cPlayerProgress* record = cPlayerProgress::Current();
    if (!record)
        return;
    // Copied: a handler may attach quests to the character.
    const std::vector<std::string> quests = record->characterQuests[character];
    for (const std::string& name : quests) {
        const auto found = m_byName.find(name);
        if (found == m_byName.end())
            continue;
        // A handle of its own keeps the script alive if the handler causes the map entry to be
        // erased.
        const LoadedQuest quest = found->second;
        if (cScriptInterface* script = quest->GetInterface()) {
            script->AddStringArg(character);
            script->CallFunction("on_character_click");
        }
    }
}

// Unloading happens here at once, while loading is left to the next Update. The active quests join
// names already waiting, and without a record nothing is added.
void cQuestManager::ReloadQuests()
{
    m_byName.clear();
    m_loaded.clear();
    if (const cPlayerProgress* record = cPlayerProgress::Current())
        m_pendingAdditions.insert(m_pendingAdditions.end(), record->activeQuests.begin(), record->activeQuests.end());
}

void cQuestManager::ShowDialogLine(const std::string& character, const std::string& form,
                                   const std::string& textKey)
{
    ShowLine(character, form, textKey, ScreenServices().Quests().IsPanelVisible(), nullptr, {});
}

void cQuestManager::ShowLine(const std::string& character, const std::string& form, const std::string& textKey,
                             bool besidePortrait, const cScriptInterface* caller,
                             const std::vector<std::string>& callbacks)
{
    iQuestScreenService& screens = ScreenServices().Quests();
    // The side becomes part of the form's name: for form "bubble" and a side of "_l" the lookup is
    // for "bubble_l". An empty side means the plain form, shown without reference to a portrait.
    const std::string side = besidePortrait ? screens.CharacterSide(character) : std::string();
    cMessageBubble* bubble = DialogForm(form + side);
    if (!bubble)
        return;
    // Reset for each line that finds its bubble; a missing form leaves the flag as it was.
    m_manualStop = false;
    if (!side.empty())
        screens.ShowHelperBubble(*bubble, character);
    else
        bubble->Show();
    bubble->SetMessage(textKey, caller);
    for (const std::string& function : callbacks)
        bubble->AddCallback(function);
}

void cQuestManager::ShowFormAtMarker(const std::string& form, const std::string& marker)
{
    cSceneManager* scene = cSceneManager::Get();
    cGameObject* target = scene ? FindMarker(*scene->GetRoot(), marker) : nullptr;
    cGameForm* shown = target ? SceneForm(form) : nullptr;
    if (!shown)
        return;
    cVector3 place = target->Transform().GetWorldMatrix().GetTranslation();
    place.z = 0.0f;
    // Starting from identity takes over just the position, not the marker's rotation or scale: a
    // marker at (120, 80, -5) puts the form at (120, 80, 0).
    cMatrix4 world = cMatrix4::Identity;
    world.SetTranslation(place);
    shown->Transform().SetWorldMatrix(world);
    shown->Show();
}

void cQuestManager::KeepSound(const std::string& name, const cSoundHandle& sound)
{
    // A second sound under the same name replaces the first handle.
    m_keptSounds.insert_or_assign(name, sound);
}

// A child is tested before its own children, and its whole branch before the next sibling. If a
// grandchild under the first child and the second child both match, the grandchild is returned.
cGameObject* cQuestManager::FindMarker(cGameObject& object, const std::string& marker)
{
    for (cGameObject* child : object.GetChildren()) {
        if (child->GetPropertyByName("marker") == marker)
            return child;
        if (cGameObject* found = FindMarker(*child, marker))
            return found;
    }
    return nullptr;
}

std::vector<std::string> cQuestManager::LoadedQuests() const
{
    // Read from the vector, because the map would give the names in alphabetical order.
    std::vector<std::string> names;
    for (const LoadedQuest& quest : m_loaded)
        names.push_back(quest->Name());
    return names;
}

cScriptInterface* cQuestManager::QuestScript(const std::string& quest) const
{
    const auto found = m_byName.find(quest);
    return found == m_byName.end() ? nullptr : found->second->GetInterface();
}

cMessageBubble* cQuestManager::DialogForm(const std::string& name) const
{
    const auto found = m_dialogForms.find(name);
    return found == m_dialogForms.end() ? nullptr : cScriptObjectTable::Get().Resolve<cMessageBubble>(found->second);
}

cGameForm* cQuestManager::SceneForm(const std::string& name) const
{
    const auto found = m_sceneForms.find(name);
    return found == m_sceneForms.end() ? nullptr : cScriptObjectTable::Get().Resolve<cGameForm>(found->second);
}

cGameObject* cQuestManager::WatchedObject() const
{
    if (!m_watchedId)
        return nullptr;
    // A watch set for a script counts only while that script lives; with serial 0 the object alone
    // decides. Nothing is cleared here, as the method is const: CheckWatchedClick does that.
    if (m_watcherSerial &&
        (!cScriptServer::IsAlive() || !cScriptServer::Instance()->FindInterfaceBySerial(m_watcherSerial)))
        return nullptr;
    return cScriptObjectTable::Get().Find(m_watchedId);
}

// The three fields go together. A serial left behind would tie a later watch to the wrong script.
void cQuestManager::ForgetWatch()
{
    m_watchedId = 0;
    m_watcherSerial = 0;
    m_clickFunction.clear();
}

// Takes ownership of the form: it goes to the scene, or is deleted here when there is none to hold
// it.
void cQuestManager::AttachForm(cGameForm* form, std::map<std::string, int32_t>& kept, const std::string& name)
{
    cSceneManager* scene = cSceneManager::Get();
    if (!scene) {
        delete form;
        return;
    }
    // The id is stored before the queued move takes place, so the form can already be found by
    // name. A repeated name now leads to the newer form.
    kept[name] = cScriptObjectTable::Get().IdOf(form);
    scene->QueueReparent(form, scene->GetDefaultCamera(), cDelegateRef());
}
