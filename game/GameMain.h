// The game's start-up, run and shutdown, called once by the entry.
#pragma once

#include "app/Win32Application.h"

int GameMain(const cLaunchParams& params);
