// A running level and the services it plays on: the services are installed before the
// level is built and stay installed while the session lasts. The session is the level's
// child, so that it goes with the level; a level started later installs its own
// services over these, and whichever goes first leaves the other's in place.
// It also answers which level the screen shows and which one the player is leaving.
#pragma once

#include "framework/GameObject.h"
#include "sim/LevelInfo.h"
#include "sim/ScreenServices.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class cLevel;
class cPlayerProgress;

// Why a location did not start, for what the player is told.
enum class eLocationFault : uint8_t
{
    None,
    // Its scene or its description is not there.
    Missing,
    // Its description was cut short or cannot be read, or its scene holds no field.
    Damaged,
};

class cLevelSession final : public cGameObject
{
public:
    // The named location under the parent on the services, with the map's record of it,
    // shown; null, with what was installed before back in place, the level played before
    // playing on and the fault in *fault (when given), when its files are missing or damaged.
    // Once it is known to start, onStarting runs with it before it shows (and its script
    // sets it up).
    static cLevelSession* Start(cGameObject& parent, const std::string& location, const cLevelInfo& info,
                                std::unique_ptr<iScreenServices> services,
                                const std::function<void(cLevel&)>& onStarting = {},
                                eLocationFault* fault = nullptr);
    ~cLevelSession() override;

    cLevel& Level() const { return m_level; }
    iScreenServices& Services() const { return *m_services; }

    // The level the screen shows: the newest one built, until it goes.
    static cLevel* ShownLevel();
    // The shown level while it plays: neither hiding nor closed.
    static cLevel* PlayedLevel();
    // The level the player is leaving, until it goes: buildings skip their periodic work
    // meanwhile. None: the player plays on.
    static cLevel* LeavingLevel();
    static void SetLeaving(cLevel* level);
    // What a level tells these questions as it is built and as it goes.
    static void LevelBuilt(cLevel& level);
    static void LevelGone(const cLevel& level);

private:
    cLevelSession(cLevel& level, std::unique_ptr<iScreenServices> services,
                  std::unique_ptr<cScopedScreenServices> installed, std::unique_ptr<cPlayerProgress> record);

    cLevel& m_level;
    std::unique_ptr<iScreenServices> m_services;
    // Goes before the services it installed.
    std::unique_ptr<cScopedScreenServices> m_installed;
    // The counters live in the current record: the session keeps one while no player's is.
    std::unique_ptr<cPlayerProgress> m_record;
};
