// A device on a hidden offscreen window, with helpers to draw screen-space
// quads and to read pixels back.
#pragma once

#include "platform/Window.h"
#include "platform/gfx/GfxDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

// The member order has to match kScreenVertexFvf: transformed position, diffuse colour, then one
// texture coordinate pair. DrawQuad passes sizeof this struct as the stride.
struct sScreenVertex
{
    // Already in target pixels, so no matrices apply; rhw of 1 means no perspective.
    float x, y, z, rhw;
    GfxColor color;
    float u, v;
};
constexpr uint32_t kScreenVertexFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr GfxColor kBlack = 0xFF000000;
constexpr GfxColor kRed = 0xFFFF0000;

// The states the device holds now.
inline uint32_t RenderStateOf(cGfxDevice* device, uint32_t state)
{
    // Stays 0 if the getter writes nothing.
    uint32_t value = 0;
    device->GetRenderState(state, &value);
    return value;
}

inline uint32_t StageStateOf(cGfxDevice* device, uint32_t stage, uint32_t state)
{
    uint32_t value = 0;
    device->GetTextureStageState(stage, state, &value);
    return value;
}

inline uint32_t SamplerStateOf(cGfxDevice* device, uint32_t sampler, uint32_t state)
{
    uint32_t value = 0;
    device->GetSamplerState(sampler, state, &value);
    return value;
}

// Gives each test its own window and device: SetUp builds them, the test draws or loads through
// m_device, and TearDown takes them down. The read helpers copy pixels to system memory, so tests
// compare plain values.
class cGfxTestDevice : public ::testing::Test
{
protected:
    static constexpr uint32_t kWidth = 64;
    static constexpr uint32_t kHeight = 64;

    void SetUp() override
    {
        std::string failure;
        m_window = cPlatformWindow::Create("resort-test", "device test", failure);
        // A fatal failure in SetUp makes gtest skip the test body, so tests can use m_device
        // without checking it.
        ASSERT_TRUE(m_window) << failure;
        sGfxPresentParameters present;
        present.BackBufferWidth = kWidth;
        present.BackBufferHeight = kHeight;
        // A raw pointer; m_window keeps the ownership and has to outlive the device.
        present.hDeviceWindow = m_window.get();
        present.EnableAutoDepthStencil = true;
        present.AutoDepthStencilFormat = D3DFMT_D24S8;
        present.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
        ASSERT_EQ(cGfxDevice::Create(present, &m_device), D3D_OK);
        // Lighting is on by default in Direct3D 9; turned off, the vertex colours are used as
        // given.
        m_device->SetRenderState(D3DRS_LIGHTING, 0);
        // No rectangles means the whole target. Depth is cleared to the far end, 1.0, so a quad at
        // DrawQuad's default z of 0.5 lies in front of it.
        m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000, 1.0f, 0);
    }

    void TearDown() override
    {
        // TearDown also runs after SetUp stopped early, when m_device may still be null. The
        // device goes first because it was given the window's pointer.
        if (m_device)
            m_device->Release();
        m_window.reset();
    }

    // Axis-aligned quad in target pixels, clockwise on screen (front-facing).
    void DrawQuad(float left, float top, float right, float bottom, GfxColor color, float z = 0.5f)
    {
        // Strip order: top left, top right, bottom left makes the first clockwise triangle, and
        // bottom right completes the second, so four vertices give the two primitives.
        const sScreenVertex quad[4] = {{left, top, z, 1, color, 0, 0},
                                       {right, top, z, 1, color, 1, 0},
                                       {left, bottom, z, 1, color, 0, 1},
                                       {right, bottom, z, 1, color, 1, 1}};
        m_device->SetFVF(kScreenVertexFvf);
        // The vertices are consumed during the call, so a local array is enough. A failure here
        // returns from DrawQuad only; the calling test goes on.
        ASSERT_EQ(m_device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(sScreenVertex)), D3D_OK);
    }

    // The current render target's pixel as 0xAARRGGBB.
    GfxColor ReadPixel(uint32_t x, uint32_t y)
    {
        cGfxSurface* target = nullptr;
        EXPECT_EQ(m_device->GetRenderTarget(0, &target), D3D_OK);
        GfxColor pixel = ReadSurfacePixel(target, x, y);
        // GetRenderTarget added a reference, which is given back here.
        target->Release();
        return pixel;
    }

    GfxColor ReadSurfacePixel(cGfxSurface* target, uint32_t x, uint32_t y)
    {
        sGfxSurfaceDesc desc;
        target->GetDesc(desc);
        // The target is read through a system-memory surface of the same size, which the CPU can
        // lock.
        cGfxSurface* copy = nullptr;
        EXPECT_EQ(m_device->CreateOffscreenPlainSurface(desc.Width, desc.Height, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM,
                                                        &copy),
                  D3D_OK);
        EXPECT_EQ(m_device->GetRenderTargetData(target, copy), D3D_OK);
        sGfxLockedRect locked;
        EXPECT_EQ(copy->LockRect(locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        // Pitch is in bytes, so it is divided by 4 to step in pixels: with a pitch of 256, pixel
        // (3, 2) is at index 2 * 64 + 3 = 131.
        GfxColor pixel = static_cast<const uint32_t*>(locked.pBits)[y * (uint32_t(locked.Pitch) / 4) + x];
        copy->UnlockRect();
        copy->Release();
        return pixel;
    }

    uint32_t RenderState(uint32_t state) const { return RenderStateOf(m_device, state); }
    uint32_t StageState(uint32_t stage, uint32_t state) const { return StageStateOf(m_device, stage, state); }
    uint32_t SamplerState(uint32_t sampler, uint32_t state) const { return SamplerStateOf(m_device, sampler, state); }

    std::unique_ptr<cPlatformWindow> m_window;
    // The fixture's own reference, held from SetUp to TearDown.
    cGfxDevice* m_device = nullptr;
};

// Colour comparison that forgives rounding (and ignores alpha unless asked).
inline ::testing::AssertionResult ColorNear(GfxColor actual, GfxColor expected, bool withAlpha = false,
                                            int tolerance = 3)
{
    // Goes through blue, green and red, and on to alpha only when the limit is 32. Each channel is
    // judged alone: with a tolerance of 3, red FF against FC passes and FF against FB fails.
    for (int shift = 0; shift < (withAlpha ? 32 : 24); shift += 8) {
        const int a = int((actual >> shift) & 0xFF), e = int((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) {
            char text[96];
            std::snprintf(text, sizeof(text), "pixel %08X, expected %08X", unsigned(actual), unsigned(expected));
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}
