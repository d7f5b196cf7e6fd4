/*
 * Runs vertex and index buffers against a live device and checks what callers can rely on. Both
 * kinds go through the same calls: a count or an assigned array sizes the device buffer, a lock
 * opens a range of it, and binding hands it to the device. Strides and element offsets are
 * compared with hand-computed layouts, given either as a format code or as an element list. Two
 * pieces of state are shared between buffers: the list of device resources that a reset walks, and
 * the remembered binding that lets a repeated bind be skipped. Tests that touch either one start
 * from a known point, by noting the list's length or forgetting the binding.
 */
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
    // Three position floats take 12 bytes and one texture set of two floats takes 8, which gives
    // the stride of 20.
    cDirectXVertexBuffer buffer(D3DFVF_XYZ | D3DFVF_TEX1);
    EXPECT_EQ(buffer.GetStride(), 20u);
    struct
    {
        uint32_t count, capacity;
    } steps[] = {{100, 112}, {112, 112}, {113, 126}, {50, 126}};
    // The steps share one buffer, so their order matters. A count of 100 reserves 112, 112 then
    // fits exactly, 113 is one too many and forces growth to 126, and going down to 50 lowers the
    // count while the capacity stays.
    for (const auto& step : steps) {
        buffer.SetCount(step.count);
        EXPECT_EQ(buffer.GetCount(), step.count);
        EXPECT_EQ(buffer.GetCapacity(), step.capacity) << "count " << step.count;
    }
    // Assigning an array takes exactly its size, without the slack seen above. The number of
    // indices may also pass 65,536, although each index is a 16-bit value.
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
    // Count and capacity belong to the common base, so both kinds must behave alike through a base
    // pointer. Cutting the capacity from 10 elements to 4 pulls the count down with it.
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
    // What decides is where the range starts. With ten elements, 9 + 5 runs past the end and is
    // still granted, while a start at 10 is refused even for zero elements.
    for (const auto& c : cases) {
        void* data = buffer.Lock(c.first, c.n, 0);
        EXPECT_EQ(data != nullptr, c.available) << c.first << "+" << c.n;
        // A refused lock returns null and leaves nothing to unlock; a granted one has to be closed
        // before the next case locks the same buffer.
        if (data)
            buffer.Unlock();
    }
    cDirectXIndexBuffer indices;
    indices.SetCount(4);
    EXPECT_TRUE(indices.Lock(0, 0, 0));
    indices.Unlock();
    EXPECT_FALSE(indices.Lock(4, 1, 0));
}

TEST_F(DeviceBuffersTest, FlexibleFormatSizesAndElementOffsets)
{
    constexpr uint32_t none = cDirectXVertexBuffer::kNoElement;
    // A texture code is a number of sets shifted left by eight, the same form as D3DFVF_TEX1. As a
    // query it names the last of those sets, so tex3 asks where the third one starts.
    constexpr uint32_t tex1 = 1 << 8, tex2 = 2 << 8, tex3 = 3 << 8, tex4 = 4 << 8, tex8 = 8 << 8;
    struct sOffset
    {
        uint32_t code, offset;
    };
    // Offsets follow the fixed order of the format, whatever order the flags are written in. In
    // the longest case the position and three betas take 24 bytes, the normal ends at 36, point
    // size, diffuse and specular take four each, and two texture sets start at 48 and 56, which
    // ends the vertex at 64. Cases with an empty offset list check the stride alone.
    struct
    {
        uint32_t fvf, stride;
        std::vector<sOffset> offsets;
    } cases[] = {
        {D3DFVF_XYZ, 12, {{D3DFVF_XYZ, 0}, {D3DFVF_NORMAL, none}, {D3DFVF_DIFFUSE, none}, {tex1, none}}},
        {D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1, 28, {{D3DFVF_XYZRHW, 0}, {D3DFVF_DIFFUSE, 16}, {tex1, 20}}},
        {D3DFVF_XYZW | D3DFVF_SPECULAR, 20, {{D3DFVF_XYZW, 0}, {D3DFVF_XYZ, 0}, {D3DFVF_SPECULAR, 16}}},
        // One to five betas, the last one optionally four index bytes.
        {D3DFVF_XYZB1 | D3DFVF_NORMAL, 28, {{D3DFVF_NORMAL, 16}}},
        {D3DFVF_XYZB1 | D3DFVF_LASTBETA_UBYTE4, 16, {}},
        {D3DFVF_XYZB2, 20, {}},
        {D3DFVF_XYZB2 | D3DFVF_LASTBETA_UBYTE4, 20, {}},
        {D3DFVF_XYZB3 | D3DFVF_LASTBETA_D3DCOLOR | D3DFVF_TEX1, 32, {{tex1, 24}}},
        {D3DFVF_XYZB4, 28, {}},
        {D3DFVF_XYZB5, 32, {}},
        {D3DFVF_XYZB5 | D3DFVF_LASTBETA_UBYTE4 | D3DFVF_NORMAL, 44, {{D3DFVF_NORMAL, 32}}},
        {D3DFVF_XYZB3 | D3DFVF_NORMAL | D3DFVF_PSIZE | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX2,
         64,
         {{D3DFVF_NORMAL, 24}, {D3DFVF_PSIZE, 36}, {D3DFVF_DIFFUSE, 40}, {D3DFVF_SPECULAR, 44}, {tex1, 48}, {tex2, 56}}},
        // Texture sets of one to four floats; sets without a size code take two.
        {D3DFVF_XYZ | D3DFVF_TEX4 | D3DFVF_TEXCOORDSIZE1(0) | D3DFVF_TEXCOORDSIZE3(1) | D3DFVF_TEXCOORDSIZE4(2),
         52,
         {{tex1, 12}, {tex2, 16}, {tex3, 28}, {tex4, 44}}},
        {D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX2, 40, {{tex2, 32}, {D3DFVF_NORMAL, 12}}},
        {D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1, 24, {{D3DFVF_DIFFUSE, 12}, {tex1, 16}, {tex2, none}}},
        {D3DFVF_XYZ | tex8, 76, {{tex8, 68}}},
        {D3DFVF_NORMAL | D3DFVF_TEX1, 20, {{D3DFVF_XYZ, none}, {D3DFVF_NORMAL, 0}, {tex1, 12}}},
    };
    for (const auto& c : cases) {
        cDirectXVertexBuffer buffer(int32_t(c.fvf));
        EXPECT_EQ(buffer.GetStride(), c.stride) << std::hex << "fvf " << c.fvf;
        for (const sOffset& o : c.offsets)
            EXPECT_EQ(buffer.GetElementOffset(o.code), o.offset) << std::hex << "fvf " << c.fvf << " code " << o.code;
    }
}

TEST_F(DeviceBuffersTest, DeclaredElementOffsets)
{
    // Listed out of memory order: offsets come from the elements, not from their order.
    const sGfxVertexElement elements[] = {{0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0},
                                          {0, 12, D3DDECLTYPE_D3DCOLOR, 0, D3DDECLUSAGE_COLOR, 0},
                                          {0, 16, D3DDECLTYPE_UBYTE4, 0, D3DDECLUSAGE_BLENDINDICES, 0},
                                          {0, 32, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_NORMAL, 0},
                                          {0, 20, D3DDECLTYPE_FLOAT2, 0, D3DDECLUSAGE_TEXCOORD, 0},
                                          {0, 28, D3DDECLTYPE_FLOAT1, 0, D3DDECLUSAGE_TEXCOORD, 1},
                                          D3DDECL_END_ELEMENT};
    // The seven entries include the end marker. The normal, listed fourth but last in memory,
    // starts at 32 and ends the vertex at 44.
    cDirectXVertexBuffer declared(elements, 7);
    struct
    {
        uint32_t code, offset;
    } cases[] = {{D3DFVF_XYZ, 0},    {D3DFVF_DIFFUSE, 12}, {1 << 8, 20},
                 {2 << 8, 28},       {D3DFVF_NORMAL, 32},  {D3DFVF_SPECULAR, cDirectXVertexBuffer::kNoElement},
                 {3 << 8, cDirectXVertexBuffer::kNoElement}};
    // Element usages answer to the format codes: colour 0 is found as diffuse, and texture
    // coordinate 1 as the second set. Specular and a third set are absent and give kNoElement.
    for (const auto& c : cases)
        EXPECT_EQ(declared.GetElementOffset(c.code), c.offset) << "code " << c.code;
    // Colours, byte quadruples and single floats count in the stride of an element list.
    EXPECT_EQ(declared.GetStride(), 44u);
}

TEST_F(DeviceBuffersTest, DynamicBuffersJoinTheListOnceAndSurviveAReset)
{
    // Other resources may already be in the list, so the test compares with this count and not
    // with zero.
    const size_t before = DeviceResourceList::Count();
    cDirectXVertexBuffer dynamic(kScreenVertexFvf);
    dynamic.SetDynamic(true);
    dynamic.SetDynamic(true);
    EXPECT_EQ(DeviceResourceList::Count(), before + 1);
    // Stays out of the list, to show that a buffer which is not dynamic keeps its device memory
    // through the loss.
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
    // The dynamic buffer has to let go here, because a device refuses to reset while default-pool
    // memory is held.
    EXPECT_FALSE(dynamic.HasBuffer());
    EXPECT_TRUE(managed.HasBuffer());
    sGfxPresentParameters present = m_device->GetPresentParameters();
    ASSERT_EQ(m_device->Reset(present), D3D_OK);
    DeviceResourceList::ResetAll();
    // The remembered binding describes the device before the reset. If it were kept, a later Bind
    // could be skipped although the device has nothing bound.
    cDirectXVertexBuffer::ForgetBinding();
    EXPECT_TRUE(dynamic.HasBuffer());
    // The buffer comes back with its old capacity but without its data. The flag stays up until
    // the owner assigns the vertices again.
    EXPECT_TRUE(dynamic.IsContentsLost());
    EXPECT_EQ(dynamic.GetCapacity(), capacity);

    dynamic.Assign(quad, 4);
    EXPECT_FALSE(dynamic.IsContentsLost());
    m_device->SetRenderState(D3DRS_LIGHTING, 0);
    // The target is cleared to black first, so the red read at (5, 5) can come only from the
    // refilled quad, which covers 16 by 16 pixels.
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    dynamic.Bind();
    ASSERT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
    EXPECT_TRUE(ColorNear(ReadPixel(5, 5), 0xFFFF0000));

    dynamic.SetDynamic(false);
    EXPECT_EQ(DeviceResourceList::Count(), before);
}

TEST_F(DeviceBuffersTest, BindingIsSkippedOnlyForTheSameLiveBuffer)
{
    // The binding is remembered across all vertex buffers, so one left by an earlier test must not
    // affect the first Bind here.
    cDirectXVertexBuffer::ForgetBinding();
    cDirectXVertexBuffer first(kScreenVertexFvf), second(kScreenVertexFvf);
    first.SetCount(4);
    second.SetCount(4);
    first.Bind();
    // An unchanged call count shows that the second Bind of the same buffer sent nothing to the
    // device.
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

    // Index buffers remember their binding separately from vertex buffers, so it has to be
    // forgotten separately too.
    cDirectXIndexBuffer::ForgetBinding();
    cDirectXIndexBuffer indices;
    indices.SetCount(6);
    indices.Bind();
    const uint64_t afterIndices = Calls();
    indices.Bind();
    EXPECT_EQ(Calls(), afterIndices);
}

}  // namespace
