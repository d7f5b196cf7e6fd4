// Turns a wanted mode into the one the device enters: a window shrunk to fit
// the work area and centred in it, or a full-screen mode from the adapter's
// list, with the game's viewport and, when the screen is wider than the game,
// the origin offset that centres it between black side bars.
#pragma once

#include "graphics/GraphicsVideoMode.h"
#include "platform/gfx/GfxTypes.h"

#include <vector>

struct PreparedMode
{
    VideoMode mode;
    sGfxViewport viewport;
    int32_t originX = 0;
    int32_t originY = 0;
};

// designWidth and designHeight give the proportions of a shrunk window.
PreparedMode PrepareWindowedMode(const VideoMode& wanted, const sGfxRect& workArea, int32_t designWidth,
                                 int32_t designHeight);
// Sets the chooser's aspect flag and lets it choose from the modes.
PreparedMode PrepareFullscreenMode(const VideoMode& wanted, const std::vector<DisplayMode>& modes,
                                   const AspectClass& desktop, GraphicsVideoMode& chooser);
