// Between the Lua scripts and the running level: ten commands of its own on the
// progress record, the level's counters, the goal tasks, texts and scene objects, and
// the running level's commands, which each level registers here and which reach the
// level that is current. Main thread only.
#pragma once

#include "core/Delegate.h"
#include "core/Singleton.h"

#include <atomic>
#include <functional>
#include <map>
#include <string>

class cLevel;
class cLevelInfo;
class cLevelInfoMap;
class cScriptArgs;

class cLevelScript : public SingletoneBase, public cSingleton<cLevelScript>
{
public:
    // Registers the registry's own commands on the script server.
    cLevelScript();
    ~cLevelScript() override;
    cLevelScript(const cLevelScript&) = delete;
    cLevelScript& operator=(const cLevelScript&) = delete;
    // False once the registry is gone: levels deleted in the teardown after it skip it.
    static bool IsAlive() { return s_alive; }

    // The level whose commands are dispatched; each new level makes itself current.
    void SetLevel(cLevel* level);
    cLevel* Level() const { return m_level; }
    // Puts the name on the script server and keeps the command for it, replacing the
    // one kept before.
    void RegisterLevelCommand(const std::string& name, const cDelegateRef& command);
    // The command kept under the name; empty when there is none.
    cDelegateRef LevelCommand(const std::string& name) const;
    // The handler of every level command: passes the call to the command kept under its
    // name; nothing while no level is current.
    void Dispatch(cScriptArgs* args);
    // A level that goes takes its place as the current level with it.
    void ForgetLevel(const cLevel* level);
    // Commands whose handlers go with the owner are dropped.
    void ForgetCommandsOf(const void* owner);
    // The island map's location records, from which "load_level" takes a level's record
    // (an unknown name gets a record with the lookup defaults, kept there). Given by the
    // loading thread once the map exists; null again when the map goes.
    void SetLocationRecords(cLevelInfoMap* records) { m_locationRecords.store(records, std::memory_order_release); }
    void ForgetLocationRecords(const cLevelInfoMap* records);
    cLevelInfoMap* LocationRecords() const { return m_locationRecords.load(std::memory_order_acquire); }
    // How the game starts a location with its whole in-level screen; the running level gives
    // way only once the new one is known to start, and plays on when it does not. The game's
    // starter starts it once the script call that asked has ended. Empty:
    // "load_level" builds the level itself under the default camera, the running one
    // giving way first.
    using LevelStarter = std::function<void(const std::string& name, const cLevelInfo& info)>;
    void SetLevelStarter(LevelStarter starter) { m_levelStarter = std::move(starter); }

private:
    void AddParam(cScriptArgs* args);
    void GetParam(cScriptArgs* args);
    void SetTask(cScriptArgs* args);
    void ModifyTask(cScriptArgs* args);
    void GetText(cScriptArgs* args);
    void IsLevelCompleted(cScriptArgs* args);
    void SetLevelComplete(cScriptArgs* args);
    void LoadLevel(cScriptArgs* args);
    void AddPeople(cScriptArgs* args);
    void SetVar(cScriptArgs* args);

    std::map<std::string, cDelegateRef> m_levelCommands;
    cLevel* m_level = nullptr;
    std::atomic<cLevelInfoMap*> m_locationRecords{nullptr};
    LevelStarter m_levelStarter;
    static inline bool s_alive = false;
};
