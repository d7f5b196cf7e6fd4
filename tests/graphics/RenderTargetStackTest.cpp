/*
 * Checks how the state layer chooses the device's render target and what it derives from that
 * choice. Pushing null selects a screen-sized target from a pool, pushing a texture selects that
 * texture, and popping brings back the one below, down to the back buffer. The tests compare the
 * layer's own answers with what the device reports, so a change that reaches only one of them
 * fails. Viewport, scissor rectangle and the combined matrices are checked the same way.
 */
#include "GraphicsTestDevice.h"
#include "ScopedGraphics.h"

#include "graphics/DirectXTexture.h"
#include "graphics/GraphicsBase.h"

#include <memory>

namespace {

class RenderTargetStackTest : public cGraphicsTestDevice
{
protected:
    // The game's image is 16 columns narrower than the back buffer and moved right by 8, so it
    // covers columns 8 up to kWidth - 8. A lost offset or a wrong width therefore shows in the
    // viewport and scissor numbers.
    void SetUp() override
    {
        cGraphicsTestDevice::SetUp();
        m_device->GetBackBuffer(0, 0, &m_backBuffer);
        m_base.SetBackBuffer(m_backBuffer);
        sGfxViewport game;
        game.Width = kWidth - 16;
        game.Height = kHeight;
        m_base.SetGameViewport(game);
        m_base.SetOriginOffset(8, 0);
    }
    void TearDown() override
    {
        // The layer lets go of the surface before the reference taken in SetUp is released, and
        // the device goes last.
        m_base.SetBackBuffer(nullptr);
        m_backBuffer->Release();
        cGraphicsTestDevice::TearDown();
    }
    // The surface render target 0 shows.
    cGfxSurface* Selected()
    {
        cGfxSurface* surface = nullptr;
        m_device->GetRenderTarget(0, &surface);
        // The reference that GetRenderTarget added is dropped at once. The returned pointer stays
        // usable only while the device keeps the surface selected, so compare it straight away and
        // do not store it.
        surface->Release();
        return surface;
    }
    cGfxTexture* SelectedTexture() { return Selected()->GetTexture(); }

    cGfxSurface* m_backBuffer = nullptr;
    cGraphicsBase m_base;
};

TEST_F(RenderTargetStackTest, PooledTargetsAreReusedAndTheBackBufferComesBack)
{
    // Popping an empty stack is allowed and returns null.
    EXPECT_EQ(m_base.PopRenderTarget(), nullptr);
    m_base.PushRenderTarget(nullptr);
    cDirectXTexture* first = m_base.GetRenderTarget();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetWidth(), kWidth);
    EXPECT_TRUE(first->IsScreenSized());
    m_base.PushRenderTarget(nullptr);
    cDirectXTexture* second = m_base.GetRenderTarget();
    EXPECT_NE(second, first);
    EXPECT_EQ(SelectedTexture(), second->GetD3DTexture());

    EXPECT_EQ(m_base.PopRenderTarget(), second);
    EXPECT_EQ(m_base.GetRenderTarget(), first);
    EXPECT_EQ(SelectedTexture(), first->GetD3DTexture());
    EXPECT_EQ(m_base.PopRenderTarget(), first);
    EXPECT_EQ(m_base.GetRenderTarget(), nullptr);
    EXPECT_EQ(Selected(), m_backBuffer);
    // Both popped targets wait in the pool; neither was destroyed.
    EXPECT_EQ(m_base.GetPooledTargetCount(), 2u);

    // The pool serves before anything new is made; a caller's own target never joins it.
    m_base.PushRenderTarget(nullptr);
    EXPECT_EQ(m_base.GetPooledTargetCount(), 1u);
    cDirectXTexture own(16, 16, ENGINE_FORMAT_A8R8G8B8, D3DPOOL_DEFAULT, true);
    m_base.PushRenderTarget(&own);
    EXPECT_EQ(m_base.PopRenderTarget(), &own);
    m_base.PopRenderTarget();
    EXPECT_EQ(m_base.GetPooledTargetCount(), 2u);

    // A reset empties the stack into the pool and makes every pooled target again.
    m_base.PushRenderTarget(nullptr);
    // The stack now holds one pooled target and the caller's own. Emptying it must leave 2 in the
    // pool, not 3.
    m_base.PushRenderTarget(&own);
    m_base.ReturnPooledTargets();
    EXPECT_EQ(m_base.GetRenderTargetDepth(), 0u);
    EXPECT_EQ(m_base.GetPooledTargetCount(), 2u);
}

TEST_F(RenderTargetStackTest, ATargetDestroyedWhileSelectedHandsBackTheBackBuffer)
{
    // The target is destroyed below without m_base being passed to it, so m_base has to be the
    // registered layer for that test.
    const cScopedGraphics current(&m_base);
    auto target = std::make_unique<cDirectXTexture>(32, 16, ENGINE_FORMAT_A8R8G8B8, D3DPOOL_DEFAULT, true);
    m_base.SetRenderTarget(target.get());
    ASSERT_EQ(SelectedTexture(), target->GetD3DTexture());
    target.reset();
    EXPECT_EQ(m_base.GetRenderTarget(), nullptr);
    EXPECT_EQ(Selected(), m_backBuffer);
}

TEST_F(RenderTargetStackTest, OriginOffsetAppliesOnTheBackBufferOnly)
{
    cDirectXTexture target(32, 16, ENGINE_FORMAT_A8R8G8B8, D3DPOOL_DEFAULT, true);
    struct
    {
        cDirectXTexture* texture;
        uint32_t viewportX, viewportWidth;
        // The right edge on the back buffer is the offset plus the image width: 8 + (kWidth - 16)
        // = kWidth - 8.
        sGfxRect scissor;
    } cases[] = {{nullptr, 8, kWidth - 16, {8, 0, int32_t(kWidth) - 8, int32_t(kHeight)}},
                 {&target, 0, 32, {0, 0, 32, 16}}};
    for (const auto& c : cases) {
        if (c.texture)
            m_base.PushRenderTarget(c.texture);
        else
            m_base.SetRenderTarget(nullptr);
        sGfxViewport viewport;
        m_device->GetViewport(viewport);
        EXPECT_EQ(viewport.X, c.viewportX);
        EXPECT_EQ(viewport.Width, c.viewportWidth);

        // Ignored while the test is off; clamped to the target (the game's image on the back buffer) when on.
        m_base.SetScissorRect(1, 1, 2, 2);
        m_base.SetScissorTest(true);
        // The rectangle reaches past every edge, so each side shows its own clamp: on the 32 x 16
        // target it becomes 0, 0, 32, 16.
        m_base.SetScissorRect(-10, -10, 5000, 5000);
        sGfxRect scissor;
        m_device->GetScissorRect(scissor);
        EXPECT_EQ(scissor.left, c.scissor.left);
        EXPECT_EQ(scissor.top, c.scissor.top);
        EXPECT_EQ(scissor.right, c.scissor.right);
        EXPECT_EQ(scissor.bottom, c.scissor.bottom);
        m_base.SetScissorTest(false);
    }
    // Only the second case pushed, so one pop takes the local target off the stack before it is
    // destroyed.
    m_base.PopRenderTarget();
}

TEST_F(RenderTargetStackTest, ProjectionProductsFollowTheTransforms)
{
    // Translations sit in row 3 and the product is world, then view, then projection. The view's x
    // shift of 2 is scaled by the projection's 3 to give 6, while the world's y shift of 5 passes
    // unscaled.
    cMatrix4 view = cMatrix4::Identity;
    view.m[3][0] = 2;
    cMatrix4 projection = cMatrix4::Identity;
    projection.m[0][0] = 3;
    cMatrix4 world = cMatrix4::Identity;
    world.m[3][1] = 5;
    m_base.SetViewTransform(view);
    m_base.SetProjectionMatrix(projection);
    m_base.SetWorldTransform(world);
    // (x, y) -> world (x, y + 5) -> view (x + 2, y + 5) -> projection (3x + 6, y + 5).
    const cMatrix4& product = cGraphicsBase::GetWorldViewProjection();
    EXPECT_FLOAT_EQ(product.m[3][0], 6.0f);
    EXPECT_FLOAT_EQ(product.m[3][1], 5.0f);
    EXPECT_FLOAT_EQ(product.m[0][0], 3.0f);
    EXPECT_FLOAT_EQ(cGraphicsBase::GetViewProjection().m[3][0], 6.0f);
    // The device must have received the single matrices too, not only the layer's combined
    // products.
    sGfxMatrix handed;
    m_device->GetTransform(D3DTS_PROJECTION, handed);
    EXPECT_FLOAT_EQ(handed.m[0][0], 3.0f);
    m_device->GetTransform(D3DTS_WORLD, handed);
    EXPECT_FLOAT_EQ(handed.m[3][1], 5.0f);
    // The products are read through static functions and so are not tied to this test's m_base;
    // identity is put back for whatever runs next.
    m_base.SetWorldTransform(cMatrix4::Identity);
    m_base.SetViewTransform(cMatrix4::Identity);
    m_base.SetProjectionMatrix(cMatrix4::Identity);
}

}  // namespace
