// A level's gold, silver and bronze times: the HUD keeps them, the level names them
// "gold_time", "silver_time" and "bronze_time".
#pragma once

class cGameObject;
class iLevelHudService;

// About 31 years: whole seconds of any medal time fit 32 bits, also with the bonus added.
constexpr float kMaxMedalSeconds = 1e9f;
// The time of a medal its level gives none (or none it can use): no limit. The player is not
// held to a time the level's files do not give; a limit that long is not shown.
constexpr float kDefaultMedalSeconds = kMaxMedalSeconds;

// Binds the three named variables, in medal order, to the HUD's times. A time that is no
// number of seconds (text with anything else in it, a sign below zero, not a number, or more
// seconds than a whole number holds) is refused with a log line, and the medal keeps its time.
void BindLevelMedalTimes(cGameObject& level);
// Gives every medal the default time: a level starts on its own times, never on those the
// level before it left in the HUD.
void ResetMedalTimes(iLevelHudService& hud);
// Gives every medal the seconds more.
void ExtendMedalTimes(iLevelHudService& hud, float seconds);
