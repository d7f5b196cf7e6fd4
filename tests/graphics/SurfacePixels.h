// Reading what a device surface holds, through a system-memory copy.
#pragma once

#include "platform/gfx/GfxDevice.h"

#include <gtest/gtest.h>

#include <vector>

// The surface's pixels as 0xAARRGGBB, row by row from the top.
inline std::vector<GfxColor> SurfacePixels(cGfxDevice* device, cGfxSurface* surface)
{
    sGfxSurfaceDesc desc;
    surface->GetDesc(desc);
    cGfxSurface* copy = nullptr;
    device->CreateOffscreenPlainSurface(desc.Width, desc.Height, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &copy);
    EXPECT_EQ(device->GetRenderTargetData(surface, copy), D3D_OK);
    sGfxLockedRect locked;
    copy->LockRect(locked, nullptr, D3DLOCK_READONLY);
    std::vector<GfxColor> pixels(size_t(desc.Width) * desc.Height);
    for (uint32_t y = 0; y < desc.Height; ++y)
        for (uint32_t x = 0; x < desc.Width; ++x)
            pixels[y * desc.Width + x] = static_cast<const uint32_t*>(locked.pBits)[y * (locked.Pitch / 4) + x];
    copy->UnlockRect();
    copy->Release();
    return pixels;
}
