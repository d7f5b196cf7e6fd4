// The commands quests steer the game with, registered by the quest manager under their
// script names.
#include "sim/QuestManager.h"

#include "core/Logger.h"
#include "framework/GameForm.h"
#include "framework/ModelVisual.h"
#include "framework/SceneLoading.h"
#include "framework/SceneManager.h"
#include "script/ScriptArgs.h"
#include "script/ScriptInterface.h"
#include "script/ScriptObjectTable.h"
#include "script/ScriptServer.h"
#include "sim/MessageBubble.h"
#include "sim/PlayerProgress.h"
#include "sim/ScreenServices.h"
#include "sim/ScriptObjectAllowance.h"

#include <algorithm>
#include <utility>

namespace {

// Arguments are addressed from 1 by the handlers below. The text starts empty, so a handler gets
// an empty string when GetString writes nothing.
std::string QuestArgText(const cScriptArgs* args, int index)
{
    std::string text;
    args->GetString(index, text);
    return text;
}

// Stays false when GetBool writes nothing.
bool QuestArgFlag(const cScriptArgs* args, int index)
{
    bool flag = false;
    args->GetBool(index, flag);
    return flag;
}

// A name already in the list keeps its place, so the order stays that of the first additions.
void AppendOnce(std::vector<std::string>& names, const std::string& name)
{
    if (std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
}

// Finds the calling script by its state. Null when the script server is gone or knows no interface
// for that state, so callers must allow for it.
cScriptInterface* CallerOf(const cScriptArgs* args)
{
    return cScriptServer::IsAlive() ? cScriptServer::Instance()->FindInterface(args->GetState()) : nullptr;
}

// True only if the whole chain is there: a model visual, its mesh instance and a model in it. An
// object without a visual fails at the cast, which turns null into null.
bool HoldsModel(const cGameObject& object)
{
    const auto* visual = dynamic_cast<const cModelVisual*>(object.GetVisual());
    return visual && visual->GetMeshInstance() && visual->GetMeshInstance()->GetModel();
}

} // namespace

cQuestManager::cQuestManager()
{
    s_instance = this;
    // Binds the commands to this object, so the destructor has to unbind them.
    RegisterCommands(true);
}

cQuestManager::~cQuestManager()
{
    s_instance = nullptr;
    // No script may reach the manager once it is gone.
    if (cScriptServer::IsAlive())
        RegisterCommands(false);
}

void cQuestManager::RegisterCommands(bool on)
{
    using Handler = void (cQuestManager::*)(cScriptArgs*);
    // One table serves both directions, so each name registered at the start is also released at
    // the end. A new command needs only a row here.
    static const std::pair<const char*, Handler> kCommands[] = {
        {"add_dialog_form", &cQuestManager::CmdAddDialogForm},
        {"add_scene", &cQuestManager::CmdAddScene},
        {"quest_add", &cQuestManager::CmdQuestAdd},
        {"quest_check", &cQuestManager::CmdQuestCheck},
        {"quest_get_progress", &cQuestManager::CmdQuestGetProgress},
        {"quest_progress", &cQuestManager::CmdQuestProgress},
        {"quest_remove", &cQuestManager::CmdQuestRemove},
        {"quest_startup", &cQuestManager::CmdQuestStartup},
        {"quest_get_param", &cQuestManager::CmdQuestGetParam},
        {"quest_display_dlg", &cQuestManager::CmdQuestDisplayDlg},
        {"dlg_manual_stop", &cQuestManager::CmdDlgManualStop},
        {"dlg_close", &cQuestManager::CmdDlgClose},
        {"show_form", &cQuestManager::CmdShowForm},
        {"hide_form", &cQuestManager::CmdHideForm},
        {"check_click", &cQuestManager::CmdCheckClick},
        {"allow_control", &cQuestManager::CmdAllowControl},
        {"char_enable", &cQuestManager::CmdCharEnable},
        {"char_quest", &cQuestManager::CmdCharQuest},
        {"release_build", &cQuestManager::CmdReleaseBuild},
    };
    cScriptServer* server = cScriptServer::Instance();
    // Switching off registers an empty delegate under the same name, which replaces the one that
    // points at this manager.
    for (const auto& [name, handler] : kCommands)
        server->RegisterCommand(name, on ? MakeDelegate(this, handler) : cDelegateRef());
}

void cQuestManager::CmdAddDialogForm(cScriptArgs* args)
{
    // The allowance is taken before anything is built, and a refused script creates nothing. It is
    // given back below if no bubble was made, or failed attempts would use it up.
    if (!cScriptObjectAllowance::Take(*args, eScriptObject::Form))
        return;
    const std::string name = QuestArgText(args, 1);
    if (cMessageBubble* bubble = ScreenServices().Quests().MakeMessageBubble(name))
        AttachForm(bubble, m_dialogForms, name);
    else
        cScriptObjectAllowance::GiveBack(eScriptObject::Form);
}

void cQuestManager::CmdAddScene(cScriptArgs* args)
{
    // Scenes draw on the same form allowance as dialog forms.
    if (!cScriptObjectAllowance::Take(*args, eScriptObject::Form))
        return;
    const std::string name = QuestArgText(args, 1);
    // The one name is used three times: for the form, for the scene loaded into it and as the key
    // in m_sceneForms.
    auto* form = new cGameForm(name, nullptr);
    LoadSceneInto(*form, name);
    AttachForm(form, m_sceneForms, name);
}

void cQuestManager::CmdQuestAdd(cScriptArgs* args)
{
    // The timer restarts even when the quest is then refused.
    m_timer = 0.0f;
    cPlayerProgress* record = cPlayerProgress::Current();
    const std::string quest = QuestArgText(args, 1);
    // The order of the tests matters: the allowance comes last, so a repeated quest or a call
    // without a record does not use any of it.
    if (!record ||
        std::find(record->activeQuests.begin(), record->activeQuests.end(), quest) != record->activeQuests.end() ||
        !cScriptObjectAllowance::Take(*args, eScriptObject::Quest))
        return;
    // The record lists the quest at once, while the manager's own part waits in
    // m_pendingAdditions. A second quest_add of the same name is therefore refused even before the
    // queue is worked off.
    record->activeQuests.push_back(quest);
    m_pendingAdditions.push_back(quest);
}

void cQuestManager::CmdQuestCheck(cScriptArgs* args)
{
    const std::string quest = QuestArgText(args, 1);
    const auto found = m_byName.find(quest);
    if (found == m_byName.end())
        return;
    // The handle is copied out of the map because on_demand runs script code, which may issue
    // quest commands of its own; the call below then does not lean on the map entry.
    const LoadedQuest checked = found->second;
    if (cScriptInterface* script = checked->GetInterface()) {
        // The argument has to be added before the call: on_demand receives the quest's name.
        script->AddStringArg(quest);
        script->CallFunction("on_demand");
    }
}

void cQuestManager::CmdQuestGetProgress(cScriptArgs* args)
{
    cPlayerProgress* record = cPlayerProgress::Current();
    // The script gets a string in each case, empty without a record. Asking about an unknown quest
    // also adds an empty entry for it to the map, which is saved with the record.
    args->PushString(record ? record->questProgress[QuestArgText(args, 1)] : std::string());
}

void cQuestManager::CmdQuestProgress(cScriptArgs* args)
{
    // Replaces any earlier text and does not ask whether the quest is active.
    if (cPlayerProgress* record = cPlayerProgress::Current())
        record->questProgress[QuestArgText(args, 1)] = QuestArgText(args, 2);
}

void cQuestManager::CmdQuestRemove(cScriptArgs* args)
{
    cPlayerProgress* record = cPlayerProgress::Current();
    const std::string quest = QuestArgText(args, 1);
    if (!record)
        return;
    const auto active = std::find(record->activeQuests.begin(), record->activeQuests.end(), quest);
    // A quest that is not active queues nothing, so a repeated quest_remove has no further effect.
    if (active == record->activeQuests.end())
        return;
    // Mirrors quest_add: the record changes now, the rest waits in m_pendingRemovals. The quest's
    // progress text and startup function stay in the record.
    record->activeQuests.erase(active);
    m_pendingRemovals.push_back(quest);
}

void cQuestManager::CmdQuestStartup(cScriptArgs* args)
{
    // Does not need an active quest, so a script can name the function before it adds the quest.
    if (cPlayerProgress* record = cPlayerProgress::Current())
        record->questStartupFunctions[QuestArgText(args, 1)] = QuestArgText(args, 2);
}

void cQuestManager::CmdQuestGetParam(cScriptArgs* args)
{
    // The only parameter answered; for another one no value is pushed.
    if (QuestArgText(args, 1) != "blueprints")
        return;
    const std::string name = QuestArgText(args, 2);
    int count = 0;
    // An empty name counts all flags that are on, a given name yields 1 or 0. With a and c on and
    // b off, "" gives 2, "a" gives 1 and "b" gives 0. A name absent from the map also gives 0, and
    // so does a missing record.
    if (const cPlayerProgress* record = cPlayerProgress::Current())
        for (const auto& [flag, on] : record->unlockFlags)
            count += on && (name.empty() || flag == name) ? 1 : 0;
    args->PushInt(count);
}

void cQuestManager::CmdQuestDisplayDlg(cScriptArgs* args)
{
    std::vector<std::string> callbacks;
    // Every argument from the fourth on is a callback name, and the count is inclusive: six
    // arguments give three callbacks, three or fewer give none.
    for (int index = 4; index <= args->GetCount(); ++index)
        callbacks.push_back(QuestArgText(args, index));
    ShowLine(QuestArgText(args, 1), QuestArgText(args, 2), QuestArgText(args, 3),
             ScreenServices().Quests().IsMapVisible(), CallerOf(args), callbacks);
}

void cQuestManager::CmdDlgManualStop(cScriptArgs* args)
{
    m_manualStop = QuestArgFlag(args, 1);
}

void cQuestManager::CmdDlgClose(cScriptArgs*)
{
    // Closes all visible dialog bubbles, not just the caller's. The map holds script ids, so each
    // is resolved first and skipped when it no longer leads to a bubble.
    for (const auto& [name, id] : m_dialogForms)
        if (auto* bubble = cScriptObjectTable::Get().Resolve<cMessageBubble>(id); bubble && bubble->IsVisible())
            bubble->Hide();
}

void cQuestManager::CmdShowForm(cScriptArgs* args)
{
    ShowFormAtMarker(QuestArgText(args, 1), QuestArgText(args, 2));
}

void cQuestManager::CmdHideForm(cScriptArgs* args)
{
    // A name without a scene form is ignored.
    if (cGameForm* form = SceneForm(QuestArgText(args, 1)))
        form->Hide();
}

void cQuestManager::CmdCheckClick(cScriptArgs* args)
{
    const std::string marker = QuestArgText(args, 1);
    // There is one watch at a time: function, caller and object all replace those of the call
    // before, even if the marker is not found.
    m_clickFunction = QuestArgText(args, 2);
    const cScriptInterface* caller = CallerOf(args);
    // The caller is remembered by serial number, not by pointer, so nothing here depends on how
    // long the script lives; 0 stands for no caller.
    m_watcherSerial = caller ? caller->GetSerial() : 0;
    cSceneManager* scene = cSceneManager::Get();
    cGameObject* watched = scene ? FindMarker(*scene->GetRoot(), marker) : nullptr;
    m_watchedId = cScriptObjectTable::Get().IdOf(watched);
    // Both failures are only logged. An object without a model stays the watched one, but the
    // hover hint is left as it is.
    if (!watched)
        LOG_ERROR("Check object ['%s'] not found\n", marker.c_str());
    else if (HoldsModel(*watched))
        ScreenServices().Quests().HideHoverHint();
    else
        LOG_ERROR("Check object ['%s'] hasn't model object\n", marker.c_str());
}

void cQuestManager::CmdAllowControl(cScriptArgs* args)
{
    m_controlAllowed = QuestArgFlag(args, 1);
    // A hint already on the screen would otherwise stay there after control is taken away.
    // Allowing control again does not bring it back.
    if (!m_controlAllowed)
        ScreenServices().Quests().HideHoverHint();
}

void cQuestManager::CmdCharEnable(cScriptArgs* args)
{
    // The flag (second argument) changes nothing.
    if (cPlayerProgress* record = cPlayerProgress::Current())
        AppendOnce(record->enabledCharacters, QuestArgText(args, 1));
    // Runs even if the character was enabled before or there is no record.
    ScreenServices().Quests().ArrangeCharacters();
}

void cQuestManager::CmdCharQuest(cScriptArgs* args)
{
    // The first quest for a character creates its list; attaching the same quest again changes
    // nothing.
    if (cPlayerProgress* record = cPlayerProgress::Current())
        AppendOnce(record->characterQuests[QuestArgText(args, 1)], QuestArgText(args, 2));
}

void cQuestManager::CmdReleaseBuild(cScriptArgs*)
{
    // The manager keeps no state of the tool itself, so the tool cursor service does all the work.
    ScreenServices().ToolCursor().Cancel();
}
