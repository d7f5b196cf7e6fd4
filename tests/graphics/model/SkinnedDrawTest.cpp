#include "ModelFixture.h"
#include "graphics/SurfacePixels.h"

#include "graphics/DirectXTexture.h"
#include "graphics/effect/ShaderEffectResource.h"
#include "graphics/model/MeshInstance.h"
#include "graphics/model/SkeletalAnimationController.h"

namespace {

class SkinnedDrawTest : public cModelTest
{
protected:
    // The arm bent by 90 degrees, drawn white over black into the back buffer (x and y
    // from -0.5 to 2.5 fill the target), with the effect or without.
    std::vector<GfxColor> DrawBentArm(cResource* effect)
    {
        cMeshInstance arm;
        EXPECT_TRUE(arm.BindByName("arm.arm"));
        arm.SetEffect(effect);
        arm.GetSlots()[0].GetPass()->SetLayerTexture(0, m_white.get());
        cAnimationPlayParams bend;
        bend.name = "bend";
        arm.GetController()->Play(0, bend);
        arm.GetController()->Update(0.5f);
        m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        arm.Draw(1, 1, 1, 1);
        cGfxSurface* target = nullptr;
        m_device->GetRenderTarget(0, &target);
        std::vector<GfxColor> pixels = SurfacePixels(m_device, target);
        target->Release();
        return pixels;
    }

    std::unique_ptr<cDirectXTexture> m_white;
};

// The effect receives the skin matrices in "g_Bones" and moves the vertices on the card;
// the processor path moves them in the private copy: both give the same picture.
TEST_F(SkinnedDrawTest, EffectPathDrawsWhatTheProcessorPathDraws)
{
    AddModel("arm", MakeArmModel());
    m_white.reset(cDirectXTexture::CreateWhite());
    cShaderEffectResource effect("skinned", cResourceSource(cCountedRef<cStream>(),
                                                           RESORT_SOURCE_DIR "/content/data/shaders/skinned.fx", "",
                                                           false));
    effect.AddRef();
    ASSERT_NE(effect.GetEffect(), nullptr);
    m_graphics.SetShadersAvailable(true);
    m_device->SetRenderState(D3DRS_ZENABLE, 0);
    m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    cMatrix4 projection;
    projection.SetOrthoOffCenter(-0.5f, 2.5f, -0.5f, 2.5f, -1.0f, 1.0f);
    m_graphics.SetWorldTransform(cMatrix4::Identity);
    m_graphics.SetViewTransform(cMatrix4::Identity);
    m_graphics.SetProjectionTransform(projection);

    const std::vector<GfxColor> processor = DrawBentArm(nullptr);
    const std::vector<GfxColor> card = DrawBentArm(&effect);
    ASSERT_EQ(processor.size(), card.size());
    int lit = 0, differing = 0;
    for (size_t i = 0; i < processor.size(); ++i) {
        lit += (processor[i] & 0xFFFFFF) != 0;
        differing += processor[i] != card[i];
    }
    // The bent arm covers well over a tenth of the target; at most its edges may differ.
    EXPECT_GT(lit, int(processor.size() / 10));
    EXPECT_LE(differing, int(processor.size() / 100)) << lit << " lit";
    // The lower arm folded back over the upper one: the unbent tip's place is dark.
    const auto at = [&](const std::vector<GfxColor>& pixels, float x, float y) {
        const uint32_t px = uint32_t((x + 0.5f) / 3.0f * kWidth), py = uint32_t((2.5f - y) / 3.0f * kHeight);
        return pixels[size_t(py) * kWidth + px] & 0xFFFFFF;
    };
    for (const auto* pixels : {&processor, &card}) {
        EXPECT_EQ(at(*pixels, 0.8f, 0.8f), 0xFFFFFFu);
        EXPECT_EQ(at(*pixels, 1.8f, 0.3f), 0u);
    }
    effect.Release();
}

}  // namespace
