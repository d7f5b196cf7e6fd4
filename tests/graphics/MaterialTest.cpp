/*
 * Checks what a material leaves on the device after Apply: bound textures, stage, sampler and
 * blend state, the texture matrix, and the choice between fixed-function stages and an effect. A
 * material holds counted references to texture resources and reaches the device texture through
 * them, so the tests follow reference counts together with bindings. Each test gets a fresh
 * graphics object from the fixture, and state set on it feeds the next Apply. A resource that a
 * material still holds at the end of a test is declared before that material, so the material is
 * destroyed first and releases a living object.
 */
#include "GraphicsTestDevice.h"
#include "ScopedGraphics.h"
#include "TestTexture.h"
#include "support/LogCapture.h"

#include "graphics/DirectXTexture.h"
#include "graphics/TextureResource.h"
#include "graphics/material/Material.h"
#include "graphics/material/MaterialController.h"
#include "graphics/material/MaterialEffect.h"
#include "resource/ResourceManager.h"

#include <memory>
#include <vector>

namespace {

// An effect resource that records what the material asks of it.
class cTestEffect : public cResource, public cMaterialEffect
{
public:
    cTestEffect() : cResource("effect", cResourceSource()) {}
    bool Load() override { return true; }
    bool Unload() override { return true; }
    const char* TypeName() const override { return "fx"; }
    void SetTexture(uint32_t stage, cDirectXTexture* texture) override { textures.push_back({stage, texture}); }
    bool Apply() override
    {
        ++applied;
        return true;
    }
    void Unapply() override { ++unapplied; }

    std::vector<std::pair<uint32_t, cDirectXTexture*>> textures;
    int applied = 0;
    int unapplied = 0;
};

class MaterialTest : public cGraphicsTestDevice
{
protected:
    cGraphicsBase& States() { return m_graphics; }
    // The device texture bound to the stage, without keeping a reference.
    cGfxTexture* Bound(uint32_t stage)
    {
        cGfxTexture* texture = nullptr;
        // GetTexture adds a reference for the caller. It is given back at once, so the returned
        // pointer is meant for comparing and the count stays as it was.
        m_device->GetTexture(stage, &texture);
        if (texture)
            texture->Release();
        return texture;
    }

    cGraphicsBase m_graphics;
    // Declared after m_graphics and so destroyed before it: the registration ends while the object
    // it points to still exists.
    cScopedGraphics m_registration{&m_graphics};
};

TEST_F(MaterialTest, LayerReachesItsTextureThroughTheHeldResource)
{
    cTestTexture resource("grass");
    {
        cMaterialRef material(new cMaterial);
        // Taking the resource raises its count from 0 to 1, and with that its texture exists; the
        // checks at the end show both undone.
        material->CreateFromTexture(&resource);
        EXPECT_EQ(resource.RefCount(), 1);
        ASSERT_NE(resource.GetTexture(), nullptr);
        material->Apply();
        EXPECT_EQ(Bound(0), resource.GetTexture()->GetD3DTexture());

        // A reload frees the old texture; the layer shows the new one.
        resource.Reload();
        EXPECT_EQ(material->Layers()[0].GetTexture(), resource.GetTexture());
        material->Apply();
        EXPECT_EQ(Bound(0), resource.GetTexture()->GetD3DTexture());

        // With its texture gone the layer draws untextured.
        resource.Unload();
        EXPECT_EQ(material->Layers()[0].GetTexture(), nullptr);
        material->Apply();
        EXPECT_EQ(Bound(0), nullptr);
        resource.Load();

        // Clones share the resource; the last material to go releases it.
        cMaterialRef copy = material->Clone();
        EXPECT_EQ(resource.RefCount(), 2);
        // Release drops only the first material's reference: the clone holds its own, so the count
        // goes from 2 to 1 and the texture stays loaded.
        material.Release();
        EXPECT_EQ(resource.RefCount(), 1);
        EXPECT_NE(resource.GetTexture(), nullptr);
    }
    EXPECT_EQ(resource.RefCount(), 0);
    EXPECT_EQ(resource.GetTexture(), nullptr);
}

TEST_F(MaterialTest, LayerKeepsItsResourceWhenTheNameIsTakenOver)
{
    auto first = std::make_unique<cTestTexture>("sand");
    first->Register();
    cTestTexture second("sand");
    cMaterial material;
    material.Layers().resize(1);
    // The name is looked up here; the layer then holds the resource found, so a later change of
    // the registry does not reach it.
    ASSERT_TRUE(material.Layers()[0].SetTextureByName("sand"));

    // A later group's texture of the same name shadows the first in the registry.
    second.Register();
    EXPECT_EQ(material.Layers()[0].GetTextureResource(), first.get());
    EXPECT_EQ(first->RefCount(), 1);

    // Taking another resource releases the first before anyone may delete it.
    material.SetLayerTextureResource(0, &second);
    EXPECT_EQ(first->RefCount(), 0);
    EXPECT_EQ(material.Layers()[0].GetTexture(), second.GetTexture());
    // This must follow the exchange above: the layer pointed at this resource until then, and the
    // Apply below would otherwise draw from freed memory.
    first.reset();
    material.Apply();
    EXPECT_EQ(Bound(0), second.GetTexture()->GetD3DTexture());
    material.SetLayerTextureResource(5, &second);  // past the layers: ignored
    EXPECT_EQ(second.RefCount(), 1);
}

TEST_F(MaterialTest, FixedFunctionStateOfATexturedMaterial)
{
    States().SetDefaultFilter(cSamplerDesc::FILTER_LINEAR);
    States().SetCurrentColor(1.0f, 0.0f, 0.0f, 0.5f);
    cTestTexture resource("rock");
    cTestTexture other("other");
    // Held by hand because no material uses it, so that it has a texture to bind; the Release at
    // the end gives the reference back.
    other.AddRef();
    // Stage 3 is bound beforehand, otherwise finding it empty after Apply would prove nothing.
    States().SetTexture(3, other.GetTexture()->GetD3DTexture());
    cMaterial material;
    material.CreateFromTexture(&resource);
    material.Apply();

    EXPECT_EQ(RenderState(D3DRS_ALPHABLENDENABLE), 1u);
    EXPECT_EQ(RenderState(D3DRS_SRCBLEND), uint32_t(D3DBLEND_SRCALPHA));
    EXPECT_EQ(RenderState(D3DRS_DESTBLEND), uint32_t(D3DBLEND_INVSRCALPHA));
    EXPECT_EQ(StageState(0, D3DTSS_COLOROP), uint32_t(D3DTOP_MODULATE));
    EXPECT_EQ(StageState(0, D3DTSS_COLORARG1), uint32_t(D3DTA_TEXTURE));
    EXPECT_EQ(StageState(0, D3DTSS_ALPHAARG2), uint32_t(D3DTA_TFACTOR));
    // The current colour goes through the texture factor as ARGB, each channel cut to 8 bits:
    // alpha 0.5 x 255 = 127.5 becomes 0x7F, red 1.0 becomes 0xFF.
    EXPECT_EQ(RenderState(D3DRS_TEXTUREFACTOR), 0x7FFF0000u);
    EXPECT_EQ(SamplerState(0, D3DSAMP_ADDRESSU), uint32_t(D3DTADDRESS_WRAP));
    EXPECT_EQ(SamplerState(0, D3DSAMP_MINFILTER), uint32_t(D3DTEXF_LINEAR));
    // Stages past the layers are unbound.
    EXPECT_EQ(Bound(3), nullptr);
    EXPECT_EQ(StageState(3, D3DTSS_COLOROP), uint32_t(D3DTOP_DISABLE));

    // Filter and address changes take the interned descriptions.
    material.SetFilter(cSamplerDesc::FILTER_POINT);
    material.Layers()[0].SetAddressMode(D3DTADDRESS_CLAMP, D3DTADDRESS_WRAP);
    cSamplerDesc expected;
    expected.addressU = D3DTADDRESS_CLAMP;
    // Equal descriptions share one interned object, so comparing pointers compares contents. Only
    // addressU is set in the expected one, so the defaults must already mean point filtering and
    // wrapping in v.
    EXPECT_EQ(material.Layers()[0].GetSampler(), States().GetSamplerState(expected));
    material.Apply();
    EXPECT_EQ(SamplerState(0, D3DSAMP_ADDRESSU), uint32_t(D3DTADDRESS_CLAMP));
    EXPECT_EQ(SamplerState(0, D3DSAMP_MINFILTER), uint32_t(D3DTEXF_POINT));
    cResourceManager::Release(&other);
}

TEST_F(MaterialTest, BlendModesAndTheOpaqueFlag)
{
    // Mode 0 is off, 1 blends by alpha, 2 adds, and the unknown 9 falls back to alpha blending.
    // With the flag, the current colour's alpha decides: 0.5 still blends, 1.0 draws with blending
    // off. The factors of disabled rows are not compared.
    struct
    {
        int mode;
        uint32_t flags;
        float alpha;
        uint32_t enabled, source, destination;
    } cases[] = {
        {0, 0, 0.5f, 0, 0, 0},
        {1, 0, 0.5f, 1, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA},
        {2, 0, 0.5f, 1, D3DBLEND_SRCALPHA, D3DBLEND_ONE},
        {9, 0, 0.5f, 1, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA},
        {2, cMaterial::FLAG_OPAQUE_SKIPS_BLEND, 0.5f, 1, D3DBLEND_SRCALPHA, D3DBLEND_ONE},
        {2, cMaterial::FLAG_OPAQUE_SKIPS_BLEND, 1.0f, 0, 0, 0},
    };
    for (const auto& c : cases) {
        cMaterial material;
        material.SetBlendMode(c.mode);
        material.SetFlags(c.flags);
        States().SetCurrentColor(1, 1, 1, c.alpha);
        material.Apply();
        EXPECT_EQ(RenderState(D3DRS_ALPHABLENDENABLE), c.enabled) << c.mode << " " << c.alpha;
        if (c.enabled) {
            EXPECT_EQ(RenderState(D3DRS_SRCBLEND), c.source) << c.mode;
            EXPECT_EQ(RenderState(D3DRS_DESTBLEND), c.destination) << c.mode;
            EXPECT_EQ(RenderState(D3DRS_BLENDOP), uint32_t(D3DBLENDOP_ADD));
        }
        // The material's own setting is untouched by the opaque draw.
        EXPECT_EQ(material.GetBlend()->enabled, c.mode != 0);
    }
}

TEST_F(MaterialTest, TextureMatrixFollowsTheOffsetAndThePictureScale)
{
    cTestTexture resource("atlas", 64, 32);
    cMaterial material;
    material.CreateFromTexture(&resource);
    resource.GetTexture()->SetContentSize(48, 16);  // u scale 0.75, v scale 0.5
    // The offset is scaled along with the picture: 0.5 x 0.75 = 0.375 in u and 0.25 x 0.5 = 0.125
    // in v.
    material.SetTextureOffset(0.5f, 0.25f);
    material.Apply();
    sGfxMatrix matrix;
    m_device->GetTransform(D3DTS_TEXTURE0, matrix);
    EXPECT_FLOAT_EQ(matrix.m[0][0], 0.75f);
    EXPECT_FLOAT_EQ(matrix.m[1][1], 0.5f);
    // Two-dimensional coordinates take the translation from the third row.
    EXPECT_FLOAT_EQ(matrix.m[2][0], 0.375f);
    EXPECT_FLOAT_EQ(matrix.m[2][1], 0.125f);
    // The layer's own matrix keeps the unscaled offset in its fourth row; the scale and the change
    // of row show only in the matrix the device gets.
    EXPECT_EQ(material.Layers()[0].TextureMatrix().m[3][0], 0.5f);
}

TEST_F(MaterialTest, EffectPathOnlyWithShadersAndAnEffect)
{
    cTestTexture resource("water");
    cTestTexture stale("stale");
    stale.AddRef();
    cTestEffect effect;
    cMaterial material;
    material.CreateFromTexture(&resource);
    material.Layers().resize(2);  // the second layer has no texture
    material.SetEffect(&effect);
    EXPECT_EQ(effect.RefCount(), 1);

    // Without shaders the fixed-function stages draw.
    material.Apply();
    material.Unapply();
    EXPECT_EQ(effect.applied, 0);
    EXPECT_EQ(effect.unapplied, 0);
    EXPECT_EQ(Bound(0), resource.GetTexture()->GetD3DTexture());

    // With shaders the effect gets the textured layers; other stages keep their binding.
    States().SetShadersAvailable(true);
    // Bound so that the two paths can be told apart at stage 1: the effect path leaves this
    // texture, the fixed-function path below clears it.
    States().SetTexture(1, stale.GetTexture()->GetD3DTexture());
    material.Apply();
    material.Unapply();
    EXPECT_EQ(effect.applied, 1);
    EXPECT_EQ(effect.unapplied, 1);
    ASSERT_EQ(effect.textures.size(), 1u);
    EXPECT_EQ(effect.textures[0].first, 0u);
    EXPECT_EQ(effect.textures[0].second, resource.GetTexture());
    EXPECT_EQ(Bound(1), stale.GetTexture()->GetD3DTexture());

    // A material without an effect draws through the fixed-function stages even then.
    cMaterial plain;
    plain.CreateFromTexture(&stale);
    plain.Apply();
    EXPECT_EQ(effect.applied, 1);
    EXPECT_EQ(Bound(1), nullptr);

    // Something that is not an effect is not taken.
    cTestTexture notAnEffect("nope");
    // The earlier effect is dropped all the same, so its count returns to 0 and the material ends
    // with no effect.
    material.SetEffect(&notAnEffect);
    EXPECT_FALSE(material.HasEffect());
    EXPECT_EQ(effect.RefCount(), 0);
    EXPECT_EQ(notAnEffect.RefCount(), 0);
    cResourceManager::Release(&stale);
}

TEST_F(MaterialTest, ControllerBuildsLayersStagesAndAddressModesFromTheRecord)
{
    cTestTexture sky("sky");
    sky.Register();
    // A registered texture, an empty name and one that is not registered: the empty name makes a
    // layer but no message about a missing texture.
    const std::string_view names[] = {"sky", "", "nowhere"};
    // Only layer 0 has an entry, 3 for clamp in u and 1 for wrap in v; layer 2 shows the wrap
    // default.
    const sLayerAddressMode modes[] = {{3, 1}};
    sMaterialRecord record;
    record.firstIndex = 12;
    record.primitiveCount = 40;
    record.addressModes = modes;
    record.textureNames = names;

    cLogCapture log;
    // Built without loading: it must neither take a reference nor log, and LoadTextures fills it
    // at the end.
    cMaterialController unloaded(record, false);
    EXPECT_EQ(sky.RefCount(), 0);
    EXPECT_EQ(log.Count("texture missing"), 0);

    cMaterialController controller(record, true);
    EXPECT_EQ(log.Count("texture missing: nowhere"), 1);
    EXPECT_EQ(log.Count("texture missing"), 1);
    EXPECT_EQ(controller.GetFirstIndex(), 12u);
    EXPECT_EQ(controller.GetPrimitiveCount(), 40u);
    cMaterialRef material = controller.GetPass();
    ASSERT_EQ(material->Layers().size(), 3u);
    EXPECT_EQ(material->Layers()[0].GetTexture(), sky.GetTexture());
    EXPECT_EQ(material->Layers()[0].GetSampler()->addressU, uint32_t(D3DTADDRESS_CLAMP));
    EXPECT_EQ(material->Layers()[0].GetSampler()->addressV, uint32_t(D3DTADDRESS_WRAP));
    EXPECT_EQ(material->Layers()[2].GetSampler()->addressU, uint32_t(D3DTADDRESS_WRAP));

    const cMaterial::cStages& stages = material->Stages();
    ASSERT_EQ(stages.size(), 3u);
    EXPECT_EQ(stages[0].colorArg2, uint32_t(D3DTA_TFACTOR));
    EXPECT_EQ(stages[2].colorOp, uint32_t(D3DTOP_SELECTARG1));
    EXPECT_EQ(stages[2].colorArg1, uint32_t(D3DTA_CURRENT));
    EXPECT_EQ(stages[2].alphaOp, uint32_t(D3DTOP_MODULATE));
    EXPECT_EQ(stages[2].alphaArg2, uint32_t(D3DTA_CURRENT));
    EXPECT_EQ(material->GetBlend()->dst, uint32_t(D3DBLEND_INVSRCALPHA));

    // Loading later fills only the layers still without a texture.
    unloaded.LoadTextures(record);
    EXPECT_EQ(unloaded.GetPass()->Layers()[0].GetTexture(), sky.GetTexture());
    // One reference from each controller. The missing name is searched for again, so its message
    // comes a second time.
    EXPECT_EQ(sky.RefCount(), 2);
    EXPECT_EQ(log.Count("texture missing: nowhere"), 2);
}

} // namespace
