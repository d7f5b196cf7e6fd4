#include "ModelFixture.h"
#include "graphics/SurfacePixels.h"

#include "graphics/DirectXTexture.h"
#include "graphics/effect/ShaderEffectResource.h"
#include "graphics/model/MeshInstance.h"
#include "graphics/model/SkeletalAnimationController.h"
#include "support/LogCapture.h"

namespace {

// The arm with its vertices behind others in the same buffer: the part starts past vertex 0.
sGSceneContent ArmPastVertexZero(uint32_t leading)
{
    sGSceneContent model = MakeArmModel();
    std::vector<uint8_t>& bytes = model.vertexData[model.parts[0].vertexBuffer];
    bytes.insert(bytes.begin(), leading * sizeof(sSkinnedVertex), uint8_t(0));
    model.vertexBuffers[model.parts[0].vertexBuffer].vertexCount += leading;
    model.parts[0].vertices = {leading, leading + 6};
    return model;
}

std::unique_ptr<cShaderEffectResource> EffectFrom(const std::string& text, const std::string& name)
{
    auto* stream = new cMemoryStream(StreamOf(Bytes(text.begin(), text.end())));
    return std::make_unique<cShaderEffectResource>(name, cResourceSource(cCountedRef<cStream>(stream), "", "", false));
}

class SkinnedDrawTest : public cModelTest
{
protected:
    void SetUp() override
    {
        cModelTest::SetUp();
        m_white.reset(cDirectXTexture::CreateWhite());
        m_graphics.SetShadersAvailable(true);
        m_device->SetRenderState(D3DRS_ZENABLE, 0);
        m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        cMatrix4 projection;
        projection.SetOrthoOffCenter(-0.5f, 2.5f, -0.5f, 2.5f, -1.0f, 1.0f);
        m_graphics.SetWorldTransform(cMatrix4::Identity);
        m_graphics.SetViewTransform(cMatrix4::Identity);
        m_graphics.SetProjectionTransform(projection);
    }

    // The arm bent by 90 degrees, drawn white over black into the back buffer (x and y
    // from -0.5 to 2.5 fill the target), with the effect or without; its first draw, or
    // the first draw of a copy of it.
    std::vector<GfxColor> DrawBentArm(const std::string& name, cResource* effect, bool copy = false)
    {
        cMeshInstance arm;
        EXPECT_TRUE(arm.BindByName(name));
        arm.SetEffect(effect);
        arm.GetSlots()[0].GetPass()->SetLayerTexture(0, m_white.get());
        cAnimationPlayParams bend;
        bend.name = "bend";
        arm.GetController()->Play(0, bend);
        arm.GetController()->Update(0.5f);
        m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        cMeshInstance copied(arm);
        cMeshInstance& drawn = copy ? copied : arm;
        drawn.Draw(1, 1, 1, 1);
        m_skinnedOnProcessor = static_cast<cSkeletalAnimationController*>(drawn.GetController())->IsSoftwareSkinning();
        cGfxSurface* target = nullptr;
        m_device->GetRenderTarget(0, &target);
        std::vector<GfxColor> pixels = SurfacePixels(m_device, target);
        target->Release();
        return pixels;
    }

    // Both pictures show the bent arm; at most its edges differ.
    static void ExpectSameBend(const std::vector<GfxColor>& processor, const std::vector<GfxColor>& other,
                               const std::string& what)
    {
        ASSERT_EQ(processor.size(), other.size());
        int lit = 0, differing = 0;
        for (size_t i = 0; i < processor.size(); ++i) {
            lit += (processor[i] & 0xFFFFFF) != 0;
            differing += processor[i] != other[i];
        }
        // The bent arm covers well over a tenth of the target.
        EXPECT_GT(lit, int(processor.size() / 10)) << what;
        EXPECT_LE(differing, int(processor.size() / 100)) << what << ": " << lit << " lit";
        // The lower arm folded back over the upper one: the unbent tip's place is dark.
        const auto at = [&](const std::vector<GfxColor>& pixels, float x, float y) {
            const uint32_t px = uint32_t((x + 0.5f) / 3.0f * kWidth), py = uint32_t((2.5f - y) / 3.0f * kHeight);
            return pixels[size_t(py) * kWidth + px] & 0xFFFFFF;
        };
        for (const auto* pixels : {&processor, &other}) {
            EXPECT_EQ(at(*pixels, 0.8f, 0.8f), 0xFFFFFFu) << what;
            EXPECT_EQ(at(*pixels, 1.8f, 0.3f), 0u) << what;
        }
    }

    std::unique_ptr<cDirectXTexture> m_white;
    bool m_skinnedOnProcessor = false;
};

// The effect receives the skin matrices in "g_Bones" and moves the vertices on the card;
// the processor path moves them in the private copy: both give the same picture.
TEST_F(SkinnedDrawTest, EffectPathDrawsWhatTheProcessorPathDraws)
{
    AddModel("arm", MakeArmModel());
    AddModel("late", ArmPastVertexZero(5));
    cShaderEffectResource effect("skinned", cResourceSource(cCountedRef<cStream>(),
                                                           RESORT_SOURCE_DIR "/tests/graphics/shaders/skinned.fx", "",
                                                           false));
    effect.AddRef();
    ASSERT_NE(effect.GetEffect(), nullptr);

    const std::vector<GfxColor> processor = DrawBentArm("arm.arm", nullptr);
    EXPECT_TRUE(m_skinnedOnProcessor);
    ExpectSameBend(processor, DrawBentArm("arm.arm", &effect), "effect");
    EXPECT_FALSE(m_skinnedOnProcessor);
    // The effect draws from the model's buffer at the part's first vertex, the copy from 0.
    cLogCapture log;
    ExpectSameBend(processor, DrawBentArm("late.arm", &effect), "part past vertex 0");
    EXPECT_FALSE(m_skinnedOnProcessor);
    ExpectSameBend(processor, DrawBentArm("late.arm", nullptr), "part past vertex 0 on the processor");
    ExpectSameBend(processor, DrawBentArm("late.arm", &effect, true), "a copy");
    EXPECT_FALSE(m_skinnedOnProcessor);
    ExpectSameBend(processor, DrawBentArm("late.arm", nullptr, true), "a copy on the processor");
    EXPECT_EQ(log.Count("refused"), 0);
    effect.Release();
}

// An effect that does not load, or whose programs do not compile, leaves the skinning to the
// processor instead of drawing the rest pose.
TEST_F(SkinnedDrawTest, PartsWhoseEffectCannotRunAreSkinnedOnTheProcessor)
{
    AddModel("arm", MakeArmModel());
    const std::vector<GfxColor> processor = DrawBentArm("arm.arm", nullptr);
    cLogCapture log;
    const struct
    {
        const char* name;
        const char* text;
    } cases[] = {
        {"unparsable", "technique T { pass { VertexShader = V; } }"},
        {"uncompilable", "vertex { vec4 V() { return nothing; } }\n"
                         "fragment { vec4 F() { return vec4(1.0); } }\n"
                         "technique T { pass { VertexShader = V; PixelShader = F; } }\n"},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<cShaderEffectResource> effect = EffectFrom(c.text, c.name);
        effect->AddRef();
        ExpectSameBend(processor, DrawBentArm("arm.arm", effect.get()), c.name);
        EXPECT_TRUE(m_skinnedOnProcessor) << c.name;
        effect->Release();
    }
    EXPECT_EQ(log.Count("effect uncompilable, technique T, pass 0 does not compile"), 1);
}

}  // namespace
