// Starts the first location on the plain screen services until the game's own screens
// exist: the level "location1" under the parent, shown, with text buttons for its tools,
// the shop, the goals and the results. The level's own update plays it; the starter runs
// the quests while the level works and notes the level the player leaves.
#pragma once

#include "framework/GameObject.h"
#include "sim/LevelInfo.h"

#include <memory>

class cLevel;
class cPlainScreenServices;
class cPlayerProgress;

class cLocationDemo : public cGameObject
{
public:
    // The level under the parent, shown, with the starter as its child; null when the
    // level has no field. The info is the map's record of the location (its research points).
    static cLocationDemo* Start(cGameObject& parent, const cLevelInfo& info = {});

    ~cLocationDemo() override;
    // The quests' frame while the level works, no story dialog is open and the shade is down.
    void Update(float dt) override;
    cLevel& Level() { return m_level; }
    cPlainScreenServices& Services() { return *m_services; }

private:
    // The level's "on_level_stop": the record's finished level, for the quests.
    void OnLevelStop(cGameObject* level);

    cLocationDemo(cLevel& level, std::unique_ptr<cPlainScreenServices> services, cGameObject& screen,
                  std::unique_ptr<cPlayerProgress> record);

    cLevel& m_level;
    // Made before the level, which takes its screen from them as it is built.
    std::unique_ptr<cPlainScreenServices> m_services;
    // The starter's own record when none was current.
    std::unique_ptr<cPlayerProgress> m_record;
};
