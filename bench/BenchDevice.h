// The drawing benchmarks' device: a square back buffer on a hidden offscreen window,
// presented at once, registered as the process's graphics device; and how each side
// of a frame comparison starts its frame.
#pragma once

#include "BenchImages.h"
#include "graphics/GraphicsBase.h"
#include "graphics/GraphicsDevice.h"
#include "math/Matrix4.h"
#include "platform/Window.h"
#include "platform/gfx/GfxDevice.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// Null (with the reason printed) when there is no window or no device.
inline cGfxDevice* CreateBenchDevice(const char* title, uint32_t size, bool depthStencil,
                                     std::unique_ptr<cPlatformWindow>& window)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string failure;
    window = cPlatformWindow::Create("resort-bench", title, failure);
    if (!window) {
        std::fprintf(stderr, "no window: %s\n", failure.c_str());
        return nullptr;
    }
    sGfxPresentParameters present;
    present.BackBufferWidth = present.BackBufferHeight = size;
    present.hDeviceWindow = window.get();
    if (depthStencil) {
        present.EnableAutoDepthStencil = true;
        present.AutoDepthStencilFormat = D3DFMT_D24S8;
    }
    present.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    cGfxDevice* device = nullptr;
    if (cGfxDevice::Create(present, &device) != D3D_OK) {
        std::fprintf(stderr, "no rendering device\n");
        return nullptr;
    }
    SetGraphicsDevice(device);
    return device;
}

// Our side of a frame comparison: the state cache over the device and the geometry
// it draws.
class cBenchDeviceFrame
{
public:
    // The whole back buffer.
    std::vector<uint32_t> ReadImage() { return ReadDeviceImage(m_device); }

protected:
    // The scene begun and cleared to opaque black, no lighting, depth test or culling,
    // an identity view over the projection, the geometry bound.
    void Begin(const cMatrix4& projection, uint32_t fvf, uint32_t stride)
    {
        m_device->BeginScene();
        m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
        m_base.SetLighting(false);
        m_base.SetDepthTest(false);
        m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        m_base.SetViewTransform(cMatrix4::Identity);
        m_base.SetProjectionTransform(projection);
        m_device->SetFVF(fvf);
        m_geometry.Bind(m_device, stride);
    }

    // Returns once the device has drawn the frame.
    void End()
    {
        m_device->EndScene();
        m_geometry.WaitUntilDrawn();
    }

    cGfxDevice* m_device = nullptr;
    cGraphicsBase m_base;
    cBenchGeometry m_geometry;
};

// The yardstick's picture: a square colour texture behind a framebuffer of its own.
class cGlBenchTarget
{
public:
    // The draw framebuffer binding stays as it was.
    bool Create(uint32_t size)
    {
        m_size = size;
        GLint framebuffer = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
        glGenTextures(1, &m_texture);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(size), GLsizei(size), 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &m_framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_framebuffer);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
        const bool complete = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(framebuffer));
        return complete;
    }

    void Release()
    {
        glDeleteFramebuffers(1, &m_framebuffer);
        glDeleteTextures(1, &m_texture);
    }

    // Bound for drawing over its whole size, without scissor, depth test or culling,
    // and cleared to opaque black.
    void Begin() const
    {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_framebuffer);
        glViewport(0, 0, GLsizei(m_size), GLsizei(m_size));
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    std::vector<uint32_t> ReadImage() const { return ReadGlImage(m_framebuffer, m_size); }

private:
    GLuint m_texture = 0, m_framebuffer = 0;
    uint32_t m_size = 0;
};
