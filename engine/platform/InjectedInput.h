// Input a scripted player puts into the window's own event queue: the game's loop reads
// it as it reads a user's, through the same translation. Positions are in the pixels of
// the picture the device shows; keys in the set-1 scan codes of the input layer.
#pragma once

#include <cstdint>
#include <string>

class cPlatformWindow;

void InjectMouseMove(const cPlatformWindow& window, int x, int y);
void InjectLeftButton(const cPlatformWindow& window, int x, int y, bool down);
// False for a scan code no key of the platform produces.
bool InjectKey(const cPlatformWindow& window, uint8_t scanCode, bool down);
void InjectText(const cPlatformWindow& window, const std::string& utf8);

// Asks for the drivers that need neither display nor sound device (offscreen video, the
// null audio backend), before the window and the sound device are made.
void UseHeadlessDrivers();
