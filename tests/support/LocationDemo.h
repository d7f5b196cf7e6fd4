// Plays the locations for tests on the plain screen services: the level "location1" under
// the parent, shown, with text buttons for its tools, the shop, the goals and the results.
// The level's own update plays it; the demo runs the quests while the level works and
// notes the level the player leaves. Once its results are closed the next location,
// "location2", takes its place the same way. While an in-level screen exists the level
// runs on the screen as the game starts it, and the plain services only stand by.
#pragma once

#include "framework/GameObject.h"
#include "sim/LevelInfo.h"

#include <memory>
#include <string>

class cLevel;
class cLevelSession;
class cPlainScreenServices;
class cPlayerProgress;

class cLocationDemo : public cGameObject
{
public:
    // The first location under the parent, shown, with the demo as its child; null when
    // the level has no field. The info is the map's record of the location (its research points).
    static cLocationDemo* Start(cGameObject& parent, const cLevelInfo& info = {});
    // The named location, as the island map runs it, with the map's record of it.
    static cLocationDemo* Run(cGameObject& parent, const std::string& location, const cLevelInfo& info);
    // The location that follows the named one; empty after the last.
    static std::string NextLocation(const std::string& location);

    ~cLocationDemo() override;
    // The quests' frame while the level works, no story dialog is open and the shade is down.
    void Update(float dt) override;
    cLevel& Level() { return m_level; }
    cPlainScreenServices& Services() { return m_services; }
    // The demo of the location that followed this one once its results were closed; null before.
    cLocationDemo* Successor() const { return m_successor; }

private:
    cLocationDemo(cLevelSession& session, cPlainScreenServices& services,
                  std::unique_ptr<cPlainScreenServices> standingBy, cGameObject& screen,
                  std::unique_ptr<cPlayerProgress> record);
    // The record is the demo's own, kept from the location before (null when one is
    // current); the new demo takes it when the location starts.
    static cLocationDemo* StartLocation(cGameObject& parent, const std::string& location, const cLevelInfo& info,
                                        std::unique_ptr<cPlayerProgress>& record);
    // The level's "on_level_stop": the record's finished level, for the quests; after the
    // level's results the next location starts and this one goes.
    void OnLevelStop(cGameObject* level);

    cLevel& m_level;
    // The session's own, or the ones standing by beside the in-level screen's.
    cPlainScreenServices& m_services;
    std::unique_ptr<cPlainScreenServices> m_standingBy;
    // The demo's own record when none was current.
    std::unique_ptr<cPlayerProgress> m_record;
    cLocationDemo* m_successor = nullptr;
};
