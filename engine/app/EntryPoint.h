// The program's entry: finds the game data and makes its folder the working directory,
// reads "-lang", runs the game's main function, opens the beta link and destroys every
// singleton. "--help" prints the options instead.
#pragma once

#include "app/Win32Application.h"

#include <string>

using GameMainFunction = int (*)(const cLaunchParams& params);

// builtInDataFolder: where this build of the program keeps its data (for a program run
// from its build tree, the content folder of the sources); empty when there is none.
int RunEntryPoint(int argc, char** argv, GameMainFunction gameMain, const std::string& builtInDataFolder);

// The first folder that holds game data ("data" or "resources.dat") becomes the working
// directory: the folder named by "--data" when one is, else the working directory, the
// executable's folder, "share/resort" beside the executable's folder (an installed
// program's packs), the built-in data folder. Without --data and without data anywhere
// the executable's folder becomes the working directory. Records in params whether data
// was found and where it was looked for.
void ChooseWorkingDirectory(const std::string& dataOption, const std::string& executableFolder,
                            const std::string& builtInDataFolder, cLaunchParams& params);
