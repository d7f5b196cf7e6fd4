// Input codes name one byte of the input state: bits 8 to 11 the device state
// (0 the keyboard by scan code, 1 the summary keys, 15 none), bits 0 to 7 the index.
#pragma once

#include "input/InputState.h"

#include <cstdint>

enum eInputCode : int32_t
{
    INPUT_CODE_UP = 200,
    INPUT_CODE_LEFT = 203,
    INPUT_CODE_RIGHT = 205,
    INPUT_CODE_DOWN = 208,
    // Either Enter key.
    INPUT_CODE_ENTER = 0x100,
};

// The byte is set now and differed in the previous read.
bool WasInputCodePressed(const cInputState& input, int32_t code);
