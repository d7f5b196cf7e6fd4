/*
 * Answers questions about the adapter from SDL, looking only at display 0. Counting and
 * enumerating modes both rebuild the list through ListModes, so an index belongs to the format it
 * was counted with. The device capabilities are fixed values and need no SDL call.
 */
#include "platform/gfx/GfxSystem.h"

#include <SDL.h>

#include <algorithm>

namespace {

uint32_t FormatBits(uint32_t format)
{
    switch (format) {
    case D3DFMT_X8R8G8B8:
    case D3DFMT_A8R8G8B8:
        return 32;
    case D3DFMT_R5G6B5:
        return 16;
    case D3DFMT_X1R5G5B5:
        return 15;
    default:
        return 0;
    }
}

// SDL reports 24 bits for formats such as RGB888 that occupy 32, so everything from 24 up counts
// as 32; 16 and 15 pass unchanged.
uint32_t ModeBits(const SDL_DisplayMode& mode)
{
    const uint32_t bits = SDL_BITSPERPIXEL(mode.format);
    return bits >= 24 ? 32 : bits;
}

}  // namespace

std::vector<sGfxDisplayMode> cGfxSystem::ListModes(uint32_t format)
{
    std::vector<sGfxDisplayMode> modes;
    const uint32_t bits = FormatBits(format);
    // An unlisted format or a video system that is not up gives an empty list, which callers see
    // as no modes.
    if (bits == 0 || !SDL_WasInit(SDL_INIT_VIDEO))
        return modes;
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode sdl;
        if (SDL_GetDisplayMode(0, i, &sdl) != 0 || ModeBits(sdl) != bits)
            continue;
        sGfxDisplayMode mode;
        mode.Width = uint32_t(sdl.w);
        mode.Height = uint32_t(sdl.h);
        // SDL uses 0 for an unspecified rate; the clamp keeps a negative one from becoming a huge
        // unsigned number.
        mode.RefreshRate = uint32_t(std::max(sdl.refresh_rate, 0));
        mode.Format = format;
        // SDL lists a size once per pixel format, and several of those can map to the same bit
        // count, so such repeats are dropped and the first is kept.
        const bool seen = std::any_of(modes.begin(), modes.end(), [&](const sGfxDisplayMode& m) {
            return m.Width == mode.Width && m.Height == mode.Height && m.RefreshRate == mode.RefreshRate;
        });
        if (!seen)
            modes.push_back(mode);
    }
    return modes;
}

uint32_t cGfxSystem::GetAdapterModeCount(uint32_t adapter, uint32_t format)
{
    return adapter == 0 ? uint32_t(ListModes(format).size()) : 0;
}

GfxResult cGfxSystem::EnumAdapterModes(uint32_t adapter, uint32_t format, uint32_t index, sGfxDisplayMode& mode)
{
    if (adapter != 0)
        return D3DERR_INVALIDCALL;
    std::vector<sGfxDisplayMode> modes = ListModes(format);
    // This also rejects formats without modes, since their list is empty.
    if (index >= modes.size())
        return D3DERR_INVALIDCALL;
    mode = modes[index];
    return D3D_OK;
}

GfxResult cGfxSystem::GetAdapterDisplayMode(uint32_t adapter, sGfxDisplayMode& mode)
{
    SDL_DisplayMode sdl;
    // The order matters: SDL is asked only once the video system is known to be up. On failure
    // mode is left untouched.
    if (adapter != 0 || !SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetDesktopDisplayMode(0, &sdl) != 0)
        return D3DERR_INVALIDCALL;
    mode.Width = uint32_t(sdl.w);
    mode.Height = uint32_t(sdl.h);
    mode.RefreshRate = uint32_t(std::max(sdl.refresh_rate, 0));
    mode.Format = ModeBits(sdl) == 16 ? D3DFMT_R5G6B5 : D3DFMT_X8R8G8B8;
    return D3D_OK;
}

GfxResult cGfxSystem::GetWorkArea(sGfxRect& area)
{
    SDL_Rect bounds;
    if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetDisplayUsableBounds(0, &bounds) != 0)
        return D3DERR_INVALIDCALL;
    // SDL gives a position and a size, the result holds edges: a 40-pixel panel on top of a
    // 1920x1080 desktop yields {0, 40, 1920, 1080}.
    area = {bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
    return D3D_OK;
}

GfxResult cGfxSystem::GetDeviceCaps(uint32_t adapter, sGfxCaps& caps)
{
    if (adapter != 0)
        return D3DERR_INVALIDCALL;
    caps = sGfxCaps();
    // Direct3D version codes: the high word tells vertex (0xFFFE) from pixel (0xFFFF) shaders, and
    // 0x0200 means 2.0.
    caps.VertexShaderVersion = 0xFFFE0200;
    caps.PixelShaderVersion = 0xFFFF0200;
    caps.TextureFilterCaps = D3DPTFILTERCAPS_MINFPOINT | D3DPTFILTERCAPS_MINFLINEAR | D3DPTFILTERCAPS_MIPFPOINT |
                             D3DPTFILTERCAPS_MIPFLINEAR | D3DPTFILTERCAPS_MAGFPOINT | D3DPTFILTERCAPS_MAGFLINEAR;
    caps.MaxSimultaneousTextures = 8;
    caps.MaxTextureBlendStages = 8;
    caps.MaxActiveLights = 8;
    caps.MaxStreams = 4;
    return D3D_OK;
}
