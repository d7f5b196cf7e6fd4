// The few matrix operations the device needs for its own uniforms.
#pragma once

#include "platform/gfx/GfxTypes.h"

sGfxMatrix GfxMultiply(const sGfxMatrix& a, const sGfxMatrix& b);
// False (and identity) for a singular matrix.
bool GfxInverse(const sGfxMatrix& m, sGfxMatrix& inverse);
