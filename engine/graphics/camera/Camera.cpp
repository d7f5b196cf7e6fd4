/*
 * Holds a view and a projection and hands them to the graphics object on Apply, together with the
 * scissor and depth settings. The transform, perspective and orthographic setters also rebuild the
 * frustum from view times projection. Box scissors and picking go opposite ways through the same
 * matrices: one projects world points to pixels, the other takes a pixel back to a ray.
 */
#include "graphics/camera/Camera.h"

#include "graphics/GraphicsBase.h"

#include <algorithm>

namespace {

// Where the point lands on the screen, as fractions of the viewport (y down).
void ScreenFraction(const cMatrix4& viewProjection, const cVector3& point, float& sx, float& sy)
{
    // Maps -1..1 to 0..1 and flips y: projected (0.5, 0.5) becomes (0.75, 0.25).
    cVector3 projected;
    viewProjection.TransformPoint(projected, point);
    sx = projected.x * 0.5f + 0.5f;
    sy = 0.5f - projected.y * 0.5f;
}

}  // namespace

cCamera::cCamera() = default;

cCamera::~cCamera()
{
    // Apply hands the graphics object a pointer to this camera, which must not outlive it.
    if (cGraphicsBase* graphics = GetGraphics())
        graphics->ForgetCamera(this);
}

void cCamera::SetTransform(const cMatrix4& world)
{
    // A singular transform has no inverse: the view stays as it was.
    cMatrix4 view = world;
    if (view.Invert())
        m_view = view;
    UpdateFrustum();
}

void cCamera::SetProjection(const cMatrix4& projection)
{
    m_projection = projection;
}

void cCamera::SetPerspective(float fieldOfView, float aspect, float zNear, float zFar)
{
    const cGraphicsBase* graphics = GetGraphics();
    // The factor is read at this moment; changing it later has no effect until the perspective is
    // set again.
    const float factor = graphics ? graphics->GetFieldOfViewFactor() : 1.0f;
    // The matrix's aspect multiplies the x scale: height / width.
    m_projection.SetPerspective(fieldOfView * factor, 1.0f / aspect, zNear, zFar);
    UpdateFrustum();
    m_farDistance = zFar;
}

void cCamera::SetOrthoOffCenter(float x, float y, float width, float height, float zNear, float zFar)
{
    m_projection.SetOrthoOffCenter(x, x + width, y, y + height, zNear, zFar);
    UpdateFrustum();
    m_farDistance = zFar;
}

void cCamera::SetScissorRect(bool enabled, const sGfxRect& rect)
{
    m_scissorEnabled = enabled;
    // Rectangle and box share one enabled flag, and whichever was set last is used.
    m_scissorFromBox = false;
    m_scissorRect = rect;
}

void cCamera::SetScissorBox(bool enabled, const cBoundingBox& box)
{
    m_scissorEnabled = enabled;
    m_scissorFromBox = true;
    m_scissorBox = box;
}

void cCamera::SetDepthOverride(bool override, bool depthTest)
{
    m_depthOverride = override;
    m_depthTest = depthTest;
}

void cCamera::UpdateFrustum()
{
    cMatrix4 viewProjection;
    m_view.MultiplyTo(viewProjection, m_projection);
    m_frustum.SetFromMatrix(viewProjection);
}

sGfxRect cCamera::ProjectScissorBox(const sGfxViewport& viewport) const
{
    cMatrix4 viewProjection;
    m_view.MultiplyTo(viewProjection, m_projection);
    // Only the box's min and max corners are projected. The flip of y, or a turned view, can swap
    // their order on screen, so min and max sort them again. In a viewport 800 wide at X 0,
    // fractions 0.25 and 0.75 give left 200 and right 600.
    float minX, minY, maxX, maxY;
    ScreenFraction(viewProjection, m_scissorBox.min, minX, minY);
    ScreenFraction(viewProjection, m_scissorBox.max, maxX, maxY);
    const float width = float(viewport.Width), height = float(viewport.Height);
    sGfxRect rect;
    rect.left = int32_t(float(viewport.X) + width * std::min(minX, maxX));
    rect.top = int32_t(float(viewport.Y) + height * std::min(minY, maxY));
    rect.right = int32_t(float(viewport.X) + width * std::max(minX, maxX));
    rect.bottom = int32_t(float(viewport.Y) + height * std::max(minY, maxY));
    return rect;
}

void cCamera::Apply() const
{
    cGraphicsBase* graphics = GetGraphics();
    if (!graphics)
        return;
    graphics->SetViewTransform(m_view);
    graphics->SetProjectionMatrix(m_projection);
    graphics->SetScissorTest(m_scissorEnabled);
    if (m_scissorEnabled) {
        // The rectangle is in target pixels: the state layer adds the origin offset itself.
        const sGfxRect rect = m_scissorFromBox ? ProjectScissorBox(graphics->GetTargetViewport()) : m_scissorRect;
        graphics->SetScissorRect(rect.left, rect.top, rect.right, rect.bottom);
    }
    // Without an override the depth test stays as the previous user left it.
    if (m_depthOverride)
        graphics->SetDepthTest(m_depthTest);
    graphics->SetCurrentCamera(this);
}

cRay cCamera::GetPickRay(float x, float y, const cMatrix4& m) const
{
    const cGraphicsBase* graphics = GetGraphics();
    if (!graphics)
        return {};
    const sGfxViewport viewport = graphics->GetScreenGameViewport();
    cMatrix4 inverse;
    // The product m * view * projection leads from m's space to the screen, so its inverse brings
    // screen points back into that space.
    m.MultiplyTo(inverse, m_view);
    inverse.Multiply(m_projection);
    // A viewport without area or a singular transform has no ray.
    if (viewport.Width == 0 || viewport.Height == 0 || !inverse.Invert())
        return {};
    // Pixel to -1..1, with y flipped: in an 800x600 viewport at 0, 0 the point (600, 150) gives nx
    // = 0.5 and ny = 0.5.
    const float nx = (x - float(viewport.X)) * 2.0f / float(viewport.Width) - 1.0f;
    const float ny = 1.0f - (y - float(viewport.Y)) * 2.0f / float(viewport.Height);
    const float depthRange = viewport.MaxZ - viewport.MinZ;
    float nearDepth = 0.0f, farDepth = 1.0f;
    // Undoes the viewport's depth mapping; a range of 0 to 1 yields 0 and 1, and an empty range
    // keeps those defaults instead of dividing by zero.
    if (depthRange != 0.0f) {
        nearDepth = (0.0f - viewport.MinZ) / depthRange;
        farDepth = (1.0f - viewport.MinZ) / depthRange;
    }
    cVector3 nearPoint, farPoint;
    inverse.TransformPoint(nearPoint, {nx, ny, nearDepth});
    inverse.TransformPoint(farPoint, {nx, ny, farDepth});
    // The direction spans the whole distance, so origin plus direction is the far point.
    return {nearPoint, farPoint - nearPoint};
}
