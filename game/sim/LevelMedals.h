// A level's gold, silver and bronze times: the HUD keeps them, the level names them
// "gold_time", "silver_time" and "bronze_time".
#pragma once

class cGameObject;
class iLevelHudService;

// Binds the three named variables, in medal order, to the HUD's times. A time that is
// no number, or one of more seconds than a whole number holds, is refused with a log line.
void BindLevelMedalTimes(cGameObject& level);
// Gives every medal the seconds more.
void ExtendMedalTimes(iLevelHudService& hud, float seconds);
