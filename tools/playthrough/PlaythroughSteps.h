// What the scripted runs and the playthrough benchmark share: the game started and its
// application driven by a caller, the states they wait on and the steps from the logos
// to the island map.
#pragma once

#include "app/Win32Application.h"

#include <cstdint>
#include <functional>
#include <string>

class cGameApplication;
class cGameForm;
class cGameObject;
class cPlaythroughDriver;

using DrivenGameBody = std::function<void(cPlaythroughDriver& driver, cGameApplication& application)>;

// The game started as its entry starts it, with the random seed given, and the body
// driving its application; then the game's end. False (exitCode set) when it did not start.
bool DriveGame(const cLaunchParams& launch, uint32_t seed, const DrivenGameBody& body, int& exitCode);

bool IsWorking(const cGameForm* form);
bool IsShown(const cGameObject* object);
// Visible with every parent up to the root.
bool IsOnScreen(const cGameObject* object);
// The last drawn object of that name whose whole chain of parents is visible.
cGameObject* LastVisibleNamed(cGameObject& object, const std::string& name);
// An ok on screen whose window still takes it: one closing with its hide motion is left alone.
cGameObject* VisibleOk();
bool IsDialogUp();

// Reads the story and closes the windows that come up, until none has come for the
// quiet seconds given.
void CloseWindowsUntilQuiet(cPlaythroughDriver& driver, float quietSeconds, float limitSeconds);
// From the logos through the loader to the working main menu; "<run>_logo" and
// "<run>_main_menu" are the stages' pictures.
void ReachMainMenu(cPlaythroughDriver& driver, cGameApplication& application, const std::string& run);
// A first start: the sound box passed and the name typed into the prompt ("<run>_name").
void AnswerNamePrompt(cPlaythroughDriver& driver, const std::string& name, const std::string& run);
void EnterTheMap(cPlaythroughDriver& driver, cGameApplication& application);
