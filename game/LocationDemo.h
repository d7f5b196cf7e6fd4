// Starts the locations on the plain screen services until the game's own screens exist:
// the level "location1" under the parent, shown, with text buttons for its tools, the
// shop, the goals and the results. The level's own update plays it; the starter runs the
// quests while the level works and notes the level the player leaves. Once its results are
// closed the next location, "location2", takes its place the same way. Once the game's
// in-level screen exists it shows for each location and answers for the screen and HUD.
#pragma once

#include "framework/GameObject.h"
#include "sim/LevelInfo.h"

#include <memory>
#include <string>

class cLevel;
class cPlainScreenServices;
class iScreenServices;
class cPlayerProgress;

class cLocationDemo : public cGameObject
{
public:
    // The first location under the parent, shown, with the starter as its child; null when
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
    cPlainScreenServices& Services() { return *m_services; }
    // The starter of the location that followed this one once its results were closed; null before.
    cLocationDemo* Successor() const { return m_successor; }
    // The game's application runs the quests itself: the starter then leaves them alone.
    void SetQuestsRunByApplication() { m_runsQuests = false; }

private:
    cLocationDemo(cLevel& level, std::unique_ptr<cPlainScreenServices> services,
                  std::unique_ptr<iScreenServices> gameServices, cGameObject& screen,
                  std::unique_ptr<cPlayerProgress> record);
    // The record is the starter's own, kept from the location before (null when one is
    // current); the new starter takes it when the location starts.
    static cLocationDemo* StartLocation(cGameObject& parent, const std::string& location, const cLevelInfo& info,
                                        std::unique_ptr<cPlayerProgress>& record);
    // The level's "on_level_stop": the record's finished level, for the quests; after the
    // level's results the next location starts and this one goes.
    void OnLevelStop(cGameObject* level);

    cLevel& m_level;
    // Made before the level, which takes its screen from them as it is built.
    std::unique_ptr<cPlainScreenServices> m_services;
    // The in-level screen's services over the plain ones, when the screen exists.
    std::unique_ptr<iScreenServices> m_gameServices;
    // The starter's own record when none was current.
    std::unique_ptr<cPlayerProgress> m_record;
    cLocationDemo* m_successor = nullptr;
    bool m_runsQuests = true;
};
