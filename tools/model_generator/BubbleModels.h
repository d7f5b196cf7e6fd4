// The models of the quests' speech bubbles, in screen units as the menu models.
#pragma once

#include "DemoModels.h"

// "bubble": parts "body" (360 x 110, the bubble without its tail), "body_l" (360 x 140,
// the tail down on the left), "body_r" (the same, mirrored) and the text frame "text"
// (320 x 80).
sDemoModel MakeBubbleModel();
