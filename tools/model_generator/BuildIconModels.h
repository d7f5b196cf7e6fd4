// The pictures of the build buttons, in screen units as the menu models.
#pragma once

#include "DemoModels.h"

// "build_icons": one 40 x 40 picture per cell of the build buttons' sheet, named like the
// cell (common/BuildIconSheet.h): a building type's picture, "push" and "lock".
sDemoModel MakeBuildIconModel();
