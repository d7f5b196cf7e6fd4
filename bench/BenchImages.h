// What the drawing benchmarks share: building the yardstick's GL objects,
// reading both sides' pictures back and comparing them.
#pragma once

#include "platform/gfx/GfxDevice.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <utility>
#include <vector>

// Zero when either stage does not compile or the program does not link.
inline GLuint LinkBenchProgram(const char* vertexShader, const char* fragmentShader)
{
    GLuint program = glCreateProgram();
    for (auto [type, source] : {std::pair{GL_VERTEX_SHADER, vertexShader}, {GL_FRAGMENT_SHADER, fragmentShader}}) {
        GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// The primitives OpenGL generates between Begin and End, whoever sends them.
class cPrimitiveCounter
{
public:
    cPrimitiveCounter() { glGenQueries(1, &m_query); }
    ~cPrimitiveCounter() { glDeleteQueries(1, &m_query); }
    cPrimitiveCounter(const cPrimitiveCounter&) = delete;
    cPrimitiveCounter& operator=(const cPrimitiveCounter&) = delete;

    void Begin() { glBeginQuery(GL_PRIMITIVES_GENERATED, m_query); }
    uint64_t End()
    {
        glEndQuery(GL_PRIMITIVES_GENERATED);
        GLuint64 primitives = 0;
        glGetQueryObjectui64v(m_query, GL_QUERY_RESULT, &primitives);
        return primitives;
    }

private:
    GLuint m_query = 0;
};

// The device's render target 0 as 0xAARRGGBB, row 0 at the top: size x size pixels,
// or the whole target when size is 0.
inline std::vector<uint32_t> ReadDeviceImage(cGfxDevice* device, uint32_t size = 0)
{
    std::vector<uint32_t> image;
    cGfxSurface *target = nullptr, *copy = nullptr;
    device->GetRenderTarget(0, &target);
    sGfxSurfaceDesc desc;
    if (target)
        target->GetDesc(desc);
    const uint32_t width = size ? size : desc.Width, height = size ? size : desc.Height;
    device->CreateOffscreenPlainSurface(width, height, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &copy);
    sGfxLockedRect locked;
    if (target && copy && device->GetRenderTargetData(target, copy) == D3D_OK &&
        copy->LockRect(locked, nullptr, D3DLOCK_READONLY) == D3D_OK) {
        for (uint32_t y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.pBits) +
                                                                y * uint32_t(locked.Pitch));
            image.insert(image.end(), row, row + width);
        }
        copy->UnlockRect();
    }
    if (copy)
        copy->Release();
    if (target)
        target->Release();
    return image;
}

// A framebuffer's picture as 0xAARRGGBB, in GL's row order; the read binding stays.
inline std::vector<uint32_t> ReadGlImage(GLuint framebuffer, uint32_t size)
{
    std::vector<uint32_t> image(size_t(size) * size);
    GLint read = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glReadPixels(0, 0, GLsizei(size), GLsizei(size), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, image.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(read));
    return image;
}

// Pixels whose channels differ by more than a rounding step; all of them when the sizes differ.
inline size_t DifferingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    if (a.size() != b.size() || a.empty())
        return std::max(a.size(), b.size()) + 1;
    size_t differing = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)) > 2) {
                ++differing;
                break;
            }
    return differing;
}

// Pixels with any colour: a picture of nothing agrees with every other.
inline size_t LitPixels(const std::vector<uint32_t>& image)
{
    size_t lit = 0;
    for (uint32_t pixel : image)
        lit += (pixel & 0xFFFFFF) != 0;
    return lit;
}

// Our side's device objects: one managed vertex and 16-bit index buffer filled once,
// and the event query that ends each frame only when the device has drawn it.
class cBenchGeometry
{
public:
    bool Create(cGfxDevice* device, const void* vertices, uint32_t vertexBytes, uint32_t fvf, const uint16_t* indices,
                uint32_t indexBytes)
    {
        void* data = nullptr;
        if (device->CreateVertexBuffer(vertexBytes, D3DUSAGE_WRITEONLY, fvf, D3DPOOL_MANAGED, &m_vertices) != D3D_OK ||
            m_vertices->Lock(0, 0, &data, 0) != D3D_OK)
            return false;
        std::memcpy(data, vertices, vertexBytes);
        m_vertices->Unlock();
        if (device->CreateIndexBuffer(indexBytes, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &m_indices) !=
                D3D_OK ||
            m_indices->Lock(0, 0, &data, 0) != D3D_OK)
            return false;
        std::memcpy(data, indices, indexBytes);
        m_indices->Unlock();
        return device->CreateQuery(D3DQUERYTYPE_EVENT, &m_query) == D3D_OK;
    }

    void Bind(cGfxDevice* device, uint32_t stride) const
    {
        device->SetStreamSource(0, m_vertices, 0, stride);
        device->SetIndices(m_indices);
    }

    void WaitUntilDrawn() const
    {
        m_query->Issue(D3DISSUE_END);
        while (m_query->GetData(nullptr, 0, D3DGETDATA_FLUSH) == S_FALSE_RESULT) {
        }
    }

    void Release()
    {
        if (m_vertices)
            m_vertices->Release();
        if (m_indices)
            m_indices->Release();
        if (m_query)
            m_query->Release();
        m_vertices = nullptr;
        m_indices = nullptr;
        m_query = nullptr;
    }

private:
    cGfxVertexBuffer* m_vertices = nullptr;
    cGfxIndexBuffer* m_indices = nullptr;
    cGfxQuery* m_query = nullptr;
};
