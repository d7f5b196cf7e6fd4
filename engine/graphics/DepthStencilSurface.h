// An extra depth-stencil buffer shaped like the device's own. Its users make
// it current themselves.
#pragma once

#include "graphics/DeviceResource.h"

#include <cstdint>

class cGfxSurface;

class cDepthStencilSurface : public cDeviceResource
{
public:
    cDepthStencilSurface();
    ~cDepthStencilSurface() override;

    cGfxSurface* GetSurface() const { return m_surface; }
    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }

    // Makes the device's own surface current again before letting go.
    void OnLostDevice() override;
    void OnResetDevice() override;

private:
    void Create();
    void Release();

    cGfxSurface* m_surface = nullptr;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_format = 0;
    uint32_t m_multiSample = 0;
    uint32_t m_multiSampleQuality = 0;
};
