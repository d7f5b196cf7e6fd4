#pragma once
// Opaque colours the device tests clear and draw with.

#include "platform/gfx/GfxTypes.h"

inline constexpr GfxColor kBlack = 0xFF000000;
inline constexpr GfxColor kRed = 0xFFFF0000;
inline constexpr GfxColor kGreen = 0xFF00FF00;
inline constexpr GfxColor kBlue = 0xFF0000FF;
