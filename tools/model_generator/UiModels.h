// The models of the demo's screens: flat pictures in screen units (one unit a pixel of
// the 1024 x 768 design, y up, facing a camera that looks along +z) and their motions.
#pragma once

#include "DemoModels.h"

// "ui": parts "backdrop" (the whole screen, centred), "emblem" and "publisher_emblem" (the
// studio's and the publisher's, 256 x 256, centred), "caption" (800 x 64, centred: a frame for texts),
// "bar_back" and "bar_fill" (600 wide, starting at x = 0, so that a scale grows them to
// the right) and the cursors "cursor", "cursor_road" and "cursor_demolish" (32 x 32, the
// arrow's tip at the origin); motion tracks "fade" (alpha in,
// held, out: keys 0, 15, 60, 75) and "grow" (x scale from nothing to full: keys 0, 60).
sDemoModel MakeUiModel();
