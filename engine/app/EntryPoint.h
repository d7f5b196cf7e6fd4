// The program's entry: picks the working directory, reads "-lang", runs the game's
// main function, opens the beta link and destroys every singleton.
#pragma once

#include "app/Win32Application.h"

using GameMainFunction = int (*)(const cLaunchParams& params);

int RunEntryPoint(int argc, char** argv, GameMainFunction gameMain);

// The working-directory rule: when the current folder holds neither "data" nor
// "resources.dat", the executable's folder becomes the working directory.
void ChooseWorkingDirectory();
