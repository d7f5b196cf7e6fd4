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
#include <vector>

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

// The colour a frame's picture is cleared to: a dark one of its own for each frame of a round,
// so that a frame's picture is that frame's work alone and a side that answers with an earlier
// frame's does not agree.
inline uint32_t BenchFrameColour(int frame)
{
    const uint32_t n = uint32_t(frame) + 1;
    return 0xFF000000u | (37u * n & 0x7Fu) << 16 | (101u * n & 0x7Fu) << 8 | (53u * n & 0x7Fu);
}

// The picture of the bench viewport read back once the device has finished, digested a pair
// of pixels at a time.
inline uint64_t DigestBenchPicture(uint32_t size)
{
    static std::vector<uint64_t> pixels;
    pixels.assign(size_t(size) * size / 2 + 1, 0);
    glReadPixels(0, 0, GLsizei(size), GLsizei(size), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    uint64_t digest = kBenchDigestStart;
    for (uint64_t pair : pixels)
        digest = (digest ^ pair) * 0x100000001B3ull;
    return digest;
}

// One frame of the scene through the camera with one of two alternative groups shown (the
// side compared) and the other hidden, on a picture cleared to the colour: the triangles drawn
// and the picture's digest.
inline BenchResult DrawOneSide(cSceneManager& scene, cGfxDevice& device, cCamera& camera, cGameObject& shown,
                               cGameObject& hidden, uint32_t size, uint32_t colour)
{
    shown.SetVisible(true);
    hidden.SetVisible(false);
    device.Clear(0, nullptr, D3DCLEAR_TARGET, colour, 1.0f, 0);
    camera.Apply();
    cGraphicsBase::ClearCounters();
    scene.Update(0);
    scene.Render();
    return BenchDigest(DigestBenchPicture(size), cGraphicsBase::GetTriangleCount());
}
