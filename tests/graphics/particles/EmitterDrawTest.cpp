/*
 * Draws particles on a real device and checks what reaches the back buffer and how many draw calls
 * it took. SetUp opens a frame, clears it to opaque black and applies the camera, and TearDown
 * closes the frame, so the tests draw and read pixels in between. They push ready-made quads
 * straight into the first state of an emitter instance, without updating it, so that positions,
 * depths and colours are known exactly.
 */
#include "graphics/GraphicsSingleton.h"
#include "graphics/SurfacePixels.h"
#include "graphics/DirectXGraphics.h"
#include "graphics/camera/Camera.h"
#include "graphics/particles/EmitterData.h"
#include "graphics/particles/EmitterInstance.h"
#include "graphics/particles/EmitterWriter.h"
#include "graphics/particles/ParticleDesc.h"
#include "graphics/particles/ParticleSystem.h"
#include "graphics/particles/QuadDrawing.h"
#include "platform/gfx/GfxDevice.h"
#include "support/TestVideoMode.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An emitter seen through a camera that maps world x, y to pixels (y up), drawn on
// the real device and read back.
class EmitterDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(EnsureGraphicsSingleton(kWindowed));
        m_graphics = cDirectXGraphics::Instance();
        ASSERT_TRUE(m_graphics->Reset(kWindowed));
        ASSERT_TRUE(m_graphics->BeginFrame());
        m_graphics->Clear(D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
        m_camera.SetOrthoOffCenter(0, 0, 1024, 768, -10, 10);
        m_camera.Apply();
        // An instance built on m_data gets its states from the descriptions, so this one must
        // exist before a test uses states[0].
        m_data.descriptions.push_back(std::make_unique<cEmitterDesc>());
    }

    void TearDown() override
    {
        // The camera is a member of the fixture and goes away with it, while the graphics object
        // is fetched from a singleton, so the camera is detached first.
        m_graphics->SetCurrentCamera(nullptr);
        m_graphics->EndFrame();
    }

    // The back buffer's pixel without alpha, counting rows from the bottom.
    GfxColor Pixel(uint32_t x, uint32_t yUp)
    {
        cGfxSurface* back = nullptr;
        m_graphics->GetDevice()->GetBackBuffer(0, 0, &back);
        const std::vector<GfxColor> pixels = SurfacePixels(m_graphics->GetDevice(), back);
        back->Release();
        const uint32_t width = m_graphics->GetBackBufferWidth(), height = m_graphics->GetBackBufferHeight();
        // The pixels are stored from the top row down: with a height of 768, yUp 0 reads row 767
        // and yUp 384 reads row 383.
        return pixels[size_t(height - 1 - yUp) * width + x] & 0xFFFFFF;
    }

    // A quad of edge 20 at (x, y), depth z, in the colour.
    static cParticle Quad(float x, float y, float z, const cColor& colour)
    {
        cParticle state;
        state.accelerationFactor = 1;
        state.size = 20;
        cParticle p;
        p.Spawn({x, y, z}, 10);
        p.colour = colour;
        p.Step(state, cBillboardBasis::FromView(cMatrix4::Identity), 0);
        return p;
    }

    cDirectXGraphics* m_graphics = nullptr;
    cCamera m_camera;
    cEmitterData m_data;
};

TEST_F(EmitterDrawTest, ParticlesShowWhereTheyAreInTheirColours)
{
    cEmitterInstance instance(&m_data);
    auto& particles = instance.states[0]->particles;
    particles.push_back(Quad(512, 384, 0, {1, 0, 0, 1}));
    particles.push_back(Quad(256, 600, 1, {0, 1, 0, 1}));
    const bool depthTest = m_graphics->GetDepthTest();
    instance.Draw();
    EXPECT_EQ(m_graphics->GetDepthTest(), depthTest);
    EXPECT_EQ(Pixel(512, 384), 0xFF0000u);
    EXPECT_EQ(Pixel(256, 600), 0x00FF00u);
    // An edge of 20 reaches 10 pixels from the centre, so 15 to the right is background again.
    EXPECT_EQ(Pixel(256 + 15, 600), 0u);
    EXPECT_EQ(Pixel(100, 100), 0u);
}

TEST_F(EmitterDrawTest, MoreQuadsThanSixteenBitIndicesReachAreDrawnInChunks)
{
    cEmitterInstance instance(&m_data);
    auto& particles = instance.states[0]->particles;
    // The nearest ones lie outside the view; the farthest, drawn past index 65535, inside it.
    const size_t count = kQuadsPerDraw + 100;
    // Depth rises with i. The first kQuadsPerDraw quads sit at x -500, the next 99 are blue at
    // 900, and the last is magenta at 512.
    for (size_t i = 0; i < count; ++i) {
        const bool last = i + 1 == count;
        const float x = i < kQuadsPerDraw ? -500.0f : last ? 512.0f : 900.0f;
        particles.push_back(Quad(x, 384, float(i) / float(count), {last ? 1.0f : 0.0f, 0, 1, 1}));
    }
    const uint32_t drawsBefore = cGraphicsBase::GetDrawCallCount();
    instance.Draw();
    // One full chunk, then the remaining 100 quads.
    EXPECT_EQ(cGraphicsBase::GetDrawCallCount() - drawsBefore, 2u);
    EXPECT_EQ(Pixel(512, 384), 0xFF00FFu);
    EXPECT_EQ(Pixel(900, 384), 0x0000FFu);
}

TEST_F(EmitterDrawTest, TheParticleQuadsLiveInADynamicBufferAsBothRuntimesRefillThemEveryFrame)
{
    cEmitterInstance instance(&m_data);
    EXPECT_TRUE(instance.IsDynamic());
    cParticleDesc desc;
    EXPECT_TRUE(cParticleSystem(&desc).vertexBuffer.IsDynamic());
}

TEST_F(EmitterDrawTest, NothingAliveDrawsNothing)
{
    cEmitterInstance instance(&m_data);
    // The counter is a running total, so the value before the draw is kept for comparison.
    const uint32_t drawsBefore = cGraphicsBase::GetDrawCallCount();
    instance.Draw();
    EXPECT_EQ(cGraphicsBase::GetDrawCallCount(), drawsBefore);
}

}  // namespace
