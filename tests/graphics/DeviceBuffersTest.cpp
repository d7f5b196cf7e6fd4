#include "GraphicsTestDevice.h"

#include "graphics/DeviceResource.h"
#include "graphics/DirectXIndexBuffer.h"
#include "graphics/DirectXVertexBuffer.h"

#include <vector>

namespace {

class DeviceBuffersTest : public cGraphicsTestDevice
{
};

TEST_F(DeviceBuffersTest, CountsGrowTheCapacityWithSlack)
{
    cDirectXVertexBuffer buffer(D3DFVF_XYZ | D3DFVF_TEX1);
    EXPECT_EQ(buffer.GetStride(), 20u);
    struct
    {
        uint32_t count, capacity;
    } steps[] = {{100, 112}, {112, 112}, {113, 126}, {50, 126}};
    for (const auto& step : steps) {
        buffer.SetCount(step.count);
        EXPECT_EQ(buffer.GetCount(), step.count);
        EXPECT_EQ(buffer.GetCapacity(), step.capacity) << "count " << step.count;
    }
    cDirectXIndexBuffer indices;
    std::vector<uint16_t> quadIndices(180000, 7);
    indices.Assign(quadIndices.data(), uint32_t(quadIndices.size()));
    EXPECT_EQ(indices.GetCapacity(), 180000u);
    EXPECT_EQ(indices.GetCount(), 180000u);
}

TEST_F(DeviceBuffersTest, ShrinkingTheCapacityCutsTheCount)
{
    cDirectXVertexBuffer vertices(D3DFVF_XYZ);
    cDirectXIndexBuffer indices;
    for (cDeviceBuffer* buffer : std::vector<cDeviceBuffer*>{&vertices, &indices}) {
        buffer->SetCount(10);
        buffer->SetCapacity(4);
        EXPECT_EQ(buffer->GetCount(), 4u);
        EXPECT_EQ(buffer->GetCapacity(), 4u);
    }
    // No lock reaches past the shrunken buffer.
    EXPECT_EQ(indices.Lock(4, 1, 0), nullptr);
}

TEST_F(DeviceBuffersTest, LockRanges)
{
    cDirectXVertexBuffer buffer(D3DFVF_XYZ);
    buffer.SetCount(10);
    struct
    {
        uint32_t first, n;
        bool available;
    } cases[] = {{0, 0, true}, {9, 5, true}, {10, 0, false}, {11, 1, false}};
    for (const auto& c : cases) {
        void* data = buffer.Lock(c.first, c.n, 0);
        EXPECT_EQ(data != nullptr, c.available) << c.first << "+" << c.n;
        if (data)
            buffer.Unlock();
    }
    cDirectXIndexBuffer indices;
    indices.SetCount(4);
    EXPECT_TRUE(indices.Lock(0, 0, 0));
    indices.Unlock();
    EXPECT_FALSE(indices.Lock(4, 1, 0));
}

TEST_F(DeviceBuffersTest, ElementOffsets)
{
    const sGfxVertexElement elements[] = {{0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0},
                                          {0, 12, D3DDECLTYPE_D3DCOLOR, 0, D3DDECLUSAGE_COLOR, 0},
                                          {0, 16, D3DDECLTYPE_UBYTE4, 0, D3DDECLUSAGE_BLENDINDICES, 0},
                                          {0, 20, D3DDECLTYPE_FLOAT2, 0, D3DDECLUSAGE_TEXCOORD, 0},
                                          {0, 28, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_NORMAL, 0},
                                          D3DDECL_END_ELEMENT};
    cDirectXVertexBuffer declared(elements, 6);
    cDirectXVertexBuffer normalTex2(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX2);
    cDirectXVertexBuffer diffuseTex1(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
    struct
    {
        const cDirectXVertexBuffer* buffer;
        uint32_t code, offset;
    } cases[] = {
        {&normalTex2, 2 << 8, 32},       {&normalTex2, D3DFVF_NORMAL, 12}, {&diffuseTex1, D3DFVF_DIFFUSE, 12},
        {&diffuseTex1, 1 << 8, 16},      {&declared, D3DFVF_XYZ, 0},      {&declared, 1 << 8, 20},
        {&declared, D3DFVF_NORMAL, 28},  {&declared, D3DFVF_DIFFUSE, 40}, // never matched: the whole size
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.buffer->GetElementOffset(c.code), c.offset) << "code " << c.code;
    // Colours and byte quadruples count in the stride of an element list.
    EXPECT_EQ(declared.GetStride(), 40u);
}

TEST_F(DeviceBuffersTest, DynamicBuffersJoinTheListOnceAndSurviveAReset)
{
    const size_t before = DeviceResourceList::Count();
    cDirectXVertexBuffer dynamic(kScreenVertexFvf);
    dynamic.SetDynamic(true);
    dynamic.SetDynamic(true);
    EXPECT_EQ(DeviceResourceList::Count(), before + 1);
    cDirectXVertexBuffer managed(kScreenVertexFvf);

    const sScreenVertex quad[4] = {{0, 0, 0.5f, 1, 0xFFFF0000, 0, 0},
                                   {16, 0, 0.5f, 1, 0xFFFF0000, 0, 0},
                                   {0, 16, 0.5f, 1, 0xFFFF0000, 0, 0},
                                   {16, 16, 0.5f, 1, 0xFFFF0000, 0, 0}};
    dynamic.Assign(quad, 4);
    managed.Assign(quad, 4);
    const uint32_t capacity = dynamic.GetCapacity();

    // The reset sequence: members release, the device resets, members re-create.
    DeviceResourceList::LoseAll();
    EXPECT_FALSE(dynamic.HasBuffer());
    EXPECT_TRUE(managed.HasBuffer());
    sGfxPresentParameters present = m_device->GetPresentParameters();
    ASSERT_EQ(m_device->Reset(present), D3D_OK);
    DeviceResourceList::ResetAll();
    cDirectXVertexBuffer::ForgetBinding();
    EXPECT_TRUE(dynamic.HasBuffer());
    EXPECT_TRUE(dynamic.IsContentsLost());
    EXPECT_EQ(dynamic.GetCapacity(), capacity);

    dynamic.Assign(quad, 4);
    EXPECT_FALSE(dynamic.IsContentsLost());
    m_device->SetRenderState(D3DRS_LIGHTING, 0);
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    dynamic.Bind();
    ASSERT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
    EXPECT_TRUE(ColorNear(ReadPixel(5, 5), 0xFFFF0000));

    dynamic.SetDynamic(false);
    EXPECT_EQ(DeviceResourceList::Count(), before);
}

TEST_F(DeviceBuffersTest, BindingIsSkippedOnlyForTheSameLiveBuffer)
{
    cDirectXVertexBuffer::ForgetBinding();
    cDirectXVertexBuffer first(kScreenVertexFvf), second(kScreenVertexFvf);
    first.SetCount(4);
    second.SetCount(4);
    first.Bind();
    const uint64_t afterFirst = Calls();
    first.Bind();
    EXPECT_EQ(Calls(), afterFirst);
    second.Bind();
    EXPECT_GT(Calls(), afterFirst);
    // Growing re-creates the device buffer, which must then be bound again.
    const uint64_t beforeGrowth = Calls();
    second.SetCount(400);
    second.Bind();
    EXPECT_GT(Calls(), beforeGrowth);
    cDirectXVertexBuffer::ForgetBinding();
    const uint64_t afterForget = Calls();
    second.Bind();
    EXPECT_GT(Calls(), afterForget);

    cDirectXIndexBuffer::ForgetBinding();
    cDirectXIndexBuffer indices;
    indices.SetCount(6);
    indices.Bind();
    const uint64_t afterIndices = Calls();
    indices.Bind();
    EXPECT_EQ(Calls(), afterIndices);
}

}  // namespace
