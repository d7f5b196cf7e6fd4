// A render context straight over the process's device and a state layer of its
// own: view and projection go to the device, the scissor rectangle is clamped to
// the current target, and the game viewport is the one last set through it.
#pragma once

#include "graphics/GraphicsBase.h"
#include "graphics/RenderContext.h"
#include "math/Matrix4.h"

class cDeviceRenderContext : public cRenderContext
{
public:
    // Takes the device's current viewport as the game viewport.
    cDeviceRenderContext();

    cGraphicsBase& States() override { return m_states; }
    void SetViewTransform(const cMatrix4& view) override;
    void SetProjectionMatrix(const cMatrix4& projection) override;
    void SetScissorRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    sGfxViewport GetViewport() const override;
    sGfxViewport GetGameViewport() const override { return m_gameViewport; }
    void SetCurrentCamera(const cCamera* camera) override { m_camera = camera; }
    const cCamera* GetCurrentCamera() const override { return m_camera; }

    // The game viewport, handed to the device as well.
    void SetViewport(const sGfxViewport& viewport);
    void SetOrientation(int code) { m_orientation = code; }
    const cMatrix4& GetProjectionMatrix() const { return m_projection; }

private:
    cGraphicsBase m_states;
    sGfxViewport m_gameViewport;
    cMatrix4 m_projection = cMatrix4::Identity;
    const cCamera* m_camera = nullptr;
    int m_orientation = 0;
};
