// One frame of 10,000 small textured quads in 500 draws, with a texture switch
// every draw, a blend change every 5 draws, a texture-stage change every 3 draws
// and a world transform per draw: drawn through the engine's state cache and
// rendering device, and the same frame written directly in OpenGL (one shader
// program, the same geometry, textures and state changes). Both sides end
// each frame waiting for the GPU and take turns at going first; each frame's
// digest is the primitives OpenGL generated for it, and each round ends by
// comparing the two pictures.
#include "BenchDevice.h"
#include "BenchImages.h"
#include "BenchTiming.h"
#include "graphics/GraphicsBase.h"
#include "graphics/GraphicsDevice.h"
#include "math/Matrix4.h"
#include "platform/Process.h"
#include "platform/Window.h"
#include "platform/gfx/GfxDevice.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kSize = 512;
constexpr int kDraws = 500;
constexpr int kQuadsPerDraw = 20;
// 500 draws of 20 quads make 10,000 quads, so 40,000 vertices and 60,000 indices share one pair of
// buffers. The indices are 16 bits wide and count from the start of the vertex buffer, so more
// than 16,384 quads (65,536 vertices) would make them wrap around.
constexpr int kQuads = kDraws * kQuadsPerDraw;
constexpr int kVerticesPerDraw = kQuadsPerDraw * 4;
constexpr int kIndicesPerDraw = kQuadsPerDraw * 6;
constexpr float kQuadPixels = 8.0f;
constexpr uint32_t kTextureSize = 64;
const int kFramesPerRound = BenchWork(20);
const int kRounds = BenchRounds(11);
const int kWarmUpFrames = BenchWork(5);
// A colon-separated list that glibc reads once, when a process starts. That is why main passes it
// to a child instead of setting it for itself. The thresholds are 256 MiB and the top padding is
// 64 MiB.
constexpr const char* kHeapTunables =
    "glibc.malloc.trim_threshold=268435456:glibc.malloc.mmap_threshold=268435456:glibc.malloc.top_pad=67108864";

// The layout is 24 bytes without padding: position at 0, colour at 12, texture coordinates at 16.
// It has to stay in step with kVertexFvf for the engine side and with the attribute pointers in
// cGlFrame::Init for the OpenGL side.
struct sVertex
{
    float x, y, z;
    uint32_t color;  // 0xAARRGGBB
    float u, v;
};
constexpr uint32_t kVertexFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// The frame's content, shared by both sides.
struct sScene
{
    std::vector<sVertex> vertices;
    // Absolute indices into the whole vertex list, not relative to a draw. Draw 2 owns indices 240
    // to 359, and they refer to vertices 160 to 239.
    std::vector<uint16_t> indices;
    std::vector<uint32_t> texels[2];
    cMatrix4 worlds[kDraws];
};

// Everything is computed from the draw and quad numbers, with no random source, so each run and
// both sides get identical content.
sScene BuildScene()
{
    sScene scene;
    // Each draw is a 5 x 4 grid of quads in its own space; the world transform places it.
    for (int draw = 0; draw < kDraws; ++draw) {
        for (int quad = 0; quad < kQuadsPerDraw; ++quad) {
            // Quads sit 10 units apart, 8 for the quad and 2 for the gap. Quad 7 is in column 2,
            // row 1, so it starts at (20, 10). A whole grid covers 48 x 38 units.
            const float left = float(quad % 5) * (kQuadPixels + 2.0f);
            const float top = float(quad / 5) * (kQuadPixels + 2.0f);
            // Alpha is fixed at 0xC0, about three quarters, so the blend state shows in the
            // picture wherever the vertex colour is used. Draw 1, quad 2 gives red 59, green 91
            // and blue 106, which is 0xC03B5B6A.
            const uint32_t color = 0xC0000000u | uint32_t((draw * 37 + quad * 11) & 0xFF) << 16 |
                                   uint32_t((draw * 91) & 0xFF) << 8 | uint32_t((quad * 53) & 0xFF);
            const auto base = uint16_t(scene.vertices.size());
            scene.vertices.push_back({left, top, 0.5f, color, 0, 0});
            scene.vertices.push_back({left + kQuadPixels, top, 0.5f, color, 1, 0});
            scene.vertices.push_back({left, top + kQuadPixels, 0.5f, color, 0, 1});
            scene.vertices.push_back({left + kQuadPixels, top + kQuadPixels, 0.5f, color, 1, 1});
            // Corners run top left, top right, bottom left, bottom right. The triangles 0-1-2 and
            // 2-1-3 share the diagonal and wind the same way, so face culling would treat both
            // halves of a quad alike.
            for (uint16_t corner : {0, 1, 2, 2, 1, 3})
                scene.indices.push_back(uint16_t(base + corner));
        }
        scene.worlds[draw] = cMatrix4::Identity;
        // The remainders keep each grid inside the 512 pixel target: at most 459 + 48 = 507 across
        // and 469 + 38 = 507 down. Draw 10 lands at (530 % 460, 290 % 470) = (70, 290).
        scene.worlds[draw].SetTranslation(
            cVector3{float((draw * 53) % 460), float((draw * 29) % 470), 0.0f});
    }
    // Two textures in 8 x 8 texel blocks, half transparent in places.
    for (int t = 0; t < 2; ++t) {
        scene.texels[t].resize(kTextureSize * kTextureSize);
        for (uint32_t y = 0; y < kTextureSize; ++y)
            for (uint32_t x = 0; x < kTextureSize; ++x) {
                // Adding t swaps the two kinds of block between the textures. The top left block
                // is half transparent blue in texture 0 and opaque in texture 1, so binding the
                // wrong texture changes the picture.
                const bool odd = ((x / 8) + (y / 8) + uint32_t(t)) % 2 != 0;
                scene.texels[t][y * kTextureSize + x] = odd ? 0xFFFFE0A0u : 0x8040A0FFu;
            }
    }
    return scene;
}

// Seconds on a clock that never runs backwards. Its starting point is arbitrary, so only the
// difference of two readings means anything.
double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The engine side: the state cache over the rendering device.
class cLayerFrame : public cBenchDeviceFrame
{
public:
    // On failure it returns at once and leaves what was already created for Release to free, which
    // main calls whether or not the set-up succeeded.
    bool Init(cGfxDevice* device, const sScene& scene)
    {
        m_device = device;
        const auto vertexBytes = uint32_t(scene.vertices.size() * sizeof(sVertex));
        const auto indexBytes = uint32_t(scene.indices.size() * sizeof(uint16_t));
        if (!m_geometry.Create(device, scene.vertices.data(), vertexBytes, kVertexFvf, scene.indices.data(), indexBytes))
            return false;
        for (int t = 0; t < 2; ++t) {
            sGfxLockedRect locked;
            if (device->CreateTexture(kTextureSize, kTextureSize, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                      &m_textures[t]) != D3D_OK ||
                m_textures[t]->LockRect(0, locked, nullptr, 0) != D3D_OK)
                return false;
            // Rows are copied one at a time because the locked surface's pitch may be larger than
            // the 256 bytes that a row of 64 texels takes.
            for (uint32_t y = 0; y < kTextureSize; ++y)
                std::memcpy(static_cast<uint8_t*>(locked.pBits) + y * uint32_t(locked.Pitch),
                            &scene.texels[t][y * kTextureSize], kTextureSize * 4);
            m_textures[t]->UnlockRect(0);
        }

        cBlendDesc blend;
        blend.enabled = true;
        m_blends[0] = m_base.GetBlendState(blend);
        // Only the destination factors change for the second state, from the description's
        // defaults to ONE, which makes it additive. The glBlendFuncSeparate calls in
        // cGlFrame::DrawFrame have to describe the same two states in the same order.
        blend.dst = blend.alphaDst = D3DBLEND_ONE;
        m_blends[1] = m_base.GetBlendState(blend);
        // Stage 0 multiplies texture and vertex colour, and stage 1 passes its first argument
        // through alone. They are the counterparts of uModulate being 1 and 0 in the fragment
        // shader.
        m_stages[0].colorOp = m_stages[0].alphaOp = D3DTOP_MODULATE;
        m_stages[0].colorArg2 = m_stages[0].alphaArg2 = D3DTA_DIFFUSE;
        m_stages[1].colorOp = m_stages[1].alphaOp = D3DTOP_SELECTARG1;

        cMatrix4 projection;
        // One unit is one pixel, with y growing downwards from the top edge. The scene's z of 0.5
        // lies in the middle of the 0 to 1 depth range.
        projection.SetOrthoOffCenter(0, float(kSize), float(kSize), 0, 0, 1);
        m_projection = projection;
        return true;
    }

    void Release()
    {
        // Slots that a failed Init never reached are still null and are skipped. The pointers are
        // not cleared afterwards, so this is to be called once, after the last frame.
        for (cGfxTexture*& texture : m_textures)
            if (texture)
                texture->Release();
        m_geometry.Release();
    }

    void DrawFrame(const sScene& scene)
    {
        Begin(m_projection, kVertexFvf, sizeof(sVertex));
        // Clearing after Begin leaves only this frame's draws in the counters, which main reads
        // once the warm-up is over.
        cGraphicsBase::ClearCounters();
        for (int draw = 0; draw < kDraws; ++draw) {
            m_base.SetTexture(0, m_textures[draw & 1]);
            // Draws 0 to 4 use the first blend state, 5 to 9 the second, and so on: 100 settings
            // per frame. The stage below switches every 3 draws in the same way, at 0, 3, 6 up to
            // 498. Both patterns must match cGlFrame::DrawFrame or the pictures differ.
            if (draw % 5 == 0)
                m_base.SetBlendState(m_blends[(draw / 5) & 1]);
            if (draw % 3 == 0)
                m_base.ApplyTextureStage(0, m_stages[(draw / 3) & 1]);
            m_base.SetWorldTransform(scene.worlds[draw]);
            // Since the indices are absolute, the first argument covers all vertices up to the end
            // of this draw. Draw 2 passes 240 vertices, 40 triangles and a first index of 240.
            m_base.DrawIndexedPrimitive(uint32_t((draw + 1) * kVerticesPerDraw), kQuadsPerDraw * 2,
                                        uint32_t(draw * kIndicesPerDraw));
        }
        End();
    }

private:
    cGfxTexture* m_textures[2] = {};
    // Pointers handed out by m_base in Init and used for every frame. This class does not release
    // them.
    const cBlendDesc* m_blends[2] = {};
    cTextureStageDesc m_stages[2];
    cMatrix4 m_projection;
};

// The attribute locations 0, 2 and 4 are the ones Init sets pointers for. The world matrix is
// applied before the projection, with positions as column vectors.
const char* const kVertexShader = R"(#version 330
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 4) in vec2 aTex;
uniform mat4 uWorld;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vTex;
void main()
{
    vColor = aColor;
    vTex = aTex;
    gl_Position = uViewProjection * (uWorld * vec4(aPosition, 1.0));
}
)";

const char* const kFragmentShader = R"(#version 330
uniform sampler2D uTexture;
uniform int uModulate;
in vec4 vColor;
in vec2 vTex;
layout(location = 0) out vec4 oColor;
void main()
{
    vec4 texel = texture(uTexture, vTex);
    oColor = uModulate != 0 ? texel * vColor : texel;
}
)";

// The yardstick: the same frame as a GL programmer would write it by hand.
// It leaves the context's bindings and blend state as it found them, so the
// device sees no change it did not make.
class cGlFrame
{
public:
    // Linking comes before Save, so the early return has nothing to put back. After Save the only
    // way out is through Restore, even when the target turns out incomplete.
    bool Init(const sScene& scene)
    {
        m_program = LinkBenchProgram(kVertexShader, kFragmentShader);
        if (!m_program)
            return false;
        m_world = glGetUniformLocation(m_program, "uWorld");
        m_modulate = glGetUniformLocation(m_program, "uModulate");
        m_viewProjection = glGetUniformLocation(m_program, "uViewProjection");

        Save();
        glUseProgram(m_program);
        glUniform1i(glGetUniformLocation(m_program, "uTexture"), 0);
        // Rows land in memory top first, as on the engine side.
        const float viewProjection[16] = {2.0f / kSize, 0, 0, 0, 0, 2.0f / kSize, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
        // The array is read column by column, so its last four numbers are the translation. A
        // point (256, 128) becomes (256 / 256 - 1, 128 / 256 - 1) = (0, -0.5). There is no flip in
        // y: y = 0 maps to the bottom edge in OpenGL, the row that comes first when pixels are
        // read back.
        glUniformMatrix4fv(m_viewProjection, 1, GL_FALSE, viewProjection);

        glGenVertexArrays(1, &m_vertexArray);
        glBindVertexArray(m_vertexArray);
        glGenBuffers(2, m_buffers);
        glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(scene.vertices.size() * sizeof(sVertex)), scene.vertices.data(),
                     GL_STATIC_DRAW);
        // The element buffer binding belongs to the vertex array object, so it must be made while
        // m_vertexArray is bound. DrawFrame then gets it back by binding the vertex array alone,
        // and Save need not record it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(scene.indices.size() * sizeof(uint16_t)),
                     scene.indices.data(), GL_STATIC_DRAW);
        // Each pointer call captures the buffer bound to GL_ARRAY_BUFFER at that moment, so
        // m_buffers[0] has to be bound already.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(sVertex), nullptr);
        // A 0xAARRGGBB value lies in little-endian memory as blue, green, red, alpha, hence
        // GL_BGRA. OpenGL accepts that order only for normalized attributes, which also scales the
        // bytes to 0 to 1.
        glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(sVertex),
                              reinterpret_cast<const void*>(offsetof(sVertex, color)));
        glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, sizeof(sVertex),
                              reinterpret_cast<const void*>(offsetof(sVertex, u)));
        for (GLuint location : {0u, 2u, 4u})
            glEnableVertexAttribArray(location);

        glActiveTexture(GL_TEXTURE0);
        glGenTextures(2, m_textures);
        for (int t = 0; t < 2; ++t) {
            glBindTexture(GL_TEXTURE_2D, m_textures[t]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
            // With GL_BGRA, this packed type takes each texel as one 32-bit value with alpha in
            // the top byte, so the 0xAARRGGBB words upload without conversion here.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kTextureSize, kTextureSize, 0, GL_BGRA,
                         GL_UNSIGNED_INT_8_8_8_8_REV, scene.texels[t].data());
        }
        const bool complete = m_target.Create(kSize);
        Restore();
        return complete;
    }

    void Release()
    {
        m_target.Release();
        // OpenGL ignores zero names in these delete calls, so they do no harm when Init failed or
        // was never run.
        glDeleteTextures(2, m_textures);
        glDeleteBuffers(2, m_buffers);
        glDeleteVertexArrays(1, &m_vertexArray);
        glDeleteProgram(m_program);
    }

    // Returns the seconds from the first call to the GPU's finish.
    double DrawFrame(const sScene& scene)
    {
        // The state queries in Save and the calls in Restore stay outside the timed span, because
        // a program written directly in OpenGL would not need them.
        Save();
        const double start = Now();
        m_target.Begin();
        glEnable(GL_BLEND);
        glUseProgram(m_program);
        glBindVertexArray(m_vertexArray);
        glActiveTexture(GL_TEXTURE0);
        // A sampler object left on unit 0 would override the texture's own parameters. Unbinding
        // it makes the nearest filtering set in Init apply.
        glBindSampler(0, 0);
        for (int draw = 0; draw < kDraws; ++draw) {
            glBindTexture(GL_TEXTURE_2D, m_textures[draw & 1]);
            if (draw % 5 == 0) {
                if ((draw / 5) & 1)
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE);
                else
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            }
            if (draw % 3 == 0)
                glUniform1i(m_modulate, ((draw / 3) & 1) == 0);
            // The matrix goes in as it lies in memory, without transposing. OpenGL reads it as
            // columns, so the translation has to be in the last four floats.
            glUniformMatrix4fv(m_world, 1, GL_FALSE, &scene.worlds[draw].m[0][0]);
            // With an element buffer bound, the last argument is a byte offset into it and not an
            // address. Draw 2 starts at 2 * 120 * 2 = 480.
            glDrawElements(GL_TRIANGLES, kIndicesPerDraw, GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(uintptr_t(draw * kIndicesPerDraw * sizeof(uint16_t))));
        }
        // OpenGL calls may return before the work is done. Without this wait the clock would stop
        // after the commands were queued, not after they were drawn.
        glFinish();
        const double seconds = Now() - start;
        Restore();
        return seconds;
    }

    std::vector<uint32_t> ReadImage() { return m_target.ReadImage(); }

private:
    // Any further state that Init or DrawFrame changes has to be added both here and in Restore.
    // There is a single set of saved values, so Save and Restore pairs cannot be nested.
    void Save()
    {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &m_saved.framebuffer);
        glGetIntegerv(GL_VIEWPORT, m_saved.viewport);
        m_saved.scissor = glIsEnabled(GL_SCISSOR_TEST);
        m_saved.depth = glIsEnabled(GL_DEPTH_TEST);
        m_saved.cull = glIsEnabled(GL_CULL_FACE);
        m_saved.blend = glIsEnabled(GL_BLEND);
        glGetIntegerv(GL_BLEND_SRC_RGB, &m_saved.blendFunc[0]);
        glGetIntegerv(GL_BLEND_DST_RGB, &m_saved.blendFunc[1]);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &m_saved.blendFunc[2]);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &m_saved.blendFunc[3]);
        glGetFloatv(GL_COLOR_CLEAR_VALUE, m_saved.clearColor);
        glGetIntegerv(GL_CURRENT_PROGRAM, &m_saved.program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &m_saved.vertexArray);
        // The active unit is read before switching to unit 0. The texture and sampler queries that
        // follow report on the active unit, and unit 0 is the one this class uses.
        glGetIntegerv(GL_ACTIVE_TEXTURE, &m_saved.activeTexture);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &m_saved.texture);
        glGetIntegerv(GL_SAMPLER_BINDING, &m_saved.sampler);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &m_saved.arrayBuffer);
    }

    void Restore()
    {
        auto enable = [](GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); };
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(m_saved.framebuffer));
        glViewport(m_saved.viewport[0], m_saved.viewport[1], m_saved.viewport[2], m_saved.viewport[3]);
        enable(GL_SCISSOR_TEST, m_saved.scissor);
        enable(GL_DEPTH_TEST, m_saved.depth);
        enable(GL_CULL_FACE, m_saved.cull);
        enable(GL_BLEND, m_saved.blend);
        glBlendFuncSeparate(GLenum(m_saved.blendFunc[0]), GLenum(m_saved.blendFunc[1]), GLenum(m_saved.blendFunc[2]),
                            GLenum(m_saved.blendFunc[3]));
        glClearColor(m_saved.clearColor[0], m_saved.clearColor[1], m_saved.clearColor[2], m_saved.clearColor[3]);
        glUseProgram(GLuint(m_saved.program));
        glBindVertexArray(GLuint(m_saved.vertexArray));
        // The array buffer binding is not part of the vertex array object, so it needs restoring
        // on its own.
        glBindBuffer(GL_ARRAY_BUFFER, GLuint(m_saved.arrayBuffer));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, GLuint(m_saved.texture));
        glBindSampler(0, GLuint(m_saved.sampler));
        // This comes last because the texture above has to be bound on unit 0. Switching back
        // earlier would put it on the wrong unit.
        glActiveTexture(GLenum(m_saved.activeTexture));
    }

    struct sSaved
    {
        GLint framebuffer = 0, viewport[4] = {}, blendFunc[4] = {}, program = 0, vertexArray = 0, activeTexture = 0,
              texture = 0, sampler = 0, arrayBuffer = 0;
        GLboolean scissor = 0, depth = 0, cull = 0, blend = 0;
        GLfloat clearColor[4] = {};
    };

    cGlBenchTarget m_target;
    GLuint m_program = 0, m_vertexArray = 0, m_buffers[2] = {}, m_textures[2] = {};
    GLint m_world = -1, m_modulate = -1, m_viewProjection = -1;
    sSaved m_saved;
};

// Share of pixels whose channels differ by more than a rounding step.
double DifferingShare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    // An empty first image counts as wholly different, so a missing read-back cannot pass as a
    // match. The cap keeps the share at 1 even if more differing pixels are counted than the first
    // image holds.
    return a.empty() ? 1.0 : std::min(1.0, double(DifferingPixels(a, b)) / double(a.size()));
}

}  // namespace

int main(int argc, char** argv)
{
    // The final 0 keeps a video driver that the caller has already chosen.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The software rasterizer allocates and frees large blocks on every state change;
    // with glibc's default trimming each one comes back as fresh page faults, and the
    // allocator rather than the API is measured (on both sides alike). The run is
    // repeated in a child whose heap keeps its pages.
    if (!std::getenv("GLIBC_TUNABLES") && argc > 0) {
        // The variable is also what stops the recursion: the child finds it set and goes straight
        // to the measurement. A caller who sets it beforehand skips the child as well.
        setenv("GLIBC_TUNABLES", kHeapTunables, 1);
        const int code = SpawnProcessAndWait({argv[0]});
        // Any code of zero or more is taken as the child's own result and passed on. A negative
        // one means there is no result to pass on, so the benchmark runs in this process with the
        // heap settings it started with.
        if (code >= 0)
            return code;
        unsetenv("GLIBC_TUNABLES");
    }
    std::unique_ptr<cPlatformWindow> window;
    cGfxDevice* device = CreateBenchDevice("graphics benchmark", kSize, true, window);
    if (!device)
        return 1;
    // glGetString needs a current OpenGL context, so this has to follow the creation of the
    // device.
    std::printf("renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    const sScene scene = BuildScene();
    int status = 0;
    {
        cLayerFrame layer;
        cGlFrame gl;
        // If the first Init fails, the second is not run. Both Release calls below are still made.
        if (!layer.Init(device, scene) || !gl.Init(scene)) {
            std::fprintf(stderr, "set-up failed\n");
            status = 1;
        } else {
            cBenchComparison comparison("graphics_frame");
            // Besides warming up, these frames supply the counters and the two images that are
            // checked next, so at least one is needed.
            for (int frame = 0; frame < kWarmUpFrames; ++frame) {
                layer.DrawFrame(scene);
                gl.DrawFrame(scene);
            }
            const uint32_t triangles = cGraphicsBase::GetTriangleCount();
            const uint32_t draws = cGraphicsBase::GetDrawCallCount();
            std::printf("layer statistics per frame: %u triangles, %u draws (drawn: %d triangles, %d draws)\n",
                        triangles, draws, kQuads * 2, kDraws);
            // The expected figures are 20,000 triangles and 500 draws, from the last warm-up frame
            // alone, as the counters restart with each layer frame.
            if (triangles != uint32_t(kQuads * 2) || draws != uint32_t(kDraws))
                comparison.Disagree("the layer's statistics do not match what was drawn");
            const double differing = DifferingShare(layer.ReadImage(), gl.ReadImage());
            std::printf("pixels differing between the two images: %.2f%%\n", differing * 100.0);
            // The limit is 1 percent of the 262,144 pixels, so up to 2,621 may differ before the
            // sides are said to disagree.
            if (differing > 0.01)
                comparison.Disagree("the two sides do not draw the same frame");

            // Each round: frames of both sides, the first side alternating from frame to frame.
            // The layer's frames are timed here, OpenGL's to the GPU's finish by the frame itself;
            // neither counts the primitive query around it.
            cPrimitiveCounter counter;
            for (int round = 0; comparison.WantsRound(kRounds); ++round) {
                double layerRound = 0, glRound = 0;
                // Both digests restart from the same value each round and take in one primitive
                // count per frame, so they are equal when both sides generated the same counts in
                // the same order.
                uint64_t layerDigest = kBenchDigestStart, glDigest = kBenchDigestStart;
                const auto layerFrame = [&] {
                    counter.Begin();
                    const double start = Now();
                    layer.DrawFrame(scene);
                    layerRound += Now() - start;
                    layerDigest = BenchDigest(layerDigest, counter.End());
                };
                const auto glFrame = [&] {
                    counter.Begin();
                    glRound += gl.DrawFrame(scene);
                    glDigest = BenchDigest(glDigest, counter.End());
                };
                for (int frame = 0; frame < kFramesPerRound; ++frame) {
                    // Swapping the order on odd frames spreads any advantage of running first or
                    // second over both sides.
                    if (frame % 2 == 0) {
                        layerFrame();
                        glFrame();
                    } else {
                        glFrame();
                        layerFrame();
                    }
                }
                // The times are passed as the mean seconds per frame, so rounds stay comparable
                // when kFramesPerRound changes.
                comparison.AddRound(layerRound / kFramesPerRound, layerDigest, glRound / kFramesPerRound, glDigest);
                // Reading the images back happens after the round's times are handed over, so its
                // cost is not measured.
                if (DifferingShare(layer.ReadImage(), gl.ReadImage()) > 0.01)
                    comparison.Disagree("the two sides' last frames of a round differ");
            }
            std::printf("frame of %d quads in %d draws, %d frames per round\n", kQuads, kDraws, kFramesPerRound);
            if (!comparison.Report())
                status = 1;
        }
        layer.Release();
        gl.Release();
    }
    // The engine's global device pointer is cleared before the device is released, so it is not
    // left pointing at a released object. The frames' own resources were released above, while the
    // device still existed.
    SetGraphicsDevice(nullptr);
    device->Release();
    return status;
}
