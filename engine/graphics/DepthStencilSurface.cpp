/*
 * Keeps an additional depth-stencil surface with the size, format and multisampling of the
 * device's own. The description is read once, in the constructor, and reused whenever the device
 * is reset. Registration in the device resource list brings the lost and reset calls, between
 * which there is no surface.
 */
#include "graphics/DepthStencilSurface.h"

#include "graphics/DirectXGraphics.h"
#include "graphics/GraphicsDevice.h"
#include "platform/gfx/GfxDevice.h"

namespace {

cGfxSurface* DeviceDepthStencil()
{
    return cDirectXGraphics::Exists() ? cDirectXGraphics::Instance()->GetDepthStencilSurface() : nullptr;
}

}  // namespace

cDepthStencilSurface::cDepthStencilSurface()
{
    sGfxSurfaceDesc desc;
    // Without a device surface to copy, the size stays 0 and Create makes nothing, so GetSurface
    // returns null.
    if (cGfxSurface* own = DeviceDepthStencil(); own && GfxSucceeded(own->GetDesc(desc))) {
        m_width = desc.Width;
        m_height = desc.Height;
        m_format = desc.Format;
        m_multiSample = desc.MultiSampleType;
        m_multiSampleQuality = desc.MultiSampleQuality;
    }
    Create();
    DeviceResourceList::Add(this);
}

cDepthStencilSurface::~cDepthStencilSurface()
{
    // Leaves the list first, so that no device callback can reach an object being torn down.
    DeviceResourceList::Remove(this);
    Release();
}

void cDepthStencilSurface::Create()
{
    cGfxDevice* device = GetGraphicsDevice();
    if (!device || m_width == 0 || m_height == 0)
        return;
    if (!GfxSucceeded(device->CreateDepthStencilSurface(m_width, m_height, m_format, m_multiSample,
                                                         m_multiSampleQuality, true, &m_surface)))
        m_surface = nullptr;
}

void cDepthStencilSurface::Release()
{
    if (m_surface)
        m_surface->Release();
    m_surface = nullptr;
}

void cDepthStencilSurface::OnLostDevice()
{
    if (cGfxDevice* device = GetGraphicsDevice())
        device->SetDepthStencilSurface(DeviceDepthStencil());
    Release();
}

void cDepthStencilSurface::OnResetDevice()
{
    Create();
}
