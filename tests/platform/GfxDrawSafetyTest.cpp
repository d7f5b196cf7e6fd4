#include "GfxTestDevice.h"

#include "support/LogCapture.h"

#include <cstring>
#include <functional>
#include <string>

namespace {

class GfxDrawSafetyTest : public cGfxTestDevice
{
protected:
    void SetUp() override
    {
        cGfxTestDevice::SetUp();
        for (int i = 0; i < 4; ++i)
            m_quad[i] = {float(i % 2) * 16, float(i / 2) * 16, 0.5f, 1, kRed, 0, 0};
        ASSERT_EQ(m_device->CreateVertexBuffer(sizeof(m_quad), 0, kScreenVertexFvf, D3DPOOL_MANAGED, &m_vertices),
                  D3D_OK);
        void* data = nullptr;
        m_vertices->Lock(0, 0, &data, 0);
        std::memcpy(data, m_quad, sizeof(m_quad));
        m_vertices->Unlock();
        ASSERT_EQ(m_device->CreateIndexBuffer(sizeof(m_indices), 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &m_indexBuffer),
                  D3D_OK);
        m_indexBuffer->Lock(0, 0, &data, 0);
        std::memcpy(data, m_indices, sizeof(m_indices));
        m_indexBuffer->Unlock();
    }
    void TearDown() override
    {
        m_device->SetStreamSource(0, nullptr, 0, 0);
        m_device->SetIndices(nullptr);
        m_vertices->Release();
        m_indexBuffer->Release();
        cGfxTestDevice::TearDown();
    }
    void BindBuffers()
    {
        m_device->SetFVF(kScreenVertexFvf);
        m_device->SetStreamSource(0, m_vertices, 0, sizeof(sScreenVertex));
        m_device->SetIndices(m_indexBuffer);
    }

    sScreenVertex m_quad[4];
    const uint16_t m_indices[6] = {0, 1, 2, 2, 1, 3};
    cGfxVertexBuffer* m_vertices = nullptr;
    cGfxIndexBuffer* m_indexBuffer = nullptr;
};

TEST_F(GfxDrawSafetyTest, DrawsOutsideTheirBuffersAreRefusedWithALogLine)
{
    const uint32_t stride = sizeof(sScreenVertex);
    struct
    {
        const char* name;
        std::function<GfxResult()> draw;
        bool allowed;
    } cases[] = {
        {"whole strip", [&] { return m_device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2); }, true},
        {"strip one vertex on", [&] { return m_device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 1, 2); }, false},
        // Three times this count wraps to 2 in 32 bits.
        {"wrapping vertex count", [&] { return m_device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 0x55555556); }, false},
        {"indexed", [&] { return m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2); }, true},
        // The last index plus three wraps to 2 in 32 bits.
        {"wrapping first index",
         [&] { return m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0xFFFFFFFF, 1); }, false},
        {"indices past the end", [&] { return m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 3, 2); },
         false},
        {"base vertex past the end",
         [&] { return m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 100, 0, 4, 0, 2); }, false},
        {"negative base vertex", [&] { return m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, -1, 0, 4, 0, 2); },
         false},
        {"vertex range past the end",
         [&] { return m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 1, 4, 0, 2); }, false},
        {"from memory", [&] { return m_device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, m_quad, stride); }, true},
        // 3 * 2^30 vertices of 28 bytes wrap to 0 bytes in 32 bits.
        {"wrapping size from memory",
         [&] { return m_device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 0x40000000, m_quad, stride); }, false},
        {"stride shorter than the vertex",
         [&] { return m_device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, m_quad, 8); }, false},
        {"indexed from memory",
         [&] {
             return m_device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 4, 2, m_indices, D3DFMT_INDEX16, m_quad,
                                                     stride);
         },
         true},
        {"wrapping vertex range from memory",
         [&] {
             return m_device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0xFFFFFFFF, 4, 2, m_indices, D3DFMT_INDEX16,
                                                     m_quad, stride);
         },
         false},
    };
    for (const auto& c : cases) {
        m_device->Clear(0, nullptr, D3DCLEAR_TARGET, kBlack, 1.0f, 0);
        BindBuffers();
        cLogCapture log;
        EXPECT_EQ(c.draw(), c.allowed ? D3D_OK : D3DERR_INVALIDCALL) << c.name;
        EXPECT_EQ(log.Count("refused"), c.allowed ? 0 : 1) << c.name;
        EXPECT_TRUE(ColorNear(ReadPixel(4, 4), c.allowed ? kRed : kBlack)) << c.name;
    }
}

TEST_F(GfxDrawSafetyTest, AFramebufferTheDriverCannotCompleteRefusesDrawsAndClears)
{
    // Larger than any renderbuffer the driver makes: the depth attachment stays empty.
    cGfxSurface* oversized = nullptr;
    ASSERT_EQ(m_device->CreateDepthStencilSurface(100000, 100000, D3DFMT_D24S8, 0, 0, true, &oversized), D3D_OK);
    cGfxSurface* own = nullptr;
    ASSERT_EQ(m_device->GetDepthStencilSurface(&own), D3D_OK);
    {
        cLogCapture log;
        m_device->SetDepthStencilSurface(oversized);
        EXPECT_EQ(m_device->Clear(0, nullptr, D3DCLEAR_TARGET, kRed, 1.0f, 0), D3DERR_INVALIDCALL);
        m_device->SetFVF(kScreenVertexFvf);
        EXPECT_EQ(m_device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, m_quad, sizeof(sScreenVertex)),
                  D3DERR_INVALIDCALL);
        EXPECT_EQ(log.Count("cannot be drawn into"), 1);
#ifndef NDEBUG
        // Debug builds also hear the driver's own complaint.
        EXPECT_GE(log.Count("GL: "), 1);
#endif
    }
    m_device->SetDepthStencilSurface(own);
    own->Release();
    oversized->Release();
    EXPECT_TRUE(ColorNear(ReadPixel(4, 4), kBlack));
    DrawQuad(0, 0, 16, 16, kRed);
    EXPECT_TRUE(ColorNear(ReadPixel(4, 4), kRed));
}

}  // namespace
