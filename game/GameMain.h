// The game's start-up, run and shutdown, called once by the entry. Its stages are
// functions of their own so that a scripted player drives the same start-up.
#pragma once

#include "app/Win32Application.h"

int GameMain(const cLaunchParams& params);

// Settings, log, window, graphics device and every singleton the application stands on,
// in their order. False when the program ends here; exitCode then holds its result.
bool StartGame(const cLaunchParams& params, int& exitCode);
// Between the application's construction and its first frame: camera, cursor, frame cap.
void PrepareGameRun();
// After the application's last frame, while it still exists: the scene's last update and
// the player's state kept.
void FinishGameRun();
// Once the application is gone: settings saved, the product links opened; the result.
int EndGame();
