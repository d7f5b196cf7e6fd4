// The models of the strip over the island map: flat pictures in screen units (one unit a
// pixel of the 1024 x 768 design, y up, facing a camera that looks along +z), centred.
#pragma once

#include "DemoModels.h"

// "panel": parts "strip" (1024 x 96, the strip's ground), "coin", "star" and "clock"
// (40 x 40 icons of the wealth, the research points and the time), "slot" (76 x 76, a
// portrait's frame), "photo" (1024 x 768, a card for a live picture of the screen) and "progress" (48 x 48, a ring that fills over the income period: a
// flip-book of 8 frames with the clip "income"); "portrait_1" to "portrait_4" (64 x 64,
// the characters' faces).
sDemoModel MakePanelModel();
