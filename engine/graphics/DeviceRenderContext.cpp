/*
 * Passes transforms, scissor and viewport on to the process's device and looks the device up on
 * each call, so without one the context still keeps its own values and leaves the device calls
 * out. What the game asked for and what the device receives may differ: the projection is turned
 * for the orientation on its way out.
 */
#include "graphics/DeviceRenderContext.h"

#include "graphics/GraphicsDevice.h"
#include "graphics/camera/Orientation.h"
#include "platform/gfx/GfxDevice.h"

#include <algorithm>
#include <cstring>

namespace {

sGfxMatrix ToDevice(const cMatrix4& matrix)
{
    sGfxMatrix out;
    std::memcpy(out.m, matrix.m, sizeof(out.m));
    return out;
}

}  // namespace

cDeviceRenderContext::cDeviceRenderContext()
{
    m_gameViewport = GetViewport();
}

void cDeviceRenderContext::SetViewTransform(const cMatrix4& view)
{
    if (cGfxDevice* device = GetGraphicsDevice())
        device->SetTransform(D3DTS_VIEW, ToDevice(view));
}

// The matrix is stored unturned, so GetProjectionMatrix returns what the caller set. A new
// orientation code reaches the device only with the next call here.
void cDeviceRenderContext::SetProjectionMatrix(const cMatrix4& projection)
{
    m_projection = projection;
    cMatrix4 oriented;
    projection.MultiplyTo(oriented, OrientationTransform(m_orientation));
    if (cGfxDevice* device = GetGraphicsDevice())
        device->SetTransform(D3DTS_PROJECTION, ToDevice(oriented));
}

void cDeviceRenderContext::SetScissorRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    cGfxDevice* device = GetGraphicsDevice();
    if (!m_states.GetScissorTest() || !device)
        return;
    int32_t width = 0, height = 0;
    // GetRenderTarget hands out a counted reference, hence the Release below. If it fails, the
    // size stays 0 by 0 and the rectangle collapses to empty.
    cGfxSurface* target = nullptr;
    if (device->GetRenderTarget(0, &target) == D3D_OK && target) {
        sGfxSurfaceDesc desc;
        target->GetDesc(desc);
        width = int32_t(desc.Width);
        height = int32_t(desc.Height);
        target->Release();
    }
    sGfxRect rect;
    // On a target 1280 wide, left -20 and right 1500 become 0 and 1280.
    rect.left = std::clamp(left, 0, width);
    rect.right = std::clamp(right, 0, width);
    rect.top = std::clamp(top, 0, height);
    rect.bottom = std::clamp(bottom, 0, height);
    device->SetScissorRect(rect);
}

sGfxViewport cDeviceRenderContext::GetViewport() const
{
    sGfxViewport viewport;
    if (cGfxDevice* device = GetGraphicsDevice())
        device->GetViewport(viewport);
    return viewport;
}

void cDeviceRenderContext::SetViewport(const sGfxViewport& viewport)
{
    m_gameViewport = viewport;
    if (cGfxDevice* device = GetGraphicsDevice())
        device->SetViewport(viewport);
}
