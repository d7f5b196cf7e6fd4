/*
 * Carries calls from Lua scripts into the game. The registry's own commands are bound straight to
 * its methods, which act on the player's record, the screen services or scene objects. A level's
 * commands are all bound to Dispatch, which looks up the called name in m_levelCommands, so a new
 * level can replace a handler under the same name. Dispatch passes nothing on until SetLevel has
 * named a current level. The record can be absent, and the commands that use it check for that.
 */
#include "sim/LevelScript.h"

#include "core/Logger.h"
#include "core/NameRegistry.h"
#include "core/TextConversion.h"
#include "framework/SceneManager.h"
#include "framework/SceneResource.h"
#include "resource/XmlResource.h"
#include "script/ScriptArgs.h"
#include "script/ScriptObjectTable.h"
#include "script/ScriptServer.h"
#include "sim/Hotel.h"
#include "sim/Level.h"
#include "sim/LevelInfo.h"
#include "sim/PlayerProgress.h"
#include "sim/SaturatedSum.h"
#include "sim/ScreenServices.h"
#include "sim/ScriptObjectAllowance.h"
#include "text/TextManager.h"

#include <algorithm>
#include <utility>

namespace {

using RegistryCommand = void (cLevelScript::*)(cScriptArgs*);

std::string ArgText(const cScriptArgs* args, int index)
{
    // Starts empty, so an argument that GetString leaves unset reads as empty text; ArgInt gives 0
    // in the same way.
    std::string text;
    args->GetString(index, text);
    return text;
}

int32_t ArgInt(const cScriptArgs* args, int index)
{
    int value = 0;
    args->GetInt(index, value);
    return value;
}

// A plain resource name with both a level scene and a level description.
bool IsLevelThere(const std::string& name)
{
    // Names such as "a/b", "c:x" or "..x" are refused before any lookup.
    if (name.empty() || name.find_first_of("/\\:") != std::string::npos || name.find("..") != std::string::npos)
        return false;
    return cSceneResource::TypeRegistry().Find(name) && cXmlResource::TypeRegistry().Find(name);
}

std::string LocationName(int32_t number)
{
    // The key of a location's completion entry: 3 gives "location3". Reading and marking
    // completion both go through here, so they meet at the same entry.
    return "location" + std::to_string(number);
}

// A task the record holds already, or a new one while the level has fewer than it may show:
// a task past the last place would show nowhere and yet hold the level open.
bool TaskFits(const std::string& id)
{
    const cPlayerProgress* record = cPlayerProgress::Current();
    // Without a record there is nothing to count, so the task passes. At the limit an id already
    // held still passes, while a new one does not.
    return !record || record->tasks.count(id) > 0 || record->tasks.size() < iGoalsService::kMaxTasks;
}

// The places of the working hotels (upgrades and repairs keep a hotel working), held
// within the int range.
int32_t HotelPlaces()
{
    // Summed in 64 bits so that the total cannot wrap before it is clamped.
    int64_t places = 0;
    for (const cHotel* hotel : HotelRegistry::All())
        if (hotel->ProcessState() == cBuilding::STATE_WORKING)
            places += hotel->Capacity();
    return int32_t(std::clamp<int64_t>(places, INT32_MIN, INT32_MAX));
}

} // namespace

cLevelScript::cLevelScript()
{
    // Each name here must also stand in the destructor's list; one left out there would keep a
    // delegate to a deleted registry on the server.
    static const std::pair<const char*, RegistryCommand> kCommands[] = {
        {"add_param", &cLevelScript::AddParam},
        {"get_param", &cLevelScript::GetParam},
        {"set_task", &cLevelScript::SetTask},
        {"modify_task", &cLevelScript::ModifyTask},
        {"get_text", &cLevelScript::GetText},
        {"is_level_completed", &cLevelScript::IsLevelCompleted},
        {"set_level_complete", &cLevelScript::SetLevelComplete},
        {"load_level", &cLevelScript::LoadLevel},
        {"add_people", &cLevelScript::AddPeople},
        {"set_var", &cLevelScript::SetVar},
    };
    cScriptServer* server = cScriptServer::Instance();
    for (const auto& [name, command] : kCommands)
        server->RegisterCommand(name, MakeDelegate(this, command));
    s_alive = true;
}

cLevelScript::~cLevelScript()
{
    // Cleared before the early return, so levels deleted later see the registry as gone whether or
    // not the script server still lives.
    s_alive = false;
    if (!cScriptServer::IsAlive())
        return;
    // No script may reach the registry once it is gone.
    for (const char* name : {"add_param", "get_param", "set_task", "modify_task", "get_text", "is_level_completed",
                             "set_level_complete", "load_level", "add_people", "set_var"})
        cScriptServer::Instance()->RegisterCommand(name, cDelegateRef());
    // The level commands are bound to this object as well, through Dispatch, and have to be
    // unbound with it.
    for (const auto& entry : m_levelCommands)
        cScriptServer::Instance()->RegisterCommand(entry.first, cDelegateRef());
}

void cLevelScript::SetLevel(cLevel* level)
{
    m_level = level;
}

void cLevelScript::RegisterLevelCommand(const std::string& name, const cDelegateRef& command)
{
    // The server gets Dispatch and not the command itself, so the lookup by name happens at each
    // call and finds the handler registered last.
    cScriptServer::Instance()->RegisterCommand(name, MakeDelegate(this, &cLevelScript::Dispatch));
    m_levelCommands[name] = command;
}

cDelegateRef cLevelScript::LevelCommand(const std::string& name) const
{
    // Uses find, since the index operator would add an empty entry for an unknown name.
    const auto found = m_levelCommands.find(name);
    return found == m_levelCommands.end() ? cDelegateRef() : found->second;
}

void cLevelScript::Dispatch(cScriptArgs* args)
{
    if (!m_level)
        return;
    const auto found = m_levelCommands.find(args->GetName());
    if (found == m_levelCommands.end())
        return;
    // Held here: the command may replace itself, e.g. by making a new level.
    const cDelegateRef command = found->second;
    InvokeDelegate(command, reinterpret_cast<DelegateWord>(args));
}

void cLevelScript::ForgetLevel(const cLevel* level)
{
    // A newer level may already have taken the place; the old one's end must not clear it.
    if (m_level == level)
        m_level = nullptr;
}

void cLevelScript::ForgetCommandsOf(const void* owner)
{
    // Only the handler is emptied. The name stays in the map and on the server, ready for the next
    // level to register it again.
    for (auto& entry : m_levelCommands)
        if (entry.second && entry.second->Object() == owner)
            entry.second = cDelegateRef();
}

void cLevelScript::ForgetLocationRecords(const cLevelInfoMap* records)
{
    cLevelInfoMap* expected = const_cast<cLevelInfoMap*>(records);
    // Clears the pointer only if it still holds this map, in one atomic step, so a newer map
    // stored by the loading thread meanwhile is not lost. The const_cast serves the comparison
    // alone.
    m_locationRecords.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
}

void cLevelScript::AddParam(cScriptArgs* args)
{
    const std::string name = ArgText(args, 1);
    const int32_t amount = ArgInt(args, 2);
    // Money, workers and materials go through the level's HUD service, while wealth is written
    // straight to the record. An unknown name changes nothing.
    iLevelHudService& hud = ScreenServices().Hud();
    if (name == "money")
        hud.AddMoney(amount, false);
    else if (name == "workers")
        hud.AddWorkers(amount);
    else if (name == "materials")
        hud.AddMaterials(amount);
    else if (cPlayerProgress* record = cPlayerProgress::Current(); record && name == "wealth")
        record->wealth = SaturatedSum(record->wealth, amount);
}

void cLevelScript::GetParam(cScriptArgs* args)
{
    const std::string name = ArgText(args, 1);
    const cPlayerProgress* record = cPlayerProgress::Current();
    const iLevelHudService& hud = ScreenServices().Hud();
    // The answer for an unknown name, and for the record's own values when there is no record.
    int32_t value = 0;
    if (name == "max_tourist")
        value = HotelPlaces();
    else if (name == "income")
        value = hud.Income();
    else if (name == "cur_tourist")
        value = hud.HousedTourists();
    else if (record && name == "money")
        value = record->levelMoney;
    else if (record && name == "workers")
        value = record->levelWorkers;
    else if (record && name == "materials")
        value = record->levelMaterials;
    else if (record && name == "wealth")
        value = record->wealth;
    // Pushed on every path, so the script gets one result whatever it asked for.
    args->PushInt(value);
}

void cLevelScript::SetTask(cScriptArgs* args)
{
    const std::string id = ArgText(args, 1);
    // Checked before the goals service is called, so a task over the limit never reaches it.
    if (!TaskFits(id)) {
        LOG_ERROR("set_task \"%s\": a level sets at most %zu tasks; this one is left out", id.c_str(),
                  iGoalsService::kMaxTasks);
        return;
    }
    ScreenServices().Goals().SetTask(id, ArgText(args, 2), ArgInt(args, 3), ArgInt(args, 4), ArgText(args, 5));
}

void cLevelScript::ModifyTask(cScriptArgs* args)
{
    const std::string id = ArgText(args, 1);
    // Left out quietly: scripts update their tasks every tick, and set_task told it once.
    if (!TaskFits(id))
        return;
    ScreenServices().Goals().SetTaskProgress(id, ArgInt(args, 2));
}

void cLevelScript::GetText(cScriptArgs* args)
{
    args->PushString(WideToUtf8(TextManager::Instance()->GetText(ArgText(args, 1))));
}

void cLevelScript::IsLevelCompleted(cScriptArgs* args)
{
    // Without an argument the question is about the running level's goals; with a number it is
    // about that location's medal in the record.
    if (args->GetCount() == 0) {
        args->PushBool(ScreenServices().Goals().IsComplete());
        return;
    }
    cPlayerProgress* record = cPlayerProgress::Current();
    // Asking makes the entry: it is saved with medal 0.
    args->PushBool(record && record->completedLocations[LocationName(ArgInt(args, 1))].medal > 0);
}

void cLevelScript::SetLevelComplete(cScriptArgs* args)
{
    // The medal of 1 is what is_level_completed looks for with its test for more than 0.
    if (cPlayerProgress* record = cPlayerProgress::Current())
        record->completedLocations[LocationName(ArgInt(args, 1))].medal = 1;
}

void cLevelScript::LoadLevel(cScriptArgs* args)
{
    // A first argument that is no string gives an empty name, which IsLevelThere refuses.
    const std::string name = args->IsString(1) ? ArgText(args, 1) : std::string();
    if (!IsLevelThere(name)) {
        LOG_ERROR("load_level: there is no level \"%s\" (a scene and a description of that name): the level "
                  "goes on",
                  name.c_str());
        return;
    }
    // A level loading itself from its OnLoading would nest without end.
    if (m_level && m_level->IsBeingBuilt()) {
        LOG_ERROR("load_level(\"%s\") while a level is being built is refused: the level goes on", name.c_str());
        return;
    }
    // Asked for only after the checks above, so a call they refuse takes nothing from the script's
    // allowance.
    if (!cScriptObjectAllowance::Take(*args, eScriptObject::Level))
        return;
    // Without an island map the screen services answer for the record.
    cLevelInfoMap* records = LocationRecords();
    // Held as a value of its own, so it does not depend on the running level, which gives way
    // before the new one is built.
    const cLevelInfo info = records ? records->Get(name) : ScreenServices().Flow().LevelInfoFor(name);
    // The starter lets the running level give way once the new one is known to start.
    if (m_levelStarter) {
        m_levelStarter(name, info);
        return;
    }
    // Must come before the new level is made, since that one takes the current place in its
    // constructor.
    if (m_level)
        m_level->GiveWay();
    // The new level makes itself current at once; it is shown once it is in the scene.
    auto* level = new cLevel(name, info);
    if (cSceneManager* manager = cSceneManager::Get()) {
        cGameObject* camera = manager->GetDefaultCamera();
        // The move is only queued. The form is shown by the callback once it is attached, under
        // the root if there is no default camera.
        manager->QueueReparent(level, camera ? camera : manager->GetRoot(),
                               MakeDelegate(level, &cGameForm::ShowWhenAttached));
    }
}

void cLevelScript::AddPeople(cScriptArgs* args)
{
    const int32_t amount = ArgInt(args, 1);
    // The record stops at 0: 3 people and an amount of -5 leave 0. The HUD below still gets the
    // full -5.
    if (cPlayerProgress* record = cPlayerProgress::Current())
        record->levelPeople = std::max(0, SaturatedSum(record->levelPeople, amount));
    ScreenServices().Hud().AddPeople(amount);
}

void cLevelScript::SetVar(cScriptArgs* args)
{
    cGameObject* target = cScriptObjectTable::Get().Find(ArgInt(args, 1));
    // The fourth argument is optional: a path from the object to one of its descendants. If
    // nothing is found there, no property is set.
    if (target && args->GetCount() >= 4)
        target = target->FindByPath(ArgText(args, 4));
    // The value is passed as text whatever the property is; the second argument names the property
    // and the third holds the value.
    if (target)
        target->SetPropertyById(cNameRegistry::Instance()->GetId(ArgText(args, 2)), ArgText(args, 3));
}
