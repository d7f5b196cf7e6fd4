// Starts the game's locations on the in-level screen: the screen shows before the level is
// built (the level starts the screen's pages and counters as it is built), its goals take
// the map's record of the location once the level is known to start, and the level's
// session runs on the screen's services, fading in and out under the application's
// transition shade.
#pragma once

#include "sim/LevelInfo.h"
#include "sim/LevelSession.h"

#include <functional>
#include <string>

class cGameForm;
class cGameObject;
class cGameScreen;

// The session of the named location under the parent; null when the location does not
// start (its files missing or damaged, the fault in *fault), with the screen as it was.
// The shade may be null: the level then changes without a fade. onStarting runs with the
// level once the location is known to start.
cLevelSession* StartLevelOnScreen(cGameObject& parent, cGameScreen& screen, cGameForm* shade,
                                  const std::string& location, const cLevelInfo& info,
                                  const std::function<void(cLevel&)>& onStarting = {},
                                  eLocationFault* fault = nullptr);
