/*
 * Ties a level to the Lua script that bears its name. Construction registers the handlers, loads
 * the script and switches it on; after that the level reaches it through the Call methods, which
 * add the arguments first and then call by function name. Without a script those calls are skipped
 * and the level still runs.
 */
#include "sim/LevelScriptHost.h"

#include "core/Logger.h"
#include "script/ScriptInterface.h"
#include "sim/Level.h"
#include "sim/LevelScript.h"

#include <utility>

cLevelScriptHost::cLevelScriptHost(cLevel& level) : m_level(level)
{
    RegisterCommands();
    if (!m_script.SetByName(level.GetName()))
        LOG_ERROR("The location \"%s\" has no script: it runs without its rules", level.GetName().c_str());
    // The script may still be loaded from the level's last run, switched off there: this
    // level's handlers, OnLoading first, call it.
    SwitchOn();
}

cLevelScriptHost::~cLevelScriptHost()
{
    // In a teardown the registry may go first; otherwise its handlers bound to this object must be
    // dropped before the object is gone.
    if (cLevelScript::IsAlive())
        cLevelScript::Instance()->ForgetCommandsOf(this);
}

void cLevelScriptHost::RegisterCommands()
{
    using Handler = void (cLevelScriptHost::*)(cScriptArgs*);
    static const std::pair<const char*, Handler> kCommands[] = {
        {"build_custom", &cLevelScriptHost::CmdBuildCustom},
        {"custom_command", &cLevelScriptHost::CmdCustomCommand},
        {"building_count", &cLevelScriptHost::CmdBuildingCount},
        {"upgrade", &cLevelScriptHost::CmdUpgrade},
        {"get_loc_var", &cLevelScriptHost::CmdGetLocVar},
        {"set_loc_var", &cLevelScriptHost::CmdSetLocVar},
        {"load_xml", &cLevelScriptHost::CmdLoadXml},
        {"set_building_param", &cLevelScriptHost::CmdSetBuildingParam},
        {"level_complete", &cLevelScriptHost::CmdLevelComplete},
        {"stop_level", &cLevelScriptHost::CmdStopLevel},
        {"start_animation", &cLevelScriptHost::CmdStartAnimation},
        {"break_building", &cLevelScriptHost::CmdBreakBuilding},
        {"set_sound_effect", &cLevelScriptHost::CmdSetSoundEffect},
        {"display_dlg", &cLevelScriptHost::CmdDisplayDlg},
        {"start_random_at", &cLevelScriptHost::CmdStartRandomAt},
        {"set_fall", &cLevelScriptHost::CmdSetFall},
        {"allow_demolish", &cLevelScriptHost::CmdAllowDemolish},
        {"allow_drow", &cLevelScriptHost::CmdAllowDrow},
        {"play_time", &cLevelScriptHost::CmdPlayTime},
    };
    cLevelScript* registry = cLevelScript::Instance();
    // Registering replaces the handlers another level left under these names, so the host that
    // registered last receives the calls.
    for (const auto& [command, handler] : kCommands)
        registry->RegisterLevelCommand(command, MakeDelegate(this, handler));
}

bool cLevelScriptHost::HasScript() const
{
    // Both are needed: a handle can be set while its resource has no interface to call.
    return m_script && m_script->GetInterface();
}

bool cLevelScriptHost::IsSwitchedOff() const
{
    return HasScript() && m_script->GetInterface()->IsSwitchedOff();
}

void cLevelScriptHost::CallEvent(const char* function, cGameObject* object)
{
    if (!HasScript())
        return;
    cScriptInterface* script = m_script->GetInterface();
    script->AddIntArg(object);
    script->CallFunction(function);
}

bool cLevelScriptHost::CallCheck(const char* function, cGameObject* object)
{
    if (!HasScript())
        return false;
    cScriptInterface* script = m_script->GetInterface();
    // The argument has to be added before the call, and PopBool has to follow it directly to fetch
    // that call's result.
    script->AddIntArg(object);
    script->CallFunction(function);
    return script->PopBool();
}

bool cLevelScriptHost::CallFunction(const char* function)
{
    // Having no script counts as success, so only a call that was really made can report a
    // failure.
    return !HasScript() || m_script->GetInterface()->CallFunction(function);
}

void cLevelScriptHost::CallOnTimer(float elapsed)
{
    if (!HasScript())
        return;
    cScriptInterface* script = m_script->GetInterface();
    script->AddFloatArg(elapsed);
    script->CallFunction("OnTimer");
}

void cLevelScriptHost::SwitchOn()
{
    if (HasScript())
        m_script->GetInterface()->SwitchOn();
}

void cLevelScriptHost::Reload()
{
    // Released before the lookup, or this reference alone would keep the old script loaded and the
    // name would find it again.
    m_script.Release();
    m_script.SetByName(m_level.GetName());
}
