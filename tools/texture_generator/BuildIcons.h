// The build buttons' picture sheet (common/BuildIconSheet.h), drawn from arithmetic.
#pragma once

#include <cstdint>

// The pixel at (x, y) of the sheet, 0xAARRGGBB.
uint32_t BuildIconPixel(uint32_t x, uint32_t y);
