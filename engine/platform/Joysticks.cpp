/*
 * Keeps the opened SDL joysticks in one list, whose index is the slot a reader passes. The
 * joystick subsystem is held only while that list has entries, so each successful start is paired
 * with one quit.
 */
#include "platform/Joysticks.h"

#include <SDL.h>

#include <cmath>
#include <vector>

namespace {
std::vector<SDL_Joystick*> g_joysticks;
constexpr float kDeadZone = 0.1f;
constexpr float kRange = 10.0f;
}

float ScaleJoystickAxis(int raw)
{
    float unit = static_cast<float>(raw) / 32767.0f;
    unit = unit > 1.0f ? 1.0f : (unit < -1.0f ? -1.0f : unit);
    const float magnitude = std::fabs(unit);
    if (magnitude <= kDeadZone)
        return 0.0f;
    // Stretches what lies beyond the dead zone over the whole range, so that the value grows from
    // 0 at the zone's edge instead of jumping. A raw 16384 is about 0.5, and (0.5 - 0.1) / 0.9 *
    // 10 gives about 4.44.
    const float scaled = (magnitude - kDeadZone) / (1.0f - kDeadZone) * kRange;
    return unit < 0.0f ? -scaled : scaled;
}

int OpenJoysticks(int maximum)
{
    CloseJoysticks();
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
        return 0;
    const int attached = SDL_NumJoysticks();
    for (int index = 0; index < attached && static_cast<int>(g_joysticks.size()) < maximum; ++index) {
        if (SDL_Joystick* joystick = SDL_JoystickOpen(index))
            g_joysticks.push_back(joystick);
    }
    // CloseJoysticks returns early on an empty list, so the start has to be undone here.
    if (g_joysticks.empty())
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    return static_cast<int>(g_joysticks.size());
}

void CloseJoysticks()
{
    if (g_joysticks.empty())
        return;
    for (SDL_Joystick* joystick : g_joysticks)
        SDL_JoystickClose(joystick);
    g_joysticks.clear();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

bool ReadJoystick(int slot, sJoystickReading& reading)
{
    if (slot < 0 || slot >= static_cast<int>(g_joysticks.size()))
        return false;
    SDL_Joystick* joystick = g_joysticks[slot];
    SDL_JoystickUpdate();
    // A device that has gone keeps its slot, so the numbers of the others do not shift.
    if (!SDL_JoystickGetAttached(joystick))
        return false;
    reading.x = ScaleJoystickAxis(SDL_JoystickGetAxis(joystick, 0));
    reading.y = ScaleJoystickAxis(SDL_JoystickGetAxis(joystick, 1));
    const int buttons = SDL_JoystickNumButtons(joystick);
    for (int button = 0; button < 32; ++button)
        reading.buttons[button] = button < buttons && SDL_JoystickGetButton(joystick, button) ? 0x80 : 0;
    return true;
}
