#include "GfxTestDevice.h"
#include "support/LogCapture.h"

#include "platform/gfx/GfxEffect.h"
#include "platform/gfx/GfxEffectPrograms.h"
#include "platform/gfx/GfxMatrixMath.h"
#include "support/GfxTestColors.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

const char kFlatEffect[] = R"(
uniform mat4 g_mWorldViewProj;
uniform vec4 g_cColor = vec4(1.0, 0.0, 1.0, 1.0);
vertex {
    vec4 Transform() { return g_mWorldViewProj * vec4(inPosition.xyz, 1.0); }
}
fragment {
    vec4 Flat() { return g_cColor; }
}
technique RenderNoLight { pass P0 { VertexShader = Transform; PixelShader = Flat(); } }
)";

// Files by name, counting what is open.
class cMapInclude : public cGfxInclude
{
public:
    GfxResult Open(uint32_t, const char* fileName, const void*, const void** data, uint32_t* bytes) override
    {
        auto found = files.find(fileName);
        if (found == files.end())
            return D3DERR_INVALIDCALL;
        ++open;
        *data = found->second.data();
        *bytes = uint32_t(found->second.size());
        return D3D_OK;
    }
    GfxResult Close(const void*) override
    {
        --open;
        return D3D_OK;
    }

    std::map<std::string, std::string> files;
    int open = 0;
};

bool Parse(const std::string& text, sGfxEffectSource& source, std::string& errors, cGfxInclude* include = nullptr)
{
    return GfxParseEffect(text.data(), text.size(), "test", include, source, errors);
}

sGfxMatrix Identity()
{
    sGfxMatrix m;
    for (int i = 0; i < 4; ++i)
        m.m[i][i] = 1.0f;
    return m;
}

// A full-screen quad in clip space: scale 10 units to 2 and move to -1.
sGfxMatrix ToClip()
{
    sGfxMatrix toClip = Identity();
    toClip.m[0][0] = 0.2f;
    toClip.m[1][1] = -0.2f;
    toClip.m[3][0] = -1.0f;
    toClip.m[3][1] = 1.0f;
    return toClip;
}

struct sColorVertex
{
    float x, y, z;
    GfxColor color;
    float u, v;
};

class GfxEffectTest : public cGfxTestDevice
{
protected:
    void TearDown() override
    {
        if (m_effect)
            m_effect->Release();
        cGfxTestDevice::TearDown();
    }

    cGfxEffect* Create(const std::string& text, cGfxInclude* include = nullptr)
    {
        std::string errors;
        EXPECT_EQ(GfxCreateEffect(m_device, text.data(), uint32_t(text.size()), include, "flat", &m_effect, &errors),
                  D3D_OK)
            << errors;
        return m_effect;
    }

    // Every pixel of the back buffer, row by row.
    std::vector<GfxColor> ReadAll()
    {
        cGfxSurface* target = nullptr;
        m_device->GetRenderTarget(0, &target);
        cGfxSurface* copy = nullptr;
        m_device->CreateOffscreenPlainSurface(kWidth, kHeight, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &copy);
        m_device->GetRenderTargetData(target, copy);
        sGfxLockedRect locked;
        copy->LockRect(locked, nullptr, D3DLOCK_READONLY);
        std::vector<GfxColor> pixels(kWidth * kHeight);
        for (uint32_t y = 0; y < kHeight; ++y)
            for (uint32_t x = 0; x < kWidth; ++x)
                pixels[y * kWidth + x] = static_cast<const uint32_t*>(locked.pBits)[y * (locked.Pitch / 4) + x];
        copy->UnlockRect();
        copy->Release();
        target->Release();
        return pixels;
    }

    // A 10 x 10 quad at the origin of its space, in XYZ | DIFFUSE | TEX1.
    void DrawModelQuad(GfxColor color)
    {
        const sColorVertex quad[4] = {{0, 0, 0.5f, color, 0, 0},
                                      {10, 0, 0.5f, color, 1, 0},
                                      {0, 10, 0.5f, color, 0, 1},
                                      {10, 10, 0.5f, color, 1, 1}};
        m_device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
        m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        ASSERT_EQ(m_device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(sColorVertex)), D3D_OK);
    }

    // Draws the first pass of the effect (the fixture's by default) once.
    void DrawPass(cGfxEffect* effect = nullptr)
    {
        effect = effect ? effect : m_effect;
        uint32_t passes = 0;
        ASSERT_EQ(effect->Begin(&passes, GFX_EFFECT_DONOTSAVESTATE), D3D_OK);
        ASSERT_EQ(passes, 1u);
        ASSERT_EQ(effect->BeginPass(0), D3D_OK);
        DrawModelQuad(0xFFFF0000);
        EXPECT_EQ(effect->End(), D3D_OK);
        EXPECT_EQ(m_device->GetProgramPass(), nullptr);
    }

    cGfxEffect* m_effect = nullptr;
};

TEST(GfxEffectSourceTest, ReadsParametersTechniquesStagesAndIncludes)
{
    cMapInclude include;
    include.files["common.fxh"] = "uniform vec4 g_vLightPos[4];\n#include <deeper>\nvarying vec2 vUV;\n";
    include.files["deeper"] = "uniform sampler2D g_Texture3;\nvertex { float Depth() { return 1.0; } }\n";
    sGfxEffectSource source;
    std::string errors;
    ASSERT_TRUE(Parse(std::string("#include \"common.fxh\"\n") + kFlatEffect +
                          "technique Two { pass { VertexShader = Lit(2); PixelShader = Flat; }\n"
                          "                pass { VertexShader = Transform; PixelShader = Flat; } }",
                      source, errors, &include))
        << errors;
    EXPECT_EQ(include.open, 0);

    ASSERT_EQ(source.parameters.size(), 4u);
    EXPECT_EQ(source.parameters[0].name, "g_vLightPos");
    EXPECT_EQ(source.parameters[0].type, GFX_PARAMETER_VEC4);
    EXPECT_EQ(source.parameters[0].elements, 4u);
    EXPECT_EQ(source.parameters[1].name, "g_Texture3");
    EXPECT_EQ(source.parameters[1].samplerStage, 3);
    EXPECT_EQ(source.parameters[2].name, "g_mWorldViewProj");
    EXPECT_EQ(source.parameters[2].type, GFX_PARAMETER_MAT4);
    EXPECT_EQ(source.parameters[3].name, "g_cColor");

    ASSERT_EQ(source.techniques.size(), 2u);
    EXPECT_EQ(source.techniques[0].name, "RenderNoLight");
    EXPECT_EQ(source.techniques[0].passes[0].vertexEntry, "Transform()");
    EXPECT_EQ(source.techniques[0].passes[0].fragmentEntry, "Flat()");
    ASSERT_EQ(source.techniques[1].passes.size(), 2u);
    EXPECT_EQ(source.techniques[1].passes[0].vertexEntry, "Lit(2)");

    // Shared code reaches both stages, with the varying qualified for each.
    EXPECT_NE(source.shared.For("out").find("out vec2 vUV;"), std::string::npos);
    EXPECT_NE(source.shared.For("in").find("in vec2 vUV;"), std::string::npos);
    EXPECT_EQ(source.shared.text.find("technique"), std::string::npos);
    EXPECT_NE(source.vertex.text.find("float Depth()"), std::string::npos);
    EXPECT_NE(source.vertex.text.find("vec4 Transform()"), std::string::npos);
    EXPECT_NE(source.fragment.text.find("vec4 Flat()"), std::string::npos);
    EXPECT_EQ(source.vertex.text.find("vec4 Flat()"), std::string::npos);
}

TEST(GfxEffectSourceTest, FaultsAreOneLineWithFileAndLine)
{
    cMapInclude include;
    include.files["loop"] = "#include \"loop\"\n";
    include.files["leaf"] = "";
    for (int i = 0; i < 300; ++i)
        include.files["wide"] += "#include \"leaf\"\n";
    include.files["broken"] = "\n\nuniform mat3 g_m;\n";
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"uniform vec4 a;\n}\n", "test(2): unbalanced '}'"},
        {"void f() {\n", "test(2): unbalanced brackets"},
        {"/* open", "test(1): comment without end"},
        {"#version 330\n", "test(1): #version"},
        {"\n#include \"missing.fxh\"\n", "test(2): cannot open include file 'missing.fxh'"},
        {"#include \"broken\"\n", "broken(3): unsupported parameter type 'mat3'"},
        {"#include \"loop\"\n", "includes nested deeper"},
        {"#include \"wide\"\n", "more than 256 includes"},
        {"uniform sampler2D g_Diffuse;", "test(1): sampler g_Diffuse"},
        {"uniform vec4 g_Bones[1025];", "test(1): array g_Bones is longer than 1024"},
        {"uniform vec4 g_Bones[0];", "test(1): array g_Bones needs a length"},
        {"uniform vec4 a;\nuniform vec4 a;", "test(2): parameter a is declared twice"},
        {"uniform vec4 a = vec4(1.0", "initialiser without end"},
        {"technique T { pass { VertexShader = V; } }", "needs a VertexShader and a PixelShader"},
        {"technique T { pass { Blend = V; } }", "unknown pass setting 'Blend'"},
        {"technique T { pass { VertexShader = V(1; } }", "unbalanced arguments"},
        {"technique { }", "technique name expected"},
        {"vertex { void f() { }", "stage block without end"},
        {"vertex {\n#include \"loop\"\n}", "test(2): #include belongs outside"},
    };
    for (const auto& c : cases) {
        sGfxEffectSource source;
        std::string errors;
        EXPECT_FALSE(Parse(c.text, source, errors, &include)) << c.text;
        EXPECT_NE(errors.find(c.error), std::string::npos) << c.text << " gave: " << errors;
        EXPECT_EQ(errors.find('\n'), std::string::npos) << errors;
        EXPECT_TRUE(source.parameters.empty() && source.techniques.empty());
        EXPECT_EQ(include.open, 0) << c.text;
    }
}

TEST_F(GfxEffectTest, TransformedQuadCoversTheFixedFunctionPixels)
{
    // A rotation (so that a transposed upload shows), a fractional offset and a screen projection.
    sGfxMatrix world = Identity();
    const float angle = 0.5f;
    world.m[0][0] = std::cos(angle);
    world.m[0][1] = std::sin(angle);
    world.m[1][0] = -std::sin(angle);
    world.m[1][1] = std::cos(angle);
    world.m[3][0] = 30.3f;
    world.m[3][1] = 12.6f;
    sGfxMatrix projection = Identity();
    projection.m[0][0] = 2.0f / kWidth;
    projection.m[1][1] = -2.0f / kHeight;
    projection.m[3][0] = -1.0f;
    projection.m[3][1] = 1.0f;
    m_device->SetTransform(D3DTS_WORLD, world);
    m_device->SetTransform(D3DTS_VIEW, Identity());
    m_device->SetTransform(D3DTS_PROJECTION, projection);
    DrawModelQuad(0xFFFF0000);
    const std::vector<GfxColor> fixedFunction = ReadAll();

    m_device->Clear(0, nullptr, D3DCLEAR_TARGET, kBlack, 1.0f, 0);
    ASSERT_TRUE(Create(kFlatEffect));
    const sGfxMatrix worldViewProjection = GfxMultiply(world, projection);
    EXPECT_EQ(m_effect->SetMatrix(m_effect->GetParameterByName(nullptr, "g_mWorldViewProj"), worldViewProjection),
              D3D_OK);
    const float red[4] = {1, 0, 0, 1};
    EXPECT_EQ(m_effect->SetFloatArray(m_effect->GetParameterByName(nullptr, "g_cColor"), red, 4), D3D_OK);
    DrawPass();
    const std::vector<GfxColor> effect = ReadAll();

    int covered = 0, different = 0;
    for (size_t i = 0; i < effect.size(); ++i) {
        covered += (fixedFunction[i] & 0xFFFFFF) == 0xFF0000 ? 1 : 0;
        different += effect[i] != fixedFunction[i] ? 1 : 0;
    }
    EXPECT_GT(covered, 80);
    EXPECT_EQ(different, 0);
}

TEST_F(GfxEffectTest, ValuesWaitForTheDrawAndUnsetOnesKeepTheirInitialiser)
{
    ASSERT_TRUE(Create(kFlatEffect));
    GfxHandle matrix = m_effect->GetParameterByName(nullptr, "g_mWorldViewProj");
    GfxHandle color = m_effect->GetParameterByName(nullptr, "g_cColor");
    ASSERT_TRUE(matrix && color);
    EXPECT_EQ(m_effect->GetParameterByName(nullptr, "g_Missing"), nullptr);
    EXPECT_EQ(m_effect->GetParameterByName(color, "g_cColor"), nullptr);
    EXPECT_EQ(m_effect->SetMatrix(color, Identity()), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_effect->SetFloat(nullptr, 1.0f), D3DERR_INVALIDCALL);

    m_effect->SetMatrix(matrix, ToClip());
    DrawPass();
    EXPECT_TRUE(ColorNear(ReadPixel(5, 5), 0xFFFF00FF));

    // A vector shorter than the parameter fills its start; a longer float array is cut.
    sGfxVector4 green{0, 1, 0, 1};
    EXPECT_EQ(m_effect->SetVector(color, green), D3D_OK);
    DrawPass();
    EXPECT_TRUE(ColorNear(ReadPixel(60, 60), 0xFF00FF00));
    const float blue[8] = {0, 0, 1, 1, 9, 9, 9, 9};
    EXPECT_EQ(m_effect->SetFloatArray(color, blue, 8), D3D_OK);
    DrawPass();
    EXPECT_TRUE(ColorNear(ReadPixel(32, 32), 0xFF0000FF));
}

TEST_F(GfxEffectTest, SamplersReadTheirStage)
{
    ASSERT_TRUE(Create(R"(
uniform sampler2D g_Texture1;
varying vec2 vUV;
vertex { vec4 Pass() { vUV = inTexCoord0.xy; return vec4(inPosition.xy * vec2(0.2, -0.2) + vec2(-1.0, 1.0), 0.5, 1.0); } }
fragment { vec4 Sample() { return texture(g_Texture1, vUV); } }
technique T { pass { VertexShader = Pass; PixelShader = Sample; } }
)"));
    cGfxTexture* texture = nullptr;
    ASSERT_EQ(m_device->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    sGfxLockedRect locked;
    ASSERT_EQ(texture->LockRect(0, locked, nullptr, 0), D3D_OK);
    auto* texels = static_cast<uint32_t*>(locked.pBits);
    texels[0] = 0xFFFF0000;
    texels[1] = 0xFF00FF00;
    texels[locked.Pitch / 4] = 0xFF0000FF;
    texels[locked.Pitch / 4 + 1] = 0xFFFFFFFF;
    texture->UnlockRect(0);
    m_device->SetTexture(1, texture);
    DrawPass();
    EXPECT_TRUE(ColorNear(ReadPixel(10, 10), 0xFFFF0000));
    EXPECT_TRUE(ColorNear(ReadPixel(50, 10), 0xFF00FF00));
    EXPECT_TRUE(ColorNear(ReadPixel(10, 50), 0xFF0000FF));
    EXPECT_TRUE(ColorNear(ReadPixel(50, 50), 0xFFFFFFFF));
    m_device->SetTexture(1, nullptr);
    texture->Release();
}

TEST_F(GfxEffectTest, CompileErrorIsOneLogLineAndThePassNeverBegins)
{
    const std::string text = "vertex { vec4 V() { return undefinedThing; } }\n"
                             "fragment { vec4 F() { return vec4(1.0); } }\n"
                             "technique Broken { pass { VertexShader = V; PixelShader = F; } }\n";
    ASSERT_TRUE(Create(text));
    cLogCapture log;
    uint32_t passes = 0;
    ASSERT_EQ(m_effect->Begin(&passes, 0), D3D_OK);
    EXPECT_EQ(m_effect->BeginPass(0), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_effect->BeginPass(0), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device->GetProgramPass(), nullptr);
    EXPECT_EQ(m_effect->End(), D3D_OK);
    ASSERT_EQ(log.Count("does not compile"), 1);
    EXPECT_EQ(log.Count("effect flat, technique Broken, pass 0"), 1);
    EXPECT_EQ(log.Count("undefinedThing"), 1);

    // The same code in another effect fails alike, with the driver's message again.
    cGfxEffect* again = nullptr;
    ASSERT_EQ(GfxCreateEffect(m_device, text.data(), uint32_t(text.size()), nullptr, "again", &again, nullptr), D3D_OK);
    EXPECT_EQ(again->ValidateTechnique(again->GetCurrentTechnique()), D3DERR_INVALIDCALL);
    EXPECT_EQ(log.Count("effect again, technique Broken, pass 0 does not compile"), 1);
    EXPECT_EQ(log.Count("undefinedThing"), 2);
    again->Release();
}

TEST_F(GfxEffectTest, EffectsOfTheSameCodeShareAProgramButNotTheirValues)
{
    const std::string text = R"(
uniform mat4 g_mWorldViewProj;
uniform vec4 g_vTint[2] = vec4[2](vec4(0.0), vec4(1.0, 0.0, 1.0, 1.0));
vertex { vec4 Transform() { return g_mWorldViewProj * vec4(inPosition.xyz, 1.0); } }
fragment { vec4 Tint() { return g_vTint[1]; } }
technique T { pass { VertexShader = Transform; PixelShader = Tint; } }
)";
    cGfxEffect* effects[3] = {};
    for (cGfxEffect*& effect : effects) {
        ASSERT_EQ(GfxCreateEffect(m_device, text.data(), uint32_t(text.size()), nullptr, "tint", &effect, nullptr),
                  D3D_OK);
        effect->SetMatrix(effect->GetParameterByName(nullptr, "g_mWorldViewProj"), ToClip());
    }
    const auto tint = [&](cGfxEffect* effect, const sGfxVector4& colour) {
        const sGfxVector4 values[2] = {{}, colour};
        EXPECT_EQ(effect->SetVectorArray(effect->GetParameterByName(nullptr, "g_vTint"), values, 2), D3D_OK);
    };
    tint(effects[0], {1, 0, 0, 1});
    tint(effects[1], {0, 1, 0, 1});
    const size_t programsBefore = m_device->GetEffectPrograms().Size();

    // Each draws its own values, in any order; the one never given any draws the
    // initialiser's although the others changed the program's.
    const struct
    {
        int effect;
        GfxColor colour;
    } draws[] = {{0, 0xFFFF0000}, {1, 0xFF00FF00}, {0, 0xFFFF0000}, {2, 0xFFFF00FF}, {1, 0xFF00FF00}, {2, 0xFFFF00FF}};
    for (const auto& draw : draws) {
        DrawPass(effects[draw.effect]);
        EXPECT_TRUE(ColorNear(ReadPixel(20, 20), draw.colour)) << "effect " << draw.effect;
    }
    EXPECT_EQ(m_device->GetEffectPrograms().Size(), programsBefore + 1);

    // The same file loaded again links nothing new and starts from the initialiser.
    effects[2]->Release();
    ASSERT_EQ(GfxCreateEffect(m_device, text.data(), uint32_t(text.size()), nullptr, "tint", &effects[2], nullptr),
              D3D_OK);
    effects[2]->SetMatrix(effects[2]->GetParameterByName(nullptr, "g_mWorldViewProj"), ToClip());
    DrawPass(effects[0]);
    DrawPass(effects[2]);
    EXPECT_TRUE(ColorNear(ReadPixel(20, 20), 0xFFFF00FF));
    EXPECT_EQ(m_device->GetEffectPrograms().Size(), programsBefore + 1);
    for (cGfxEffect* effect : effects)
        effect->Release();
}

TEST_F(GfxEffectTest, TechniquesAndPassesFollowTheCalls)
{
    ASSERT_TRUE(Create(std::string(kFlatEffect) +
                       "technique Two { pass { VertexShader = Transform; PixelShader = Flat; }\n"
                       "                pass { VertexShader = Transform; PixelShader = Flat; } }"));
    GfxHandle first = m_effect->GetCurrentTechnique();
    GfxHandle two = m_effect->GetTechniqueByName("Two");
    EXPECT_EQ(first, m_effect->GetTechniqueByName("RenderNoLight"));
    EXPECT_EQ(m_effect->GetTechniqueByName("RenderLight1"), nullptr);
    EXPECT_EQ(m_effect->SetTechnique(nullptr), D3DERR_INVALIDCALL);
    ASSERT_EQ(m_effect->SetTechnique(two), D3D_OK);
    uint32_t passes = 0;
    EXPECT_EQ(m_effect->BeginPass(0), D3DERR_INVALIDCALL);
    ASSERT_EQ(m_effect->Begin(&passes, 0), D3D_OK);
    EXPECT_EQ(passes, 2u);
    EXPECT_EQ(m_effect->Begin(&passes, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_effect->BeginPass(0), D3D_OK);
    cGfxProgramPass* pass0 = m_device->GetProgramPass();
    EXPECT_EQ(m_effect->BeginPass(1), D3D_OK);
    EXPECT_NE(m_device->GetProgramPass(), pass0);
    EXPECT_EQ(m_effect->BeginPass(2), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_effect->End(), D3D_OK);
    EXPECT_EQ(m_device->GetProgramPass(), nullptr);
    EXPECT_EQ(m_effect->EndPass(), D3DERR_INVALIDCALL);

    // Releasing an effect in the middle of a pass leaves the device drawing without it.
    ASSERT_EQ(m_effect->Begin(&passes, 0), D3D_OK);
    ASSERT_EQ(m_effect->BeginPass(0), D3D_OK);
    m_effect->Release();
    m_effect = nullptr;
    EXPECT_EQ(m_device->GetProgramPass(), nullptr);
}

}  // namespace
