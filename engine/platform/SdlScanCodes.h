// SDL's scancodes (the USB usage numbers) in the classic set-1 numbering of the
// keyboard state; extended keys have the high bit set (0x9C keypad Enter, 0xC8 Up).
#pragma once

#include <cstdint>

// 0 for a key that has no code in that numbering.
uint8_t ScanCodeFromSdl(int sdlScancode);
