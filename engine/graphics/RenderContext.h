// What cameras and materials need from the graphics object: its state layer,
// the view and projection, the scissor rectangle, the viewports and the
// current camera. The graphics object of the process registers itself here.
#pragma once

#include "platform/gfx/GfxTypes.h"

#include <cstdint>

class cCamera;
class cGraphicsBase;
struct cMatrix4;

class cRenderContext
{
public:
    virtual ~cRenderContext() = default;

    virtual cGraphicsBase& States() = 0;
    virtual void SetViewTransform(const cMatrix4& view) = 0;
    // The projection before the orientation transform.
    virtual void SetProjectionMatrix(const cMatrix4& projection) = 0;
    // Ignored while the scissor test is off.
    virtual void SetScissorRect(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    // The viewport last handed to the device.
    virtual sGfxViewport GetViewport() const = 0;
    // The game viewport, origin offset included.
    virtual sGfxViewport GetGameViewport() const = 0;
    virtual void SetCurrentCamera(const cCamera* camera) = 0;
    virtual const cCamera* GetCurrentCamera() const = 0;
};

// Null until a graphics object exists.
cRenderContext* GetRenderContext();
// The owner sets it after creation and clears it before destruction.
void SetRenderContext(cRenderContext* context);
