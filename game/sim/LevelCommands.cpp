// The commands a level's script steers its level with.
#include "sim/LevelScriptHost.h"

#include "core/NameRegistry.h"
#include "framework/NamedSound.h"
#include "script/ScriptArgs.h"
#include "script/ScriptObjectTable.h"
#include "sim/Building.h"
#include "sim/Level.h"
#include "sim/RepairableBuilding.h"
#include "sim/QuestManager.h"
#include "sim/ScreenServices.h"
#include "sim/ScriptObjectAllowance.h"
#include "sim/ScriptedBuilding.h"

#include <utility>

namespace {

// A sound effect is only replaced once it has ended.
constexpr float kEffectPeriod = 10'000'000.0f;

// Text starts out empty, so an argument GetString writes nothing for reaches the caller as an
// empty string.
std::string CommandText(const cScriptArgs* args, int index)
{
    std::string text;
    args->GetString(index, text);
    return text;
}

// The building a script passed by its id, when the field lists it.
iFieldBuilding* ListedBuildingArg(const cField& field, const cScriptArgs* args, int index)
{
    // Stays 0 if no integer is written; 0 is also the id CmdBuildCustom pushes when it has placed
    // nothing.
    int id = 0;
    args->GetInt(index, id);
    // The cast gives null both for a null object and for an object that is no field building, so
    // the field is only asked about real candidates. A building that exists as a script object but
    // is not in this field's list also comes back as null.
    auto* building = dynamic_cast<iFieldBuilding*>(cScriptObjectTable::Get().Find(id));
    return building ? field.FindBuilding(building) : nullptr;
}


} // namespace

// Places the type in argument 2 at the cell in argument 1 and pushes the new building's script id.
// Exactly one value is pushed on every path, so a script can test the result for 0.
void cLevelScriptHost::CmdBuildCustom(cScriptArgs* args)
{
    int cell = 0;
    args->GetInt(1, cell);
    const std::string type = CommandText(args, 2);
    cField& field = m_level.GetField();
    // A try on a taken cell costs only the look at it.
    iFieldBuilding* building = nullptr;
    // The order of the two tests matters: the allowance is only taken once the cell is known to be
    // free, so a refused cell leaves nothing to give back.
    if (field.IsFirstCellFree(cell, type) && cScriptObjectAllowance::Take(*args, eScriptObject::Building)) {
        building = field.PlaceScriptedBuilding(cell, type, true);
        // A taken allowance must end either in a placed building or in being given back; otherwise
        // each failed placement would use up one more for nothing.
        if (!building)
            cScriptObjectAllowance::GiveBack(eScriptObject::Building);
    }
    args->PushInt(building ? cScriptObjectTable::Get().IdOf(&building->FieldObject()) : 0);
}

// The building gets the whole argument object along with the command name, so it can read the
// arguments after the second itself. An id that belongs to no scripted building does nothing.
void cLevelScriptHost::CmdCustomCommand(cScriptArgs* args)
{
    int id = 0;
    args->GetInt(1, id);
    if (cScriptedBuilding* building = ScriptedBuildingRegistry::Find(cScriptObjectTable::Get().Find(id)))
        building->RunCommand(CommandText(args, 2), *args);
}

// Counts the standing buildings of the type in argument 1, narrowed by an optional name and value.
// With "player_own" and false it counts the buildings that are not the player's; with another name
// it counts the player's own that meet that requirement; with the type alone, all of the player's
// own.
void cLevelScriptHost::CmdBuildingCount(cScriptArgs* args)
{
    const std::string type = CommandText(args, 1);
    bool wantOwn = true;
    bool testParameter = false;
    std::string parameter;
    int value = 0;
    // With exactly two arguments the second one is ignored.
    if (args->GetCount() > 2) {
        parameter = CommandText(args, 2);
        if (parameter == "player_own") {
            args->GetBool(3, wantOwn);
        } else {
            // Ownership keeps its default here, so a requirement is only tested on the player's
            // own buildings.
            testParameter = true;
            args->GetInt(3, value);
        }
    }
    int count = 0;
    for (iFieldBuilding* placed : m_level.GetField().Buildings()) {
        if (placed->FieldObject().GetName() != type)
            continue;
        const auto* building = dynamic_cast<const cBuilding*>(placed);
        if (!building || building->IsPlayerOwn() != wantOwn)
            continue;
        // Counted as standing: working, or the state 2 no process writes.
        const int32_t state = building->ProcessState();
        if (state != cBuilding::STATE_WORKING && state != 2)
            continue;
        if (testParameter && !building->MeetsRequirement(parameter, value))
            continue;
        ++count;
    }
    args->PushInt(count);
}

// The same write as CmdSetBuildingParam, with the property name fixed to "upgrade".
void cLevelScriptHost::CmdUpgrade(cScriptArgs* args)
{
    if (iFieldBuilding* building = ListedBuildingArg(m_level.GetField(), args, 1))
        building->FieldObject().SetPropertyById(cNameRegistry::Instance()->GetId("upgrade"), CommandText(args, 2));
}

void cLevelScriptHost::CmdGetLocVar(cScriptArgs* args)
{
    std::string name;
    args->GetString(1, name);
    // One string is pushed in any case; it is empty if GetValue writes nothing for the name.
    std::string value;
    m_level.LocalVariables().GetValue(name, value);
    args->PushString(value);
}

void cLevelScriptHost::CmdSetLocVar(cScriptArgs* args)
{
    std::string name;
    std::string value;
    args->GetString(1, name);
    args->GetString(2, value);
    m_level.LocalVariables().SetValue(name, value);
}

void cLevelScriptHost::CmdLoadXml(cScriptArgs* args)
{
    if (cScriptObjectAllowance::Take(*args, eScriptObject::Description))
        m_level.LoadXml(CommandText(args, 1));
}

void cLevelScriptHost::CmdSetBuildingParam(cScriptArgs* args)
{
    if (iFieldBuilding* building = ListedBuildingArg(m_level.GetField(), args, 1))
        building->FieldObject().SetPropertyById(cNameRegistry::Instance()->GetId(CommandText(args, 2)),
                                                CommandText(args, 3));
}

void cLevelScriptHost::CmdLevelComplete(cScriptArgs*)
{
    // Only a request: before the level has started, or while a script's window is drawn, the
    // results wait, so the script may run on with the level unfinished.
    m_level.RequestCompletion();
}

void cLevelScriptHost::CmdStopLevel(cScriptArgs* args)
{
    // The level, the screen and the swimmer each take their own pause, so all three get the same
    // flag. False resumes them, and so does a call whose argument writes nothing.
    bool stop = false;
    args->GetBool(1, stop);
    m_level.SetPaused(stop);
    ScreenServices().Screen().SetPaused(stop);
    m_level.Rescue().PauseSwimmer(stop);
}

void cLevelScriptHost::CmdStartAnimation(cScriptArgs* args)
{
    std::string name;
    args->GetString(1, name);
    m_level.PlayAnimations(name);
}

// The building families fill this one.
void cLevelScriptHost::CmdBreakBuilding(cScriptArgs* args)
{
    int id = 0;
    args->GetInt(1, id);
    // Matched by address against the registered buildings, so an id naming another kind of object
    // breaks nothing.
    const cGameObject* object = cScriptObjectTable::Get().Find(id);
    for (cRepairableBuilding* building : RepairableRegistry::All())
        if (building == object) {
            building->Break();
            return;
        }
}

void cLevelScriptHost::CmdSetSoundEffect(cScriptArgs* args)
{
    AmbientSound ambient;
    if (!cScriptObjectAllowance::Take(*args, eScriptObject::Sound))
        return;
    // The allowance is taken before the sound is looked for, so a name that sets no sound has to
    // return it here. Past this point it stays taken.
    if (!SetNamedSound(ambient.sound, CommandText(args, 1), "set_sound_effect")) {
        cScriptObjectAllowance::GiveBack(eScriptObject::Sound);
        return;
    }
    args->GetBool(2, ambient.music);
    args->GetFloat(3, ambient.period);
    if (!ambient.music)
        ambient.period = kEffectPeriod;
    // The quests keep every such sound loaded until the game ends.
    if (cQuestManager* quests = cQuestManager::Get())
        quests->KeepSound(ambient.sound->Name(), ambient.sound);
    // Has to come last: ambient is moved from here, and the quests read its sound just above.
    m_level.Ambience().Add(std::move(ambient));
}

void cLevelScriptHost::CmdDisplayDlg(cScriptArgs* args)
{
    // Without an allowance the dialog is not even tried. The give-back below runs only when one
    // was taken and DisplayDialog then found no form, so it never returns more than was taken.
    if (cScriptObjectAllowance::Take(*args, eScriptObject::Window) &&
        !m_level.DisplayDialog(CommandText(args, 1), CommandText(args, 2)))
        cScriptObjectAllowance::GiveBack(eScriptObject::Window);
}

void cLevelScriptHost::CmdStartRandomAt(cScriptArgs* args)
{
    // Read first so that a call whose argument writes nothing puts the present value back. The
    // setters below work the same way.
    float at = m_level.Clock().RandomStart();
    args->GetFloat(1, at);
    m_level.Clock().SetRandomStart(at);
}

void cLevelScriptHost::CmdSetFall(cScriptArgs* args)
{
    bool enabled = m_level.Opening().IsFallEnabled();
    args->GetBool(1, enabled);
    m_level.Opening().EnableFall(enabled);
}

void cLevelScriptHost::CmdAllowDemolish(cScriptArgs* args)
{
    bool allowed = m_level.IsDemolishAllowed();
    args->GetBool(1, allowed);
    m_level.AllowDemolish(allowed);
}

void cLevelScriptHost::CmdAllowDrow(cScriptArgs* args)
{
    bool allowed = m_level.IsDrowningAllowed();
    args->GetBool(1, allowed);
    m_level.AllowDrowning(allowed);
}

void cLevelScriptHost::CmdPlayTime(cScriptArgs* args)
{
    float time = m_level.Clock().Time();
    args->GetFloat(1, time);
    m_level.Clock().SetTime(time);
}
