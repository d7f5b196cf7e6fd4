// The island map's models: flat pictures in screen units of the 1024 x 768 design, y up.
#pragma once

#include "DemoModels.h"

// "map": "backdrop" (the whole screen: the sea with three islands); "level" (56 x 56, the
// first cell of the 4 x 2 level-button atlas, which the button moves over its looks);
// "cup_passed", "cup_bronze", "cup_silver", "cup_gold" (28 x 28 medals), "glow" (72 x 72,
// the ring round a new location), "route" (120 x 20, a dashed sea route) and "bubble"
// (200 x 120, the popups' ground), all from the sheet of marks.
sDemoModel MakeMapModel();
