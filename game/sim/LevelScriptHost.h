// A level's Lua script and the commands it steers its level with: the commands are
// registered under their script names before the script of the level's name is loaded,
// since a script's state sees only the commands that exist when it is made.
#pragma once

#include "core/Delegate.h"
#include "resource/ResourceHandle.h"
#include "script/ScriptResource.h"

#include <string>

class cGameObject;
class cLevel;
class cScriptArgs;

class cLevelScriptHost
{
public:
    explicit cLevelScriptHost(cLevel& level);
    // Its commands go with it.
    ~cLevelScriptHost();
    cLevelScriptHost(const cLevelScriptHost&) = delete;
    cLevelScriptHost& operator=(const cLevelScriptHost&) = delete;

    bool HasScript() const;
    // Its script was switched off for running away: the level cannot end.
    bool IsSwitchedOff() const;
    // Calls the function with the object as its one argument (its script id); skipped
    // without a script or function.
    void CallEvent(const char* function, cGameObject* object);
    // The same call answering the function's result as a flag: false without a script,
    // without such a function, or when the call fails.
    bool CallCheck(const char* function, cGameObject* object);
    // False when the script has the function and the call failed.
    bool CallFunction(const char* function);
    // Calls OnTimer with the seconds since its last call.
    void CallOnTimer(float elapsed);
    // The level starts again: a script switched off for running away may run again.
    void SwitchOn();
    // Only the level's own reference goes: the script runs afresh once nobody else holds it.
    void Reload();
    // The commands under their script names; again once another level's took the names.
    void RegisterCommands();

private:
    // ---- The commands, one handler each ----
    void CmdBuildCustom(cScriptArgs* args);
    void CmdCustomCommand(cScriptArgs* args);
    void CmdBuildingCount(cScriptArgs* args);
    void CmdUpgrade(cScriptArgs* args);
    void CmdGetLocVar(cScriptArgs* args);
    void CmdSetLocVar(cScriptArgs* args);
    void CmdLoadXml(cScriptArgs* args);
    void CmdSetBuildingParam(cScriptArgs* args);
    void CmdLevelComplete(cScriptArgs* args);
    void CmdStopLevel(cScriptArgs* args);
    void CmdStartAnimation(cScriptArgs* args);
    void CmdBreakBuilding(cScriptArgs* args);
    void CmdSetSoundEffect(cScriptArgs* args);
    void CmdDisplayDlg(cScriptArgs* args);
    void CmdStartRandomAt(cScriptArgs* args);
    void CmdSetFall(cScriptArgs* args);
    void CmdAllowDemolish(cScriptArgs* args);
    void CmdAllowDrow(cScriptArgs* args);
    void CmdPlayTime(cScriptArgs* args);

    cLevel& m_level;
    cResourceHandleOf<cScriptResource> m_script;
};
