// The commands a level's script steers its level with, registered by the level
// under their script names.
#include "sim/Level.h"

#include "script/ScriptArgs.h"

void cLevel::CmdBuildCustom(cScriptArgs*) {}

void cLevel::CmdCustomCommand(cScriptArgs*) {}

void cLevel::CmdBuildingCount(cScriptArgs*) {}

void cLevel::CmdUpgrade(cScriptArgs*) {}

void cLevel::CmdGetLocVar(cScriptArgs* args)
{
    std::string name;
    args->GetString(1, name);
    std::string value;
    m_localVariables.GetValue(name, value);
    args->PushString(value);
}

void cLevel::CmdSetLocVar(cScriptArgs* args)
{
    std::string name;
    std::string value;
    args->GetString(1, name);
    args->GetString(2, value);
    m_localVariables.SetValue(name, value);
}

void cLevel::CmdLoadXml(cScriptArgs*) {}

void cLevel::CmdSetBuildingParam(cScriptArgs*) {}

void cLevel::CmdLevelComplete(cScriptArgs*) {}

void cLevel::CmdStopLevel(cScriptArgs*) {}

void cLevel::CmdStartAnimation(cScriptArgs* args)
{
    std::string name;
    args->GetString(1, name);
    PlayAnimations(name);
}

void cLevel::CmdBreakBuilding(cScriptArgs*) {}

void cLevel::CmdSetSoundEffect(cScriptArgs*) {}

void cLevel::CmdDisplayDlg(cScriptArgs*) {}

void cLevel::CmdStartRandomAt(cScriptArgs* args)
{
    args->GetFloat(1, startRandomAt);
}

void cLevel::CmdSetFall(cScriptArgs* args)
{
    args->GetBool(1, fallEnabled);
}

void cLevel::CmdAllowDemolish(cScriptArgs* args)
{
    args->GetBool(1, demolishAllowed);
}

void cLevel::CmdAllowDrow(cScriptArgs* args)
{
    args->GetBool(1, drowningAllowed);
}

void cLevel::CmdPlayTime(cScriptArgs* args)
{
    args->GetFloat(1, levelClock);
}
