// The byte form the in-level screen target reads and the seed writer writes: the length
// of a scene description (little-endian uint32), the description's bytes (stored, or the
// XML the compiler takes) loaded as "interface", then steps, each an opcode byte followed
// by what it takes. Bytes missing at the end read as 0.
#pragma once

#include <array>
#include <cstdint>

namespace level_screen_bytes {

// Opcode i < kCommands.size() calls that script command: then an argument count (modulo
// kMaxArguments + 1), and per argument a kind byte (modulo 3: a text of kTexts by the
// next byte, an integer from the next byte less 128, a boolean from the next byte's
// lowest bit).
inline constexpr std::array<const char*, 4> kCommands{"panel_hide", "setupColor", "setFreeze", "hide_awards"};
inline constexpr uint8_t kMaxArguments = 4;
inline constexpr std::array<const char*, 10> kTexts{
    "line/gold", "menu", "page_0", "button_2", "money_icon/money", "", "1 0.5 0.25 0", "0 0", "x", "line"};

enum eStep : uint8_t
{
    STEP_UPDATE = kCommands.size(), // then a byte: the time step in tenths of a second
    STEP_SELECT,                    // then a byte: the page less 2, then a byte: exclusive by its lowest bit
    STEP_MONEY,                     // then four bytes: the amount, little-endian
    STEP_TOURISTS,                  // then a byte: the housed tourists added, less 128
    STEP_WORKERS,                   // then two bytes: total and busy, modulo 8
    STEP_SHOW_HIDE,                 // then a byte: shown by its lowest bit
    STEP_REFRESH,                   // the current page's refresh and RefreshPages
    STEP_CAN_BUILD,                 // then a byte: which build button (modulo their count)
    STEP_PAUSE,                     // then a byte: paused by its lowest bit
    STEP_KINDS
};

} // namespace level_screen_bytes
