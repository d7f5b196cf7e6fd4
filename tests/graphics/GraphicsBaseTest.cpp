/*
 * Checks the layer that stands between drawing code and the device and holds back state the device
 * already has. Descriptions of blend and sampler state are first interned, then applied by
 * pointer, and the tests read the result back from a real device. Comparing the device's call
 * count before and after a repeated request shows whether the cache worked. The same counter shows
 * what must be sent again, such as the texture factor or everything after the stage cache is
 * invalidated.
 */
#include "GraphicsTestDevice.h"

#include "graphics/GraphicsBase.h"

#include <vector>

namespace {

// GoogleTest constructs the fixture before SetUp registers the device and destroys it after
// TearDown, so m_base comes and goes while this fixture's device isn't registered. Each test gets
// a new m_base.
class GraphicsBaseTest : public cGraphicsTestDevice
{
protected:
    cGraphicsBase m_base;
};

// Colour and alpha get the same operation and second argument; the remaining fields keep their
// defaults.
cTextureStageDesc Modulate(uint32_t arg2)
{
    cTextureStageDesc stage;
    stage.colorOp = stage.alphaOp = D3DTOP_MODULATE;
    stage.colorArg2 = stage.alphaArg2 = arg2;
    return stage;
}

TEST_F(GraphicsBaseTest, BlendDescriptionsAreInterned)
{
    cBlendDesc disabledDefault;
    cBlendDesc disabledOdd;
    disabledOdd.src = D3DBLEND_ONE;
    cBlendDesc enabledDefault;
    enabledDefault.enabled = true;
    const cBlendDesc* shared = m_base.GetBlendState(disabledDefault);
    // The source factor has no effect while blending is off, so both disabled descriptions share
    // one object. Its factors are replaced by kDisabledValue, so callers can't read back from it
    // what they passed in.
    EXPECT_EQ(m_base.GetBlendState(disabledOdd), shared);
    EXPECT_EQ(shared->src, cBlendDesc::kDisabledValue);
    EXPECT_NE(m_base.GetBlendState(enabledDefault), shared);
    EXPECT_EQ(m_base.GetBlendState(enabledDefault), m_base.GetBlendState(enabledDefault));

    cSamplerDesc clamp;
    clamp.addressU = D3DTADDRESS_CLAMP;
    EXPECT_EQ(m_base.GetSamplerState(clamp), m_base.GetSamplerState(clamp));
    EXPECT_NE(m_base.GetSamplerState(clamp), m_base.GetSamplerState(cSamplerDesc()));
}

TEST_F(GraphicsBaseTest, BlendStateReachesTheDeviceOnceAndSeparatesAlphaOnlyWhenNeeded)
{
    cBlendDesc additive;
    additive.enabled = true;
    additive.dst = D3DBLEND_ONE;
    // Copying the colour operation and factors into the alpha ones makes separate alpha needless.
    // It runs second in the table, so the flag must actually go from 1 back to 0.
    cBlendDesc same = additive;
    same.alphaOp = same.op;
    same.alphaSrc = same.src;
    same.alphaDst = same.dst;
    struct
    {
        const cBlendDesc* description;
        uint32_t separate;
    } cases[] = {{m_base.GetBlendState(additive), 1}, {m_base.GetBlendState(same), 0}};
    for (const auto& c : cases) {
        m_base.SetBlendState(c.description);
        EXPECT_EQ(RenderState(D3DRS_ALPHABLENDENABLE), 1u);
        EXPECT_EQ(RenderState(D3DRS_DESTBLEND), uint32_t(D3DBLEND_ONE));
        EXPECT_EQ(RenderState(D3DRS_SEPARATEALPHABLENDENABLE), c.separate);
        // The second call passes the same interned pointer and must not reach the device at all.
        const uint64_t calls = Calls();
        m_base.SetBlendState(c.description);
        EXPECT_EQ(Calls(), calls);
    }
    m_base.SetBlendState(m_base.GetBlendState(cBlendDesc()));
    EXPECT_EQ(RenderState(D3DRS_ALPHABLENDENABLE), 0u);
}

// A blend description: colour factors, then alpha operation and factors.
cBlendDesc Blend(uint32_t src, uint32_t dst, uint32_t alphaOp, uint32_t alphaSrc, uint32_t alphaDst)
{
    cBlendDesc blend;
    blend.enabled = true;
    blend.src = src;
    blend.dst = dst;
    blend.alphaOp = alphaOp;
    blend.alphaSrc = alphaSrc;
    blend.alphaDst = alphaDst;
    return blend;
}

TEST_F(GraphicsBaseTest, SeparateAlphaFactorsFollowWhatTheDeviceHolds)
{
    // A description without separate alpha sends no alpha factors, so the next
    // separate one must not compare its alpha factors with that description's.
    const cBlendDesc plainAdd = Blend(D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_ADD, D3DBLEND_ONE, D3DBLEND_ONE);
    // Its alpha operation and factors equal the colour ones, so it counts as a description without
    // separate alpha, like plainAdd.
    const cBlendDesc plainColour =
        Blend(D3DBLEND_DESTCOLOR, D3DBLEND_ZERO, D3DBLENDOP_ADD, D3DBLEND_DESTCOLOR, D3DBLEND_ZERO);
    struct
    {
        // In the first case the device keeps INVSRCALPHA as alpha destination while plainAdd,
        // which names ONE, is current. The last description also wants ONE; compared with plainAdd
        // it would look unchanged, and the device would go on using INVSRCALPHA.
        std::vector<cBlendDesc> sequence;  // the last one is checked
        bool afterFrameStart;
    } cases[] = {
        // The destination factor left behind by an earlier separate description.
        {{Blend(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD, D3DBLEND_ONE, D3DBLEND_INVSRCALPHA), plainAdd,
          Blend(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD, D3DBLEND_ONE, D3DBLEND_ONE)},
         false},
        // The source factor and the operation.
        {{Blend(D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_MAX, D3DBLEND_ZERO, D3DBLEND_ONE), plainColour,
          Blend(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD, D3DBLEND_DESTCOLOR, D3DBLEND_ZERO)},
         false},
        // The frame's default description was the last separate one the device heard.
        {{plainAdd, Blend(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD, D3DBLEND_ONE, D3DBLEND_ONE)}, true},
    };
    // The cases share one m_base and one device, so each starts from the state the one before left
    // behind.
    for (const auto& c : cases) {
        // Here the default description is assumed first, then a separate one leaves INVSRCALPHA as
        // alpha destination, before the sequence ends by asking for ONE.
        if (c.afterFrameStart) {
            m_base.AssumeBlendState(m_base.GetBlendState(cBlendDesc()));
            m_base.SetBlendState(m_base.GetBlendState(Blend(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD,
                                                            D3DBLEND_ONE, D3DBLEND_INVSRCALPHA)));
        }
        for (const cBlendDesc& blend : c.sequence)
            m_base.SetBlendState(m_base.GetBlendState(blend));
        const cBlendDesc& last = c.sequence.back();
        EXPECT_EQ(RenderState(D3DRS_SEPARATEALPHABLENDENABLE), 1u);
        EXPECT_EQ(RenderState(D3DRS_SRCBLEND), last.src);
        EXPECT_EQ(RenderState(D3DRS_DESTBLEND), last.dst);
        EXPECT_EQ(RenderState(D3DRS_BLENDOPALPHA), last.alphaOp);
        EXPECT_EQ(RenderState(D3DRS_SRCBLENDALPHA), last.alphaSrc);
        EXPECT_EQ(RenderState(D3DRS_DESTBLENDALPHA), last.alphaDst);
    }
}

TEST_F(GraphicsBaseTest, SamplerFilterKinds)
{
    // These two values are what FILTER_ANISOTROPIC stands for when minifying and magnifying, so
    // they are set before any sampler is applied. The mip filter stays POINT for all three kinds.
    m_base.SetAnisotropicFilters(D3DTEXF_ANISOTROPIC, D3DTEXF_LINEAR);
    struct
    {
        uint32_t filter, min, mag;
    } cases[] = {{cSamplerDesc::FILTER_POINT, D3DTEXF_POINT, D3DTEXF_POINT},
                 {cSamplerDesc::FILTER_LINEAR, D3DTEXF_LINEAR, D3DTEXF_LINEAR},
                 {cSamplerDesc::FILTER_ANISOTROPIC, D3DTEXF_ANISOTROPIC, D3DTEXF_LINEAR}};
    for (const auto& c : cases) {
        cSamplerDesc description;
        description.filter = c.filter;
        description.addressV = D3DTADDRESS_CLAMP;
        const cSamplerDesc* shared = m_base.GetSamplerState(description);
        m_base.ApplySamplerState(2, shared);
        uint32_t min = 0, mag = 0, mip = 0, addressV = 0;
        m_device->GetSamplerState(2, D3DSAMP_MINFILTER, &min);
        m_device->GetSamplerState(2, D3DSAMP_MAGFILTER, &mag);
        m_device->GetSamplerState(2, D3DSAMP_MIPFILTER, &mip);
        m_device->GetSamplerState(2, D3DSAMP_ADDRESSV, &addressV);
        EXPECT_EQ(min, c.min);
        EXPECT_EQ(mag, c.mag);
        EXPECT_EQ(mip, uint32_t(D3DTEXF_POINT));
        EXPECT_EQ(addressV, uint32_t(D3DTADDRESS_CLAMP));
        const uint64_t calls = Calls();
        m_base.ApplySamplerState(2, shared);
        EXPECT_EQ(Calls(), calls);
    }
}

TEST_F(GraphicsBaseTest, TextureStagesSetOnlyWhatChanged)
{
    const cTextureStageDesc stage = Modulate(D3DTA_CURRENT);
    m_base.ApplyTextureStage(1, stage);
    EXPECT_EQ(StageState(1, D3DTSS_COLOROP), uint32_t(D3DTOP_MODULATE));
    uint64_t calls = Calls();
    m_base.ApplyTextureStage(1, stage);
    EXPECT_EQ(Calls(), calls);

    // After a reset the cache forgets, so everything is sent again.
    m_base.InvalidateStageCache();
    m_base.ApplyTextureStage(1, stage);
    // calls still holds the count from before the repeated application, which added nothing, so
    // the six or more calls all come from the application after the reset.
    EXPECT_GE(Calls(), calls + 6);

    // The current colour goes to the texture factor for every application that reads it.
    m_base.SetCurrentColor(1.0f, 0.5f, 0.0f, 1.0f);
    m_base.ApplyTextureStage(0, Modulate(D3DTA_TFACTOR));
    // The colour is packed as alpha, red, green, blue, and fractions are cut off: 0.5 * 255 =
    // 127.5 becomes 7F.
    EXPECT_EQ(RenderState(D3DRS_TEXTUREFACTOR), 0xFFFF7F00u);
    calls = Calls();
    m_base.ApplyTextureStage(0, Modulate(D3DTA_TFACTOR));
    // The stage itself is cached by now, so the one extra call is the texture factor being sent
    // again.
    EXPECT_EQ(Calls(), calls + 1);
}

TEST_F(GraphicsBaseTest, LightingMakesTheColourAMaterialAndStageZeroReadDiffuse)
{
    m_base.SetLighting(true);
    m_base.SetCurrentColor(0.25f, 0.5f, 0.75f, 1.0f);
    // The stage asks for the texture factor, but with lighting on the colour travels in the
    // material, so stage 0 must read the lit diffuse colour instead, for colour and alpha alike.
    m_base.ApplyTextureStage(0, Modulate(D3DTA_TFACTOR));
    sGfxMaterial material;
    m_device->GetMaterial(material);
    EXPECT_FLOAT_EQ(material.Diffuse.g, 0.5f);
    EXPECT_FLOAT_EQ(material.Ambient.b, 0.75f);
    EXPECT_EQ(RenderState(D3DRS_DIFFUSEMATERIALSOURCE), uint32_t(D3DMCS_MATERIAL));
    EXPECT_EQ(StageState(0, D3DTSS_COLORARG2), uint32_t(D3DTA_DIFFUSE));
    EXPECT_EQ(StageState(0, D3DTSS_ALPHAARG2), uint32_t(D3DTA_DIFFUSE));
}

TEST_F(GraphicsBaseTest, UnbindingATextureDisablesStagesAfterTheFirst)
{
    cGfxTexture* texture = nullptr;
    ASSERT_EQ(m_device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    for (uint32_t stage : {0u, 3u}) {
        // The stage gets a working operation first, so that the DISABLE seen later on stage 3 can
        // only come from unbinding. Stage 0 keeps MODULATE and can still draw untextured colour.
        m_base.ApplyTextureStage(stage, Modulate(D3DTA_CURRENT));
        m_base.SetTexture(stage, texture);
        m_base.SetTexture(stage, nullptr);
        // Starting from the texture rather than null shows that the device really wrote null here.
        cGfxTexture* bound = texture;
        m_device->GetTexture(stage, &bound);
        EXPECT_EQ(bound, nullptr);
        EXPECT_EQ(StageState(stage, D3DTSS_COLOROP), stage == 0 ? uint32_t(D3DTOP_MODULATE) : uint32_t(D3DTOP_DISABLE));
        EXPECT_EQ(StageState(stage, D3DTSS_TEXTURETRANSFORMFLAGS), uint32_t(D3DTTFF_DISABLE));
    }
    texture->Release();
}

TEST_F(GraphicsBaseTest, TwoDimensionalTextureTransformTakesTheTranslationFromTheThirdRow)
{
    cMatrix4 offset = cMatrix4::Identity;
    // A 4 x 4 matrix keeps its translation in row 3, but two-dimensional coordinates are extended
    // as (u, v, 1), so the device takes the offset from row 2 and the values have to be moved
    // there.
    offset.m[3][0] = 0.25f;
    offset.m[3][1] = 0.5f;
    m_base.SetTextureTransform(1, offset);
    sGfxMatrix applied;
    m_device->GetTransform(D3DTS_TEXTURE0 + 1, applied);
    EXPECT_FLOAT_EQ(applied.m[2][0], 0.25f);
    EXPECT_FLOAT_EQ(applied.m[2][1], 0.5f);
    EXPECT_EQ(StageState(1, D3DTSS_TEXTURETRANSFORMFLAGS), uint32_t(D3DTTFF_COUNT2));
}

TEST_F(GraphicsBaseTest, DepthTestIsCachedAndDrawsAreCounted)
{
    m_base.SetDepthTest(false);
    EXPECT_EQ(RenderState(D3DRS_ZENABLE), 0u);
    // Turning off the depth test also turns off depth writes.
    EXPECT_EQ(RenderState(D3DRS_ZWRITEENABLE), 0u);
    const uint64_t calls = Calls();
    m_base.SetDepthTest(false);
    EXPECT_EQ(Calls(), calls);

    cGfxVertexBuffer* vertices = nullptr;
    cGfxIndexBuffer* indices = nullptr;
    ASSERT_EQ(m_device->CreateVertexBuffer(4 * sizeof(sScreenVertex), 0, kScreenVertexFvf, D3DPOOL_MANAGED, &vertices),
              D3D_OK);
    // Twelve bytes are six 16-bit indices, enough for two triangles. The second draw starts at
    // index 3 and so uses just the last of them. The buffers are never filled, as only the counts
    // matter.
    ASSERT_EQ(m_device->CreateIndexBuffer(12, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices), D3D_OK);
    m_device->SetFVF(kScreenVertexFvf);
    m_device->SetStreamSource(0, vertices, 0, sizeof(sScreenVertex));
    m_device->SetIndices(indices);
    // The counters are static and shared by every cGraphicsBase, so draws made earlier in the
    // process have to be cleared first.
    cGraphicsBase::ClearCounters();
    m_base.DrawIndexedPrimitive(4, 2, 0);
    m_base.DrawIndexedPrimitive(4, 1, 3);
    // Two triangles from the first draw and one from the second.
    EXPECT_EQ(cGraphicsBase::GetTriangleCount(), 3u);
    EXPECT_EQ(cGraphicsBase::GetDrawCallCount(), 2u);
    EXPECT_EQ(RenderState(D3DRS_DIFFUSEMATERIALSOURCE), uint32_t(D3DMCS_COLOR1));
    // The device holds references to bound buffers, so they are unbound before the test releases
    // its own.
    m_device->SetStreamSource(0, nullptr, 0, 0);
    m_device->SetIndices(nullptr);
    vertices->Release();
    indices->Release();
}

}  // namespace
