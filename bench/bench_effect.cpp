// One frame of 2,000 draws, each with its own world matrix and colour, drawn
// through a shader effect (state layer, effect wrapper and rendering device),
// and the same frame with the same GLSL and raw glUniform calls. Both sides end
// each frame waiting for the GPU and run interleaved in the same process; when
// their pictures differ no ratio is printed and the run fails.
#include "BenchDevice.h"
#include "BenchImages.h"
#include "BenchTiming.h"
#include "graphics/GraphicsBase.h"
#include "graphics/GraphicsDevice.h"
#include "graphics/effect/DirectXShaderEffect.h"
#include "io/MemoryStream.h"
#include "math/Matrix4.h"
#include "platform/Window.h"
#include "platform/gfx/GfxDevice.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kSize = 512;
constexpr int kDraws = 2000;
const int kFramesPerRound = BenchWork(10);
const int kRounds = BenchRounds(11);
const int kWarmUpFrames = BenchWork(3);

const char kEffect[] = R"(
uniform mat4 g_mWorldViewProj;
uniform vec4 g_cColor;
vertex { vec4 Transform() { return g_mWorldViewProj * vec4(inPosition.xyz, 1.0); } }
fragment { vec4 Flat() { return g_cColor; } }
technique RenderNoLight { pass P0 { VertexShader = Transform; PixelShader = Flat; } }
)";

// The same shading written directly, with the device's pixel-centre mapping.
const char kVertexShader[] = R"(#version 330
layout(location = 0) in vec4 inPosition;
uniform mat4 g_mWorldViewProj;
uniform vec4 uViewport;
void main()
{
    vec4 clip = g_mWorldViewProj * vec4(inPosition.xyz, 1.0);
    clip.x += clip.w / uViewport.z;
    clip.y -= clip.w / uViewport.w;
    gl_Position = vec4(clip.x, -clip.y, 2.0 * clip.z - clip.w, clip.w);
}
)";
const char kFragmentShader[] = R"(#version 330
uniform vec4 g_cColor;
layout(location = 0) out vec4 oColor;
void main() { oColor = g_cColor; }
)";

struct sScene
{
    cMatrix4 viewProjection;
    std::vector<cMatrix4> worlds;
    std::vector<cColor> colours;
};

sScene BuildScene()
{
    sScene scene;
    scene.viewProjection.SetOrthoOffCenter(0, float(kSize), float(kSize), 0, 0, 1);
    for (int draw = 0; draw < kDraws; ++draw) {
        cMatrix4 world = cMatrix4::Identity;
        world.SetTranslation(cVector3{float((draw * 53) % 500), float((draw * 29) % 500), 0.5f});
        scene.worlds.push_back(world);
        scene.colours.push_back({float(draw % 7) / 6.0f, float(draw % 11) / 10.0f, float(draw % 5) / 4.0f, 1.0f});
    }
    return scene;
}

// A 9 x 9 quad; indices for two triangles.
const float kQuad[4][3] = {{0, 0, 0}, {9, 0, 0}, {9, 9, 0}, {0, 9, 0}};
const uint16_t kIndices[6] = {0, 1, 2, 2, 3, 0};

class cEffectFrame : public cBenchDeviceFrame
{
public:
    bool Init(cGfxDevice* device)
    {
        m_device = device;
        SetGraphics(&m_base);
        if (!m_geometry.Create(device, kQuad, sizeof(kQuad), D3DFVF_XYZ, kIndices, sizeof(kIndices)))
            return false;
        cMemoryStream stream;
        stream.Write(kEffect, uint32_t(sizeof(kEffect) - 1));
        m_effect = std::make_unique<cDirectXShaderEffect>(stream, "bench");
        return m_effect->HasEffect();
    }

    void Release()
    {
        SetGraphics(nullptr);
        m_effect.reset();
        m_geometry.Release();
    }

    void DrawFrame(const sScene& scene)
    {
        Begin(scene.viewProjection, D3DFVF_XYZ, sizeof(kQuad[0]));
        m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
        for (int draw = 0; draw < kDraws; ++draw) {
            const cColor& colour = scene.colours[draw];
            m_base.SetWorldTransform(scene.worlds[draw]);
            m_base.SetCurrentColor(colour.r, colour.g, colour.b, colour.a);
            m_effect->Apply();
            m_base.DrawIndexedPrimitive(4, 2, 0);
            m_effect->Unapply();
        }
        End();
    }

private:
    std::unique_ptr<cDirectXShaderEffect> m_effect;
};

// The yardstick: its own target, program and vertex array; the product of
// world and view-projection is formed per draw as the engine forms it. It puts
// back the framebuffer binding, which the device does not set again per frame.
class cGlFrame
{
public:
    bool Init()
    {
        m_program = LinkBenchProgram(kVertexShader, kFragmentShader);
        if (!m_program)
            return false;
        m_matrix = glGetUniformLocation(m_program, "g_mWorldViewProj");
        m_colour = glGetUniformLocation(m_program, "g_cColor");
        m_viewport = glGetUniformLocation(m_program, "uViewport");

        glGenVertexArrays(1, &m_vertexArray);
        glBindVertexArray(m_vertexArray);
        glGenBuffers(2, m_buffers);
        glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, sizeof(kQuad), kQuad, GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(kIndices), kIndices, GL_STATIC_DRAW);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(kQuad[0]), nullptr);
        glEnableVertexAttribArray(0);
        return m_target.Create(kSize);
    }

    void Release()
    {
        m_target.Release();
        glDeleteBuffers(2, m_buffers);
        glDeleteVertexArrays(1, &m_vertexArray);
        glDeleteProgram(m_program);
    }

    void DrawFrame(const sScene& scene)
    {
        GLint framebuffer = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
        m_target.Begin();
        glDisable(GL_BLEND);
        glUseProgram(m_program);
        glUniform4f(m_viewport, 0, 0, float(kSize), float(kSize));
        glBindVertexArray(m_vertexArray);
        cMatrix4 worldViewProjection;
        for (int draw = 0; draw < kDraws; ++draw) {
            scene.worlds[draw].MultiplyTo(worldViewProjection, scene.viewProjection);
            glUniformMatrix4fv(m_matrix, 1, GL_FALSE, &worldViewProjection.m[0][0]);
            glUniform4fv(m_colour, 1, &scene.colours[draw].r);
            glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
        }
        glFinish();
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(framebuffer));
    }

    std::vector<uint32_t> ReadImage() { return m_target.ReadImage(); }

private:
    cGlBenchTarget m_target;
    GLuint m_program = 0, m_vertexArray = 0, m_buffers[2] = {};
    GLint m_matrix = -1, m_colour = -1, m_viewport = -1;
};

}  // namespace

int main()
{
    std::unique_ptr<cPlatformWindow> window;
    cGfxDevice* device = CreateBenchDevice("effect benchmark", kSize, false, window);
    if (!device)
        return 1;
    const sScene scene = BuildScene();
    int status = 0;
    {
        cEffectFrame effect;
        cGlFrame gl;
        if (!effect.Init(device) || !gl.Init()) {
            std::fprintf(stderr, "set-up failed\n");
            status = 1;
        } else {
            for (int frame = 0; frame < kWarmUpFrames; ++frame) {
                effect.DrawFrame(scene);
                gl.DrawFrame(scene);
            }
            // Both store the top row first (the shared mapping turns y over).
            const size_t differing = DifferingPixels(effect.ReadImage(), gl.ReadImage());
            std::printf("pixels differing between the two images: %zu\n", differing);
            cBenchComparison comparison("effect_frame");
            if (differing != 0)
                comparison.Disagree("the two sides do not draw the same frame");
            // Each frame's primitives, counted by the driver around it (untimed), go into its
            // side's digest: a side that skips a frame's draws does not agree.
            cPrimitiveCounter counter;
            for (int round = 0; comparison.WantsRound(kRounds); ++round) {
                double effectRound = 0, glRound = 0;
                uint64_t effectDigest = kBenchDigestStart, glDigest = kBenchDigestStart;
                for (int frame = 0; frame < kFramesPerRound; ++frame) {
                    counter.Begin();
                    effectRound += Seconds([&] { effect.DrawFrame(scene); });
                    effectDigest = BenchDigest(effectDigest, counter.End());
                    counter.Begin();
                    glRound += Seconds([&] { gl.DrawFrame(scene); });
                    glDigest = BenchDigest(glDigest, counter.End());
                }
                comparison.AddRound(effectRound / kFramesPerRound, effectDigest, glRound / kFramesPerRound, glDigest);
            }
            std::printf("frame of %d draws, %d frames a round\n", kDraws, kFramesPerRound);
            if (!comparison.Report())
                status = 1;
        }
        effect.Release();
        gl.Release();
    }
    SetGraphicsDevice(nullptr);
    device->Release();
    return status;
}
