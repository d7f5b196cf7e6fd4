// The models of the script windows: flat pictures in screen units (one unit a pixel of the
// 1024 x 768 design, y up, facing a camera that looks along +z), centred.
#pragma once

#include "DemoModels.h"

// "minigames": "postcard" (600 x 375), "beach" (800 x 600, the hidden-object picture),
// "find_0" to "find_7" (64 x 64, the finds) with their silhouettes "contour_0" to
// "contour_7", "card_back" and "face_1" to "face_6" (80 x 120, the cards) and "sparkle"
// (96 x 96, the glint of a find or a pair).
sDemoModel MakeMinigameModel();
