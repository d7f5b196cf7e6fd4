// The minutes-and-seconds clock the screens show for times under an hour.
#pragma once

#include <string>

class cGameObject;

// "mm:ss" of the whole seconds, each part at least two digits ("01:15" for 75.9).
std::string MinutesClockText(float seconds);
// Below an hour, or when forced, the object shows the clock text; else it is hidden.
// A missing object is skipped.
void SetClockText(cGameObject* object, float seconds, bool force);
