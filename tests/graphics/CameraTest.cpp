#include "GraphicsTestDevice.h"
#include "ScopedGraphics.h"
#include "math/MathExpect.h"

#include "graphics/camera/Camera.h"

#include <cmath>
#include <cstring>

namespace {

constexpr float kQuarterTurn = float(M_PI / 2);

// A state layer without a device: only the game viewport matters to picking.
class CameraPicking : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_graphics.SetGameViewport({0, 0, 1024, 768, 0.0f, 1.0f});
        // A square frustum of 90 degrees: at depth z the screen edges lie at +-z.
        m_camera.SetPerspective(kQuarterTurn, 1.0f, 1.0f, 100.0f);
    }

    cGraphicsBase m_graphics;
    cScopedGraphics m_registration{&m_graphics};
    cCamera m_camera;
};

cMatrix4 Translation(float x, float y, float z)
{
    cMatrix4 m = cMatrix4::Identity;
    m.SetTranslation({x, y, z});
    return m;
}

TEST(Camera, PerspectiveTakesRadiansAndWidthOverHeightAndKeepsTheView)
{
    cCamera camera;
    camera.SetTransform(Translation(1.0f, 2.0f, 3.0f));
    camera.SetPerspective(0.785398f, 4.0f / 3.0f, 1.0f, 5000.0f);
    // f = 1 / tan(0.785398 / 2); the x scale is f / aspect.
    const float f = 2.4142135f;
    EXPECT_TRUE(MatrixNear(camera.GetProjection(), MatrixOf({f * 3.0f / 4.0f, 0, 0, 0,   //
                                                             0, f, 0, 0,                  //
                                                             0, 0, 5000.0f / 4999.0f, 1,  //
                                                             0, 0, -5000.0f / 4999.0f, 0})));
    EXPECT_TRUE(MatrixNear(camera.GetView(), Translation(-1.0f, -2.0f, -3.0f)));
    EXPECT_EQ(camera.GetFarDistance(), 5000.0f);
}

// A unit sphere straight ahead projects to a circle: as many pixels across as high,
// whatever the screen's shape, and the graphics' factor widens the view.
TEST(Camera, UnitSphereProjectsRoundOnEveryScreenShape)
{
    struct
    {
        float width, height, factor;
    } cases[] = {{1024, 768, 1.0f}, {1920, 1080, 1.0f}, {1024, 768, 1.5f}};
    for (const auto& c : cases) {
        cGraphicsBase graphics;
        cScopedGraphics registration(&graphics);
        graphics.SetFieldOfViewFactor(c.factor);
        cCamera camera;
        camera.SetPerspective(kQuarterTurn, c.width / c.height, 1.0f, 100.0f);
        // The sphere at depth 10: its right and top edges through the projection.
        auto pixels = [&](const cVector3& point, float extent) {
            cVector3 projected;
            camera.GetProjection().TransformPoint(projected, point);
            return cVector3(projected.x * extent / 2, projected.y * extent / 2, 0);
        };
        const float across = pixels({1, 0, 10}, c.width).x;
        const float high = pixels({0, 1, 10}, c.height).y;
        EXPECT_NEAR(across, high, 1e-3f) << c.width << "x" << c.height;
        // tan(fov * factor / 2) at depth 10 spans half the screen height.
        EXPECT_NEAR(high, c.height / 2 / (10 * std::tan(kQuarterTurn * c.factor / 2)), 1e-2f) << c.factor;
    }
}

TEST(Camera, OrthoOffCenterSpansTheRectangle)
{
    struct
    {
        float x, y, width, height;
        cMatrix4 expected;
    } cases[] = {
        {0, 0, 1024, 768,
         MatrixOf({2.0f / 1024, 0, 0, 0, 0, 2.0f / 768, 0, 0, 0, 0, 1.0f / 1999, 0, -1, -1, -1.0f / 1999, 1})},
        {100, 50, 200, 100,
         MatrixOf({2.0f / 200, 0, 0, 0, 0, 2.0f / 100, 0, 0, 0, 0, 1.0f / 1999, 0, -2, -2, -1.0f / 1999, 1})},
    };
    for (const auto& c : cases) {
        cCamera camera;
        camera.SetOrthoOffCenter(c.x, c.y, c.width, c.height, 1.0f, 2000.0f);
        EXPECT_TRUE(MatrixNear(camera.GetProjection(), c.expected)) << c.x;
        EXPECT_EQ(camera.GetFarDistance(), 2000.0f);
    }
}

TEST(Camera, ViewIsTheInverseOfTheWorldTransform)
{
    cMatrix4 world = cMatrix4::Identity;
    world.SetRotationZ(float(M_PI / 2));
    world.m[3][0] = 10.0f;
    cCamera camera;
    camera.SetTransform(world);
    EXPECT_TRUE(MatrixNear(camera.GetView(), MatrixOf({0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 10, 0, 1})));

    // A singular transform keeps the view.
    cMatrix4 flat = cMatrix4::Identity;
    flat.m[2][2] = 0.0f;
    camera.SetTransform(flat);
    EXPECT_TRUE(MatrixNear(camera.GetView(), MatrixOf({0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 10, 0, 1})));
}

TEST(Camera, FrustumFollowsTransformAndProjection)
{
    cCamera camera;
    camera.SetPerspective(kQuarterTurn, 1.0f, 1.0f, 100.0f);
    auto boxAt = [](float x, float y, float z) {
        return cBoundingBox({x - 1, y - 1, z - 1}, {x + 1, y + 1, z + 1});
    };
    struct
    {
        cBoundingBox box;
        bool inside;
    } cases[] = {
        {boxAt(0, 0, 50), true},     // straight ahead
        {boxAt(0, 0, 1), true},      // across the near plane
        {boxAt(45, 45, 50), true},   // in the corner
        {boxAt(0, 0, -50), false},   // behind
        {boxAt(0, 0, 200), false},   // beyond the far plane
        {boxAt(80, 0, 50), false},   // off to the right
        {boxAt(0, -80, 50), false},  // below
    };
    for (const auto& c : cases)
        EXPECT_EQ(camera.GetFrustum().ContainsBox(c.box), c.inside) << c.box.min.x << " " << c.box.min.z;

    // Moving the camera past the box leaves it behind; turning round brings it back.
    camera.SetTransform(Translation(0, 0, 300));
    EXPECT_FALSE(camera.GetFrustum().ContainsBox(boxAt(0, 0, 250)));
    cMatrix4 turned = cMatrix4::Identity;
    turned.SetRotationAxis({0, 1, 0}, float(M_PI));
    turned.m[3][2] = 300.0f;
    camera.SetTransform(turned);
    EXPECT_TRUE(camera.GetFrustum().ContainsBox(boxAt(0, 0, 250)));
}

TEST(Camera, ScissorBoxProjectsItsCornersIntoTheViewport)
{
    // The projection maps x and y to themselves, so the box covers the middle half.
    cCamera camera;
    camera.SetOrthoOffCenter(-1.0f, -1.0f, 2.0f, 2.0f, 0.0f, 1.0f);
    camera.SetScissorBox(true, cBoundingBox({-0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}));
    struct
    {
        sGfxViewport viewport;
        int32_t left, top, right, bottom;
    } cases[] = {
        {{0, 0, 1024, 768, 0, 1}, 256, 192, 768, 576},
        {{100, 20, 1024, 768, 0, 1}, 356, 212, 868, 596},
        {{0, 0, 101, 51, 0, 1}, 25, 12, 75, 38},  // truncated
    };
    for (const auto& c : cases) {
        const sGfxRect rect = camera.ProjectScissorBox(c.viewport);
        EXPECT_EQ(rect.left, c.left);
        EXPECT_EQ(rect.top, c.top);
        EXPECT_EQ(rect.right, c.right);
        EXPECT_EQ(rect.bottom, c.bottom);
    }
}

TEST_F(CameraPicking, RaysRunFromTheNearToTheFarPlaneThroughThePixel)
{
    struct
    {
        float x, y;
        cVector3 origin, direction;
    } cases[] = {
        {512, 384, {0, 0, 1}, {0, 0, 99}},
        {1024, 384, {1, 0, 1}, {99, 0, 99}},
        {0, 0, {-1, 1, 1}, {-99, 99, 99}},
        {768, 576, {0.5f, -0.5f, 1}, {49.5f, -49.5f, 99}},
    };
    for (const auto& c : cases) {
        const cRay ray = m_camera.GetPickRay(c.x, c.y);
        EXPECT_TRUE(VectorNear(ray.origin, c.origin, 1e-4f)) << c.x << "," << c.y;
        EXPECT_TRUE(VectorNear(ray.direction, c.direction, 1e-3f)) << c.x << "," << c.y;
    }
}

TEST_F(CameraPicking, RaysFollowTheCameraTheViewportOffsetAndTheObjectSpace)
{
    m_camera.SetTransform(Translation(5, 0, 0));
    EXPECT_TRUE(VectorNear(m_camera.GetPickRay(512, 384).origin, {5, 0, 1}, 1e-4f));

    // The viewport's origin moves the centre pixel with it.
    m_graphics.SetGameViewport({100, 50, 1024, 768, 0.0f, 1.0f});
    EXPECT_TRUE(VectorNear(m_camera.GetPickRay(612, 434).origin, {5, 0, 1}, 1e-4f));

    // With an object's world matrix the ray comes out in the object's space.
    const cRay local = m_camera.GetPickRay(612, 434, Translation(0, 0, 10));
    EXPECT_TRUE(VectorNear(local.origin, {5, 0, -9}, 1e-4f));
    EXPECT_TRUE(VectorNear(local.direction, {0, 0, 99}, 1e-3f));

    // A viewport without area gives no ray rather than infinities.
    m_graphics.SetGameViewport({0, 0, 0, 0, 0.0f, 1.0f});
    const cRay none = m_camera.GetPickRay(10, 10);
    EXPECT_EQ(none.direction, cVector3());
}

class CameraApply : public cGraphicsTestDevice
{
protected:
    void SetUp() override
    {
        cGraphicsTestDevice::SetUp();
        m_device->GetBackBuffer(0, 0, &m_backBuffer);
        m_graphics.SetBackBuffer(m_backBuffer);
        m_graphics.SetGameViewport({0, 0, kWidth, kHeight, 0.0f, 1.0f});
        m_graphics.ApplyGameViewport();
    }
    void TearDown() override
    {
        m_graphics.SetBackBuffer(nullptr);
        m_backBuffer->Release();
        cGraphicsTestDevice::TearDown();
    }
    cMatrix4 Transform(uint32_t state)
    {
        sGfxMatrix matrix;
        m_device->GetTransform(state, matrix);
        cMatrix4 out;
        std::memcpy(out.m, matrix.m, sizeof(out.m));
        return out;
    }
    sGfxRect Scissor()
    {
        sGfxRect rect;
        m_device->GetScissorRect(rect);
        return rect;
    }

    cGfxSurface* m_backBuffer = nullptr;
    cGraphicsBase m_graphics;
    cScopedGraphics m_registration{&m_graphics};
};

TEST_F(CameraApply, ApplyHandsViewProjectionScissorAndDepthToTheDevice)
{
    cCamera camera;
    camera.SetTransform(Translation(0, 0, -10));
    camera.SetOrthoOffCenter(-1.0f, -1.0f, 2.0f, 2.0f, 0.0f, 100.0f);
    camera.SetScissorBox(true, cBoundingBox({-0.5f, -0.5f, 5.0f}, {0.5f, 0.5f, 5.0f}));
    camera.Apply();
    EXPECT_TRUE(MatrixNear(Transform(D3DTS_VIEW), camera.GetView()));
    EXPECT_TRUE(MatrixNear(Transform(D3DTS_PROJECTION), camera.GetProjection()));
    EXPECT_EQ(RenderState(D3DRS_SCISSORTESTENABLE), 1u);
    const sGfxRect boxRect = Scissor();
    EXPECT_EQ(boxRect.left, int32_t(kWidth / 4));
    EXPECT_EQ(boxRect.top, int32_t(kHeight / 4));
    EXPECT_EQ(boxRect.right, int32_t(kWidth * 3 / 4));
    EXPECT_EQ(boxRect.bottom, int32_t(kHeight * 3 / 4));
    EXPECT_EQ(m_graphics.GetCurrentCamera(), &camera);
    EXPECT_EQ(RenderState(D3DRS_ZENABLE), 1u);

    // A rectangle is used as given (clamped to the target); the depth override applies.
    cCamera overlay;
    overlay.SetScissorRect(true, sGfxRect{2, 3, 40, 500});
    overlay.SetDepthOverride(true, false);
    overlay.Apply();
    const sGfxRect rect = Scissor();
    EXPECT_EQ(rect.left, 2);
    EXPECT_EQ(rect.top, 3);
    EXPECT_EQ(rect.right, 40);
    EXPECT_EQ(rect.bottom, int32_t(kHeight));
    EXPECT_EQ(RenderState(D3DRS_ZENABLE), 0u);
    EXPECT_EQ(m_graphics.GetCurrentCamera(), &overlay);

    // Without a scissor the test is switched off and the depth test left alone.
    cCamera plain;
    plain.Apply();
    EXPECT_EQ(RenderState(D3DRS_SCISSORTESTENABLE), 0u);
    EXPECT_EQ(RenderState(D3DRS_ZENABLE), 0u);
}

TEST_F(CameraApply, ScissorBoxIsShiftedByTheSideBarOnce)
{
    // A game image narrower than the back buffer, moved right by the side bar.
    const uint32_t bar = 8;
    m_graphics.SetGameViewport({0, 0, kWidth - 2 * bar, kHeight, 0.0f, 1.0f});
    m_graphics.SetOriginOffset(int32_t(bar), 0);
    m_graphics.ApplyGameViewport();
    cCamera camera;
    camera.SetOrthoOffCenter(-1.0f, -1.0f, 2.0f, 2.0f, 0.0f, 100.0f);
    camera.SetScissorBox(true, cBoundingBox({-0.5f, -0.5f, 5.0f}, {0.5f, 0.5f, 5.0f}));
    camera.Apply();
    const sGfxRect rect = Scissor();
    EXPECT_EQ(rect.left, int32_t(bar + (kWidth - 2 * bar) / 4));
    EXPECT_EQ(rect.right, int32_t(bar + (kWidth - 2 * bar) * 3 / 4));
    EXPECT_EQ(rect.top, int32_t(kHeight / 4));
}

TEST_F(CameraApply, DestroyedCameraStopsBeingCurrent)
{
    auto* camera = new cCamera();
    camera->Apply();
    {
        // Copies and cameras never applied leave the current one alone when they go.
        cCamera copy(*camera);
        cCamera other;
    }
    EXPECT_EQ(m_graphics.GetCurrentCamera(), camera);
    delete camera;
    EXPECT_EQ(m_graphics.GetCurrentCamera(), nullptr);
}

} // namespace
