// A view and a projection made current together, with an optional scissor
// rectangle (given in pixels or as a box projected to the screen), an optional
// depth-test override, and picking rays through screen points.
#pragma once

#include "math/BoundingBox.h"
#include "math/Frustum.h"
#include "math/Matrix4.h"
#include "math/Ray.h"
#include "platform/gfx/GfxTypes.h"

class cCamera
{
public:
    cCamera();
    cCamera(const cCamera&) = default;
    cCamera& operator=(const cCamera&) = default;
    ~cCamera();

    // Every setting of the other camera: view, projection, frustum, bounds, scissor
    // and depth test.
    void CopyFrom(const cCamera& other) { *this = other; }

    // The camera's world transform; the view is its inverse.
    void SetTransform(const cMatrix4& world);
    // Keeps the frustum as it was.
    void SetProjection(const cMatrix4& projection);
    // Field of view in radians, scaled by the graphics' field-of-view factor; aspect is
    // width / height, so a sphere stays round on a screen of that shape.
    void SetPerspective(float fieldOfView, float aspect, float zNear, float zFar);
    void SetOrthoOffCenter(float x, float y, float width, float height, float zNear, float zFar);
    void SetScissorRect(bool enabled, const sGfxRect& rect);
    void SetScissorBox(bool enabled, const cBoundingBox& box);
    // With override set, Apply sets the depth test to depthTest.
    void SetDepthOverride(bool override, bool depthTest);

    // Makes this camera current on the process's state layer.
    void Apply() const;
    // The ray through the screen point, from the near to the far plane (not
    // normalised), in the space that m maps to the world (identity: world space).
    cRay GetPickRay(float x, float y, const cMatrix4& m = cMatrix4::Identity) const;
    // The scissor rectangle the box projects to within the viewport.
    sGfxRect ProjectScissorBox(const sGfxViewport& viewport) const;

    const cMatrix4& GetView() const { return m_view; }
    const cMatrix4& GetProjection() const { return m_projection; }
    const cFrustum& GetFrustum() const { return m_frustum; }
    float GetFarDistance() const { return m_farDistance; }
    bool IsScissorEnabled() const { return m_scissorEnabled; }

private:
    void UpdateFrustum();

    cMatrix4 m_view = cMatrix4::Identity;
    cFrustum m_frustum;
    cBoundingBox m_scissorBox;
    sGfxRect m_scissorRect;
    bool m_scissorEnabled = false;
    bool m_scissorFromBox = false;
    bool m_depthTest = true;
    bool m_depthOverride = false;
    float m_farDistance = 0.0f;
    cMatrix4 m_projection = cMatrix4::Identity;
};
