// What the frame benchmarks over tile models share: the renderer set up on a square bench
// viewport and the tiles' opaque white texture "tile".
#pragma once

#include "BenchTiming.h"
#include "framework/SceneManager.h"
#include "graphics/DirectXTexture.h"
#include "graphics/GraphicsBase.h"
#include "graphics/TextureResource.h"
#include "graphics/camera/Camera.h"
#include "platform/gfx/GfxDevice.h"

#include <GL/gl.h>

#include <cstdint>
#include <memory>

class cBenchWhiteTexture : public cTextureResource
{
public:
    cBenchWhiteTexture() : cTextureResource("tile", cResourceSource()) {}
    ~cBenchWhiteTexture() override { Unregister(); }
    bool Load() override
    {
        m_texture.reset(cDirectXTexture::CreateWhite());
        return true;
    }
    bool Unload() override
    {
        m_texture.reset();
        return true;
    }
    cDirectXTexture* GetTexture() const override { return m_texture.get(); }

private:
    std::unique_ptr<cDirectXTexture> m_texture;
};

// Installs the renderer over a viewport of size x size with the default states and no depth test.
inline void SetUpBenchGraphics(cGraphicsBase& graphics, uint32_t size)
{
    SetGraphics(&graphics);
    sGfxViewport viewport;
    viewport.Width = viewport.Height = size;
    graphics.SetGameViewport(viewport);
    graphics.ApplyDefaultStates();
    graphics.SetDepthTest(false);
    // The device's own default is on: say it once, so that the cached state is the device's.
    graphics.SetLighting(true);
    graphics.SetLighting(false);
}

// One frame of the scene through the camera with one of two alternative groups shown (the
// side compared) and the other hidden: the triangles drawn, once the device has finished.
inline BenchResult DrawOneSide(cSceneManager& scene, cGfxDevice& device, cCamera& camera, cGameObject& shown,
                               cGameObject& hidden)
{
    shown.SetVisible(true);
    hidden.SetVisible(false);
    device.Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    camera.Apply();
    cGraphicsBase::ClearCounters();
    scene.Update(0);
    scene.Render();
    glFinish();
    return cGraphicsBase::GetTriangleCount();
}
