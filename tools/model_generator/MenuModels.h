// The models of the title screen and its windows: flat pictures in screen units (one unit a
// pixel of the 1024 x 768 design, y up, facing a camera that looks along +z), each centred
// on its origin unless told otherwise.
#pragma once

#include "DemoModels.h"

// "menu": parts "backdrop" (the whole screen), "panel" (512 x 384, a framed window),
// "button" (200 x 48) and "button_small" (40 x 40), both on the top left quarter of the
// button sheet that the button moves over its states; "check" (32 x 32, the first cell of the
// check box sheet); "track" (240 x 12) and "knob" (28 x 28) of a slider; "field" (320 x 40,
// the edit box's ground); "list" (380 x 190, a list's ground); "row" (360 x 34, a list row's
// selection); "logo_1" to "logo_4" (48 x 48, the player pictures); and the text frames
// "label" (360 x 40), "label_wide" (620 x 40) and "title" (480 x 56).
sDemoModel MakeMenuModel();
