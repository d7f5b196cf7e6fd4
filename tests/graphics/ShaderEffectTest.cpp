/*
 * Runs small effect texts through loading, technique choice, passes and drawing, and judges the
 * result by the colour of a pixel. The fixture registers its own state layer, loads an effect from
 * memory and draws a quad over the whole target between Apply and Unapply. Each effect encodes
 * what it was given, such as the light count or a light's position, in its output colour, so a
 * wrong technique or parameter shows as a wrong pixel. Faulty effects are checked through the log
 * and through Apply returning false.
 */
#include "GraphicsTestDevice.h"
#include "ScopedGraphics.h"
#include "support/ByteStreams.h"
#include "support/LogCapture.h"

#include "graphics/camera/Light.h"
#include "graphics/effect/DirectXShaderEffect.h"
#include "graphics/effect/ShaderEffectResource.h"
#include "graphics/material/Material.h"
#include "math/Matrix4.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Draws clip-space positions unchanged (through the standard matrices) in a colour per technique.
const char kCountingEffect[] = R"(
uniform mat4 g_mWorldViewProj;
uniform vec4 g_cColor;
uniform vec4 g_vLightPos[4];
uniform vec4 g_vLightColor[4];
vertex { vec4 V() { return g_mWorldViewProj * vec4(inPosition.xyz, 1.0); } }
fragment {
    vec4 Count(float lights) { return vec4(lights / 4.0, 0.0, 1.0, 1.0); }
    vec4 Color() { return g_cColor; }
}
technique Requested { pass { VertexShader = V; PixelShader = Color; } }
technique RenderNoLight { pass { VertexShader = V; PixelShader = Count(0.0); } }
technique RenderLight1 { pass { VertexShader = V; PixelShader = Count(1.0); } }
technique RenderLight2 { pass { VertexShader = V; PixelShader = Count(2.0); } }
technique RenderLight3 { pass { VertexShader = V; PixelShader = Count(3.0); } }
technique RenderLight4 { pass { VertexShader = V; PixelShader = Count(4.0); } }
)";

// Builds a resource whose source is the given text in memory, so no effect file is needed. It is
// neither loaded nor registered here: Load is up to the caller, and so is Register when an include
// has to find it by name.
std::unique_ptr<cShaderEffectResource> EffectResource(const std::string& name, const std::string& text)
{
    auto* stream = new cMemoryStream(StreamOf(Bytes(text.begin(), text.end())));
    return std::make_unique<cShaderEffectResource>(name,
                                                   cResourceSource(cCountedRef<cStream>(stream), "", "", false));
}

class ShaderEffectTest : public cGraphicsTestDevice
{
protected:
    void SetUp() override
    {
        cGraphicsTestDevice::SetUp();
        // A material uses its effect only while this is on; one test turns it off again.
        m_graphics.SetShadersAvailable(true);
        m_graphics.SetWorldTransform(cMatrix4::Identity);
        m_graphics.SetViewTransform(cMatrix4::Identity);
        m_graphics.SetProjectionTransform(cMatrix4::Identity);
        // Without culling the quad appears whatever its winding.
        m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    }

    // Loads the effect under that name (not registered).
    cDirectXShaderEffect* Load(const std::string& text, const std::string& name = "test")
    {
        // Assigning destroys the resource of an earlier Load, so do not use an effect pointer from
        // before this call.
        m_resource = EffectResource(name, text);
        m_resource->Load();
        return m_resource->GetEffect();
    }

    // The whole target, in clip space.
    void DrawFullQuad()
    {
        // Four corners in strip order make two triangles that cover clip space from -1 to 1, at a
        // depth of 0.5 between the near and far planes.
        const float quad[4][3] = {{-1, -1, 0.5f}, {1, -1, 0.5f}, {-1, 1, 0.5f}, {1, 1, 0.5f}};
        m_device->SetFVF(D3DFVF_XYZ);
        ASSERT_EQ(m_device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(quad[0])), D3D_OK);
    }

    // One Apply, draw, Unapply cycle; the centre pixel.
    GfxColor DrawCycle(cDirectXShaderEffect* effect, bool expectApplied = true)
    {
        // A mismatch is only recorded and the draw still happens, because one test expects Apply
        // to fail and then looks at what the fixed-function stages drew.
        EXPECT_EQ(effect->Apply(), expectApplied);
        DrawFullQuad();
        effect->Unapply();
        return ReadPixel(32, 32);
    }

    // Members are destroyed in reverse order: first the effect resource, then the registration
    // puts the previous layer back, and m_graphics goes last. Moving m_graphics below the
    // registration would leave a destroyed layer registered for a moment.
    cGraphicsBase m_graphics;
    cScopedGraphics m_registration{&m_graphics};
    std::unique_ptr<cShaderEffectResource> m_resource;
};

TEST_F(ShaderEffectTest, LightCountChoosesTheTechniqueWhileLightingIsOn)
{
    cDirectXShaderEffect* effect = Load(kCountingEffect);
    ASSERT_TRUE(effect && effect->HasEffect());
    m_graphics.SetCurrentColor(0, 1, 0, 1);
    m_graphics.SetLighting(false);
    EXPECT_TRUE(ColorNear(DrawCycle(effect), 0xFF00FF00));

    m_graphics.SetLighting(true);
    std::vector<std::unique_ptr<cLight>> lights;
    // Red is the light count divided by 4 and blue is full: one light gives 0.25 * 255, about 64
    // or 0x40, two give 0x80, three 0xBF and four 0xFF.
    const GfxColor expected[] = {0xFF0000FF, 0xFF4000FF, 0xFF8000FF, 0xFFBF00FF, 0xFFFF00FF};
    for (int count = 0; count <= 4; ++count) {
        EXPECT_TRUE(ColorNear(DrawCycle(effect), expected[count])) << count << " lights";
        // The light is added after the draw, so each round draws with exactly count lights
        // enabled. The last round leaves five enabled for the check with lighting off.
        lights.push_back(std::make_unique<cLight>());
        lights.back()->Enable();
    }
    // Lighting off again: the requested technique, whatever the lights.
    m_graphics.SetLighting(false);
    EXPECT_TRUE(ColorNear(DrawCycle(effect), 0xFF00FF00));
}

TEST_F(ShaderEffectTest, MissingLightTechniquesFallBackToTheNextLowerWithItsLights)
{
    cDirectXShaderEffect* effect = Load(R"(
uniform mat4 g_mWorldViewProj;
uniform vec4 g_vLightPos[4];
uniform vec4 g_vLightColor[4];
vertex { vec4 V() { return g_mWorldViewProj * vec4(inPosition.xyz, 1.0); } }
fragment {
    vec4 None() { return vec4(1.0); }
    vec4 Second() { return vec4(g_vLightPos[1].x / 10.0, g_vLightColor[1].g, g_vLightPos[2].x / 10.0, 1.0); }
}
technique RenderNoLight { pass { VertexShader = V; PixelShader = None; } }
technique RenderLight2 { pass { VertexShader = V; PixelShader = Second; } }
)");
    ASSERT_TRUE(effect && effect->HasEffect());
    m_graphics.SetLighting(true);
    // The second light stands at x = 5 with green 0.5, so red and green both come out as 0x80. Had
    // the third light at x = 8 been passed on, blue would be 0.8 instead of 0.
    const float xs[3] = {2.0f, 5.0f, 8.0f};
    std::vector<std::unique_ptr<cLight>> lights;
    for (float x : xs) {
        auto light = std::make_unique<cLight>();
        cMatrix4 placed = cMatrix4::Identity;
        placed.m[3][0] = x;
        light->SetTransform(placed);
        light->SetDiffuse(0.0f, x / 10.0f, 0.0f, 1.0f);
        light->Enable();
        lights.push_back(std::move(light));
    }
    // Three lights: RenderLight2 with the first two lights; the third never arrives.
    EXPECT_TRUE(ColorNear(DrawCycle(effect), 0xFF808000));
    // Destroying two lights leaves one enabled. There is no RenderLight1, so the choice drops to
    // RenderNoLight, which draws white.
    lights.pop_back();
    lights.pop_back();
    EXPECT_TRUE(ColorNear(DrawCycle(effect), 0xFFFFFFFF));
}

TEST_F(ShaderEffectTest, EachApplyBeginsTheNextPass)
{
    cDirectXShaderEffect* effect = Load(R"(
uniform mat4 g_mWorldViewProj;
vertex { vec4 V() { return g_mWorldViewProj * vec4(inPosition.xyz, 1.0); } }
fragment { vec4 Solid(vec3 c) { return vec4(c, 1.0); } }
technique Two { pass { VertexShader = V; PixelShader = Solid(vec3(1.0, 0.0, 0.0)); }
                pass { VertexShader = V; PixelShader = Solid(vec3(0.0, 1.0, 0.0)); } }
)");
    ASSERT_TRUE(effect->Apply());
    DrawFullQuad();
    EXPECT_TRUE(ColorNear(ReadPixel(1, 1), 0xFFFF0000));
    // There is no Unapply in between: applying again is what moves from the red pass to the green
    // one.
    ASSERT_TRUE(effect->Apply());
    DrawFullQuad();
    EXPECT_TRUE(ColorNear(ReadPixel(1, 1), 0xFF00FF00));
    // There is no third pass: the technique ends and the next Apply starts over.
    EXPECT_FALSE(effect->Apply());
    EXPECT_EQ(m_device->GetProgramPass(), nullptr);
    EXPECT_TRUE(ColorNear(DrawCycle(effect), 0xFFFF0000));
}

TEST_F(ShaderEffectTest, IncludeFindsTheEffectResourceByBaseName)
{
    // Shade swaps red and blue, so the red current colour set below must be drawn blue. That shows
    // the included function ran.
    auto common = EffectResource("common", "uniform vec4 g_cColor;\nvec4 Shade() { return g_cColor.bgra; }\n");
    // An include is looked up among registered resources, so this has to come before the loads.
    // All three spellings reduce to the name common.
    common->Register();
    for (const char* spelling : {"shaders\\common.fxh", "shaders/common.fxh", "common"}) {
        cDirectXShaderEffect* effect = Load(std::string("#include \"") + spelling + "\"\n" + R"(
uniform mat4 g_mWorldViewProj;
vertex { vec4 V() { return g_mWorldViewProj * vec4(inPosition.xyz, 1.0); } }
fragment { vec4 F() { return Shade(); } }
technique T { pass { VertexShader = V; PixelShader = F; } }
)");
        ASSERT_TRUE(effect && effect->HasEffect()) << spelling;
        m_graphics.SetCurrentColor(1, 0, 0, 1);
        EXPECT_TRUE(ColorNear(DrawCycle(effect), 0xFF0000FF)) << spelling;
    }
    cLogCapture log;
    // No resource named other is registered. Load still returns an effect object, but one without
    // an effect, and the message names the including effect and its line.
    EXPECT_FALSE(Load("#include \"shaders/other.fxh\"\n")->HasEffect());
    EXPECT_EQ(log.Count("test(1): cannot open include file 'shaders/other.fxh'"), 1);
    common->Unregister();
}

TEST_F(ShaderEffectTest, FaultyEffectsLogOnceAndNeverApply)
{
    cLogCapture log;
    // The pass has no PixelShader, so the description itself is refused. The object must still
    // accept every call: parameters are invalid, Apply returns false and Unapply does nothing
    // harmful to the test.
    cDirectXShaderEffect* broken = Load("technique T { pass { VertexShader = V; } }", "broken");
    EXPECT_FALSE(broken->HasEffect());
    EXPECT_FALSE(broken->GetParameter("g_cColor").IsValid());
    EXPECT_FALSE(broken->Apply());
    broken->Unapply();
    EXPECT_EQ(log.Count("broken(1): a pass of technique T needs"), 1);

    // This description is well formed, so HasEffect is true; the undeclared name only fails when
    // the shader is compiled, which CanDraw reports.
    cDirectXShaderEffect* effect = Load("vertex { vec4 V() { return nothing; } }\n"
                                        "fragment { vec4 F() { return vec4(1.0); } }\n"
                                        "technique T { pass { VertexShader = V; PixelShader = F; } }\n",
                                        "uncompilable");
    ASSERT_TRUE(effect->HasEffect());
    EXPECT_FALSE(effect->CanDraw());
    // The draw goes on through the fixed-function stages.
    EXPECT_TRUE(ColorNear(DrawCycle(effect, false), 0xFFFFFFFF));
    // A further Apply fails again but must not add a second message to the log.
    EXPECT_FALSE(effect->Apply());
    EXPECT_EQ(log.Count("effect uncompilable, technique T, pass 0 does not compile"), 1);
}

TEST_F(ShaderEffectTest, MaterialDrawsThroughItsEffectOnlyWhileShadersAreAvailable)
{
    // The returned effect is not needed, as the material takes the whole resource.
    Load(kCountingEffect);
    cMaterial material;
    material.SetEffect(m_resource.get());
    m_graphics.SetCurrentColor(0, 0, 1, 1);
    m_graphics.SetLighting(false);
    material.Apply();
    DrawFullQuad();
    material.Unapply();
    EXPECT_TRUE(ColorNear(ReadPixel(5, 5), 0xFF0000FF));
    EXPECT_EQ(m_device->GetProgramPass(), nullptr);

    m_graphics.SetShadersAvailable(false);
    material.Apply();
    DrawFullQuad();
    material.Unapply();
    // The current colour is still blue; the white pixel shows that the effect, which would have
    // drawn blue, was left out.
    EXPECT_TRUE(ColorNear(ReadPixel(5, 5), 0xFFFFFFFF));
    material.SetEffect(nullptr);
}

}  // namespace
