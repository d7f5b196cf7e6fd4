// The adapter: its display modes, the desktop and the device capabilities
// before a device exists. Needs the video system (a platform window) to be up.
#pragma once

#include "platform/gfx/GfxTypes.h"

#include <vector>

class cGfxSystem
{
public:
    // Modes of the first display in one format: X8R8G8B8 or A8R8G8B8 (32 bits),
    // R5G6B5 (16), X1R5G5B5 (15); none for R8G8B8.
    static uint32_t GetAdapterModeCount(uint32_t adapter, uint32_t format);
    static GfxResult EnumAdapterModes(uint32_t adapter, uint32_t format, uint32_t index, sGfxDisplayMode& mode);
    static GfxResult GetAdapterDisplayMode(uint32_t adapter, sGfxDisplayMode& mode);
    // The desktop without panels and docks.
    static GfxResult GetWorkArea(sGfxRect& area);
    // What a device offers (shader model 2 through generated GLSL).
    static GfxResult GetDeviceCaps(uint32_t adapter, sGfxCaps& caps);

private:
    static std::vector<sGfxDisplayMode> ListModes(uint32_t format);
};
