// Game controllers as SDL offers them: up to a given number of attached
// joysticks, read as two axes scaled to -10..10 (with a 10 % dead zone round the
// centre) and 32 buttons.
#pragma once

#include <cstdint>

struct sJoystickReading
{
    float x = 0.0f;
    float y = 0.0f;
    uint8_t buttons[32] = {};  // 0x80 while down
};

// Opens the attached joysticks, at most maximum of them; returns how many opened.
int OpenJoysticks(int maximum);
void CloseJoysticks();
// False when the slot holds no joystick or the device has gone.
bool ReadJoystick(int slot, sJoystickReading& reading);

// A raw axis value (-32768..32767) in the -10..10 range with the dead zone applied.
float ScaleJoystickAxis(int raw);
