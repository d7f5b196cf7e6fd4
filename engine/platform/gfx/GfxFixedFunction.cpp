/*
 * Builds GLSL source text for the vertex and fragment shaders that one fixed-function key
 * describes; it only joins strings and makes no GL calls. Both generators count active stages the
 * same way, so the vTexN outputs of one match the inputs of the other. The vertex text places the
 * vertex, lights it or passes its colours on, fills the texture coordinates and ends with the
 * clip-space conversion. The fragment text runs the stages in order through current and temp, then
 * applies specular, fog and the alpha test. Only key fields change the text; lights, matrices and
 * colours arrive as uniforms.
 */
#include "platform/gfx/GfxFixedFunction.h"

#include "platform/gfx/GfxTypes.h"

namespace {

std::string N(int value) { return std::to_string(value); }

// Does not check that the vertex has the colour: the key's sources must already be resolved
// against hasDiffuse and hasSpecular.
const char* SourceExpression(uint8_t source, const char* material)
{
    switch (source) {
    case 1:
        return "aColor0";
    case 2:
        return "aColor1";
    default:
        return material;
    }
}

// Input texture coordinates widened as the texture matrix expects them:
// (u, 1, 0, 0), (u, v, 1, 0), (u, v, w, 1) or all four.
std::string PaddedCoordinates(const sGfxFixedFunctionKey& key, int set)
{
    // For two components the 1 sits in z, so the matrix's third column acts as the translation: u
    // * col0 + v * col1 + col2. An absent set must not be named here, since its aTexN is never
    // declared and the shader would not compile.
    const std::string a = "aTex" + N(set);
    switch (key.texDims[set]) {
    case 1:
        return "vec4(" + a + ".x, 1.0, 0.0, 0.0)";
    case 2:
        return "vec4(" + a + ".xy, 1.0, 0.0)";
    case 3:
        return "vec4(" + a + ".xyz, 1.0)";
    case 4:
        return a;
    default:
        return "vec4(0.0)";
    }
}

// Turns an argument into a vec4 expression. The outer parentheses matter because Operation appends
// .rgb or .a to the result. D3DTA_TEXTURE with both modifiers on stage 1 gives "(vec4(1.0) -
// vec4(tex1.a))".
std::string Argument(uint32_t arg, int stage)
{
    std::string base;
    switch (arg & D3DTA_SELECTMASK) {
    case D3DTA_DIFFUSE:
        base = "diffuse";
        break;
    case D3DTA_CURRENT:
        base = "current";
        break;
    case D3DTA_TEXTURE:
        base = "tex" + N(stage);
        break;
    case D3DTA_TFACTOR:
        base = "uTextureFactor";
        break;
    case D3DTA_SPECULAR:
        base = "specular";
        break;
    case D3DTA_TEMP:
        base = "temp";
        break;
    case D3DTA_CONSTANT:
        base = "uStageConstant[" + N(stage) + "]";
        break;
    default:
        base = "current";
        break;
    }
    if (arg & D3DTA_ALPHAREPLICATE)
        base = "vec4(" + base + ".a)";
    if (arg & D3DTA_COMPLEMENT)
        base = "(vec4(1.0) - " + base + ")";
    return base;
}

// One stage operation on the .rgb or .a part of the arguments.
std::string Operation(uint32_t op, const std::string a[3], const std::string& part, int stage)
{
    // These carry the .rgb or .a suffix; the bare a[] stays available for operations that mix an
    // argument's alpha into the colour. Results are not always parenthesised, so they fit only as
    // a whole right-hand side, and the caller does the clamping.
    const std::string a0 = a[0] + part, a1 = a[1] + part, a2 = a[2] + part;
    const std::string tex = "tex" + N(stage);
    const bool colour = part == ".rgb";
    switch (op) {
    case D3DTOP_SELECTARG1:
        return a1;
    case D3DTOP_SELECTARG2:
        return a2;
    case D3DTOP_MODULATE:
        return a1 + " * " + a2;
    case D3DTOP_MODULATE2X:
        return a1 + " * " + a2 + " * 2.0";
    case D3DTOP_MODULATE4X:
        return a1 + " * " + a2 + " * 4.0";
    case D3DTOP_ADD:
        return a1 + " + " + a2;
    case D3DTOP_ADDSIGNED:
        return a1 + " + " + a2 + " - 0.5";
    case D3DTOP_ADDSIGNED2X:
        return "(" + a1 + " + " + a2 + " - 0.5) * 2.0";
    case D3DTOP_SUBTRACT:
        return a1 + " - " + a2;
    // Sum less product, which stays within 0..1 for inputs in that range: 0.5 and 0.5 give 0.75.
    case D3DTOP_ADDSMOOTH:
        return a1 + " + " + a2 + " - " + a1 + " * " + a2;
    // In the blends, a weight of 1 gives argument 1 and a weight of 0 gives argument 2.
    case D3DTOP_BLENDDIFFUSEALPHA:
        return "mix(" + a2 + ", " + a1 + ", diffuse.a)";
    case D3DTOP_BLENDTEXTUREALPHA:
        return "mix(" + a2 + ", " + a1 + ", " + tex + ".a)";
    case D3DTOP_BLENDFACTORALPHA:
        return "mix(" + a2 + ", " + a1 + ", uTextureFactor.a)";
    // Argument 1 is taken as already multiplied by the texture's alpha, so only argument 2 is
    // scaled.
    case D3DTOP_BLENDTEXTUREALPHAPM:
        return a1 + " + " + a2 + " * (1.0 - " + tex + ".a)";
    case D3DTOP_BLENDCURRENTALPHA:
        return "mix(" + a2 + ", " + a1 + ", current.a)";
    case D3DTOP_MODULATEALPHA_ADDCOLOR:
        return colour ? a1 + " + " + a[1] + ".a * " + a2 : a1;
    case D3DTOP_MODULATECOLOR_ADDALPHA:
        return colour ? a1 + " * " + a2 + " + " + a[1] + ".a" : a1;
    case D3DTOP_MODULATEINVALPHA_ADDCOLOR:
        return colour ? "(1.0 - " + a[1] + ".a) * " + a2 + " + " + a1 : a1;
    case D3DTOP_MODULATEINVCOLOR_ADDALPHA:
        return colour ? "(1.0 - " + a1 + ") * " + a2 + " + " + a[1] + ".a" : a1;
    // Moves both arguments from 0..1 to -0.5..0.5; the factor 4 makes up for halving each. Two
    // (0.5, 0.5, 1.0) vectors give 4 * 0.25 = 1. The alpha form also reads .rgb and yields the
    // same scalar.
    case D3DTOP_DOTPRODUCT3: {
        const std::string dot = "clamp(4.0 * dot(" + a[1] + ".rgb - 0.5, " + a[2] + ".rgb - 0.5), 0.0, 1.0)";
        return colour ? "vec3(" + dot + ")" : dot;
    }
    case D3DTOP_MULTIPLYADD:
        return a0 + " + " + a1 + " * " + a2;
    case D3DTOP_LERP:
        return "mix(" + a2 + ", " + a1 + ", " + a0 + ")";
    default:
        return a1;
    }
}

// The text refers to a local named alpha, which the fragment shader must declare first, on the
// same 0..255 scale as uAlphaRef.
const char* AlphaCompare(uint8_t func)
{
    switch (func) {
    case D3DCMP_NEVER:
        return "false";
    case D3DCMP_LESS:
        return "alpha < uAlphaRef";
    case D3DCMP_EQUAL:
        return "alpha == uAlphaRef";
    case D3DCMP_LESSEQUAL:
        return "alpha <= uAlphaRef";
    case D3DCMP_GREATER:
        return "alpha > uAlphaRef";
    case D3DCMP_NOTEQUAL:
        return "alpha != uAlphaRef";
    case D3DCMP_GREATEREQUAL:
        return "alpha >= uAlphaRef";
    default:
        return "true";
    }
}

// Counting stops at the first stage that is off, whatever follows: modulate, disable, add counts
// as 1.
int ActiveStages(const sGfxFixedFunctionKey& key)
{
    int count = 0;
    while (count < GFX_MAX_STAGES && key.stages[count].colorOp != 0 && key.stages[count].colorOp != D3DTOP_DISABLE)
        ++count;
    return count;
}

}  // namespace

std::string GfxFixedFunctionVertexShader(const sGfxFixedFunctionKey& key)
{
    const int stages = ActiveStages(key);
    std::string s = "#version 330\n"
                    "layout(location = 0) in vec4 aPosition;\n"
                    "layout(location = 1) in vec3 aNormal;\n"
                    "layout(location = 2) in vec4 aColor0;\n"
                    "layout(location = 3) in vec4 aColor1;\n";
    // A set keeps its location whichever others are absent: set 3 is at location 7 even if it is
    // the only one.
    for (int set = 0; set < GFX_MAX_STAGES; ++set)
        if (key.texDims[set])
            s += "layout(location = " + N(4 + set) + ") in vec4 aTex" + N(set) + ";\n";
    // Declared in full for every key. Those a variant does not use may be inactive after linking,
    // and their location is then -1. The literal 8s must follow GFX_MAX_STAGES and GFX_MAX_LIGHTS.
    s += "uniform mat4 uWorld;\n"
         "uniform mat4 uView;\n"
         "uniform mat4 uViewProjection;\n"
         "uniform mat3 uNormalMatrix;\n"
         "uniform vec4 uViewport;\n"
         "uniform vec2 uDepthRange;\n"
         "uniform mat4 uTextureMatrix[8];\n"
         "uniform vec4 uMaterialDiffuse;\n"
         "uniform vec4 uMaterialAmbient;\n"
         "uniform vec4 uMaterialSpecular;\n"
         "uniform vec4 uMaterialEmissive;\n"
         "uniform float uMaterialPower;\n"
         "uniform vec4 uAmbient;\n"
         "uniform vec3 uEyePosition;\n"
         "uniform vec4 uLightDiffuse[8];\n"
         "uniform vec4 uLightSpecular[8];\n"
         "uniform vec4 uLightAmbient[8];\n"
         "uniform vec3 uLightPosition[8];\n"
         "uniform vec3 uLightDirection[8];\n"
         "uniform vec4 uLightAttenuation[8];\n"
         "uniform vec3 uLightSpot[8];\n"
         "out vec4 vColor0;\n"
         "out vec4 vColor1;\n"
         "out float vFogDistance;\n";
    // One output per stage, not per coordinate set, because two stages may read the same set
    // through different matrices.
    for (int i = 0; i < stages; ++i)
        s += "out vec4 vTex" + N(i) + ";\n";
    // The defaults stand in for what a branch below leaves unset, such as the normal of a vertex
    // without one, which lighting and texture generation still read.
    s += "void main()\n{\n"
         "    vec4 clip;\n"
         "    vec3 worldPosition = vec3(0.0);\n"
         "    vec3 viewPosition = vec3(0.0);\n"
         "    vec3 normal = vec3(0.0, 0.0, 1.0);\n";
    // Undoes the viewport mapping: with x offset 0 and width 640, pixel 320 becomes 0 and 640
    // becomes 1. The input w is a reciprocal, so 0.5 gives w = 2, and 0 falls back to 1.
    // Multiplying by w cancels the later perspective divide while keeping interpolation
    // perspective-correct.
    if (key.positionT) {
        s += "    float w = aPosition.w != 0.0 ? 1.0 / aPosition.w : 1.0;\n"
             "    float depthSpan = max(uDepthRange.y - uDepthRange.x, 1e-6);\n"
             "    clip = vec4((aPosition.x - uViewport.x) / uViewport.z * 2.0 - 1.0,\n"
             "                1.0 - (aPosition.y - uViewport.y) / uViewport.w * 2.0,\n"
             "                (aPosition.z - uDepthRange.x) / depthSpan, 1.0) * w;\n"
             "    vFogDistance = w;\n";
    } else {
        // Lighting works in world space, so uNormalMatrix must give world-space normals; the view
        // position serves fog and texture generation.
        s += "    vec4 world = uWorld * vec4(aPosition.xyz, 1.0);\n"
             "    worldPosition = world.xyz;\n"
             "    viewPosition = (uView * world).xyz;\n"
             "    clip = uViewProjection * world;\n";
        // For a view position of (3, 0, 4), range fog uses 5 and depth fog uses 4.
        s += key.rangeFog ? "    vFogDistance = length(viewPosition);\n" : "    vFogDistance = abs(viewPosition.z);\n";
        if (key.hasNormal) {
            s += "    normal = uNormalMatrix * aNormal;\n";
            // Without this step any scale in uNormalMatrix carries into the lighting and changes
            // its brightness.
            if (key.normalizeNormals)
                s += "    normal = normalize(normal);\n";
        }
    }
    // Pre-transformed vertices have no world position or normal to light, so they take the vertex
    // colour path even when lighting is on.
    if (key.lighting && !key.positionT) {
        s += std::string("    vec4 mDiffuse = ") + SourceExpression(key.diffuseSource, "uMaterialDiffuse") + ";\n" +
             "    vec4 mAmbient = " + SourceExpression(key.ambientSource, "uMaterialAmbient") + ";\n" +
             "    vec4 mSpecular = " + SourceExpression(key.specularSource, "uMaterialSpecular") + ";\n" +
             "    vec4 mEmissive = " + SourceExpression(key.emissiveSource, "uMaterialEmissive") + ";\n" +
             "    vec3 ambient = uAmbient.rgb;\n"
             "    vec3 diffuse = vec3(0.0);\n"
             "    vec3 specular = vec3(0.0);\n"
             "    vec3 toEye = normalize(uEyePosition - worldPosition);\n";
        // Each light gets its own braces, so the local names can repeat. The slot number is kept
        // as the uniform index: a light in slot 2 reads [2] even if slots 0 and 1 are off.
        for (int i = 0; i < GFX_MAX_LIGHTS; ++i) {
            const uint8_t type = key.lightTypes[i];
            if (!type)
                continue;
            const std::string n = N(i);
            s += "    {\n        vec3 L;\n        float attenuation = 1.0;\n";
            if (type == D3DLIGHT_DIRECTIONAL) {
                // The uniform points away from the light, while L points towards it.
                s += "        L = -normalize(uLightDirection[" + n + "]);\n";
            } else {
                // Attenuation holds the constant, linear and quadratic terms, then the range. With
                // (1, 0, 0.01) at distance 10 the factor is 1 / (1 + 1) = 0.5; past the range it
                // is 0. The lower limits prevent division by zero.
                s += "        vec3 d = uLightPosition[" + n + "] - worldPosition;\n"
                     "        float distance = length(d);\n"
                     "        L = d / max(distance, 1e-6);\n"
                     "        vec4 a = uLightAttenuation[" + n + "];\n"
                     "        attenuation = distance > a.w ? 0.0 : 1.0 / max(a.x + a.y * distance + a.z * distance * distance, 1e-6);\n";
                // spot.x and spot.y are cosines of the inner and outer cone, so x should not be
                // below y; z is the falloff exponent. With 0.9, 0.7 and exponent 1, a rho of 0.8
                // gives 0.5.
                if (type == D3DLIGHT_SPOT)
                    s += "        vec3 spot = uLightSpot[" + n + "];\n"
                         "        float rho = dot(-L, normalize(uLightDirection[" + n + "]));\n"
                         "        attenuation *= rho > spot.x ? 1.0 : (rho <= spot.y ? 0.0 :\n"
                         "            pow((rho - spot.y) / max(spot.x - spot.y, 1e-6), spot.z));\n";
            }
            // Ambient is attenuated but ignores the facing, so surfaces turned away from the light
            // still receive it.
            s += "        float nDotL = max(dot(normal, L), 0.0);\n"
                 "        ambient += attenuation * uLightAmbient[" + n + "].rgb;\n"
                 "        diffuse += attenuation * nDotL * uLightDiffuse[" + n + "].rgb;\n";
            // Uses the half vector between light and eye. The nDotL test keeps highlights off
            // surfaces facing away from the light.
            if (key.specularEnable)
                s += "        if (nDotL > 0.0)\n"
                     "            specular += attenuation * pow(max(dot(normal, normalize(L + toEye)), 0.0), uMaterialPower)"
                     " * uLightSpecular[" + n + "].rgb;\n";
            s += "    }\n";
        }
        // Light affects only rgb. Both alphas come straight from their colour sources, and the
        // specular one is what fog mode 4 reads.
        s += "    vColor0 = vec4(clamp(mEmissive.rgb + mAmbient.rgb * ambient + mDiffuse.rgb * diffuse, 0.0, 1.0), mDiffuse.a);\n"
             "    vColor1 = vec4(clamp(mSpecular.rgb * specular, 0.0, 1.0), mSpecular.a);\n";
    } else {
        // White is neutral when a stage multiplies by it, and a zero specular adds nothing.
        s += key.hasDiffuse ? "    vColor0 = aColor0;\n" : "    vColor0 = vec4(1.0);\n";
        s += key.hasSpecular ? "    vColor1 = aColor1;\n" : "    vColor1 = vec4(0.0);\n";
    }
    for (int i = 0; i < stages; ++i) {
        const sGfxStageKey& stage = key.stages[i];
        std::string input;
        // The normal is in world space here, hence the extra turn by uView for camera-space
        // results.
        switch (stage.texGen) {
        case 1:
            input = "vec4(normalize(mat3(uView) * normal), 1.0)";
            break;
        case 2:
            input = "vec4(viewPosition, 1.0)";
            break;
        case 3:
            input = "vec4(reflect(normalize(viewPosition), normalize(mat3(uView) * normal)), 1.0)";
            break;
        default:
            input = PaddedCoordinates(key, stage.texSet);
            break;
        }
        // The matrix belongs to the stage, not to the coordinate set it reads.
        if (stage.texCount)
            s += "    vTex" + N(i) + " = uTextureMatrix[" + N(i) + "] * " + input + ";\n";
        else
            s += "    vTex" + N(i) + " = " + input + ";\n";
    }
    s += GfxClipToGl("clip", "uViewport") + "}\n";
    return s;
}

// The emitted text changes clip in place, so it must name a writable variable. The half-pixel
// shift is scaled by w to survive the perspective divide: for width 640 it is 1/640, half of a
// pixel's 2/640. Depth 0..w becomes -w..w, so z = 0.25 with w = 1 gives -0.5. Negating y also
// reverses triangle winding, which the culling setup has to allow for.
std::string GfxClipToGl(const std::string& clip, const std::string& viewport)
{
    // Pixel centres sit half a pixel up-left of GL's; rows are stored top first;
    // depth runs 0..1 in clip space.
    return "    " + clip + ".x += " + clip + ".w / " + viewport + ".z;\n" +
           "    " + clip + ".y -= " + clip + ".w / " + viewport + ".w;\n" +
           "    gl_Position = vec4(" + clip + ".x, -" + clip + ".y, 2.0 * " + clip + ".z - " + clip + ".w, " + clip +
           ".w);\n";
}

std::string GfxFixedFunctionFragmentShader(const sGfxFixedFunctionKey& key)
{
    const int stages = ActiveStages(key);
    std::string s = "#version 330\n"
                    "uniform vec4 uTextureFactor;\n"
                    "uniform vec4 uStageConstant[8];\n"
                    "uniform vec4 uFogColor;\n"
                    "uniform vec3 uFogParameters;\n"
                    "uniform float uAlphaRef;\n"
                    "in vec4 vColor0;\n"
                    "in vec4 vColor1;\n"
                    "in float vFogDistance;\n"
                    "layout(location = 0) out vec4 oColor;\n";
    for (int i = 0; i < stages; ++i) {
        s += "in vec4 vTex" + N(i) + ";\n";
        if (key.stages[i].hasTexture)
            s += "uniform sampler2D uTexture" + N(i) + ";\n";
    }
    // With no active stage the diffuse colour passes straight on to specular, fog and the alpha
    // test.
    s += "void main()\n{\n"
         "    vec4 diffuse = vColor0;\n"
         "    vec4 specular = vColor1;\n"
         "    vec4 current = diffuse;\n"
         "    vec4 temp = vec4(0.0);\n";
    for (int i = 0; i < stages; ++i) {
        const sGfxStageKey& stage = key.stages[i];
        const std::string n = N(i);
        if (stage.hasTexture) {
            std::string coordinates = "vTex" + n + ".xy";
            // Divides by the last component the matrix produced: a count of 3 divides by [2].
            // Counts of 0 and 1 are excluded, as 0 would index [-1] and 1 would divide x by
            // itself.
            if (stage.projected && stage.texCount > 1)
                coordinates += " / vTex" + n + "[" + N(stage.texCount - 1) + "]";
            s += "    vec4 tex" + n + " = texture(uTexture" + n + ", " + coordinates + ");\n";
        } else {
            // The variable is declared even without a texture because arguments and blend
            // operations may name it.
            s += "    vec4 tex" + n + " = vec4(1.0);\n";
        }
        std::string colorArgs[3], alphaArgs[3];
        for (int a = 0; a < 3; ++a) {
            colorArgs[a] = Argument(stage.colorArg[a], i);
            alphaArgs[a] = Argument(stage.alphaArg[a], i);
        }
        // Colour and alpha are gathered in result first, so the alpha expression still sees the
        // previous current and not this stage's new colour.
        s += "    {\n        vec4 result;\n";
        s += "        result.rgb = " + Operation(stage.colorOp, colorArgs, ".rgb", i) + ";\n";
        // With alpha off the stage keeps current's alpha, even when the result goes to temp.
        if (stage.alphaOp == 0 || stage.alphaOp == D3DTOP_DISABLE)
            s += "        result.a = current.a;\n";
        else
            s += "        result.a = " + Operation(stage.alphaOp, alphaArgs, ".a", i) + ";\n";
        // Clamping after every stage means later ones never see values above 1: 0.5 * 0.8 * 4 is
        // stored as 1, not 1.6.
        s += std::string("        ") + (stage.resultTemp ? "temp" : "current") + " = clamp(result, 0.0, 1.0);\n    }\n";
    }
    if (key.specularEnable)
        s += "    current.rgb = clamp(current.rgb + specular.rgb, 0.0, 1.0);\n";
    // The factor is the share of the colour that remains: 1 is no fog, 0 is all fog. Linear fog
    // from 10 to 50 at distance 20 gives (50 - 20) / 40 = 0.75. fogMode must stay within 0..4,
    // since another value declares no fog variable yet the mix below would still use it.
    switch (key.fogMode) {
    case 1:
        s += "    float fog = exp(-uFogParameters.z * vFogDistance);\n";
        break;
    case 2:
        s += "    float fog = exp(-pow(uFogParameters.z * vFogDistance, 2.0));\n";
        break;
    case 3:
        s += "    float fog = (uFogParameters.y - vFogDistance) / max(uFogParameters.y - uFogParameters.x, 1e-6);\n";
        break;
    case 4:
        s += "    float fog = specular.a;\n";
        break;
    default:
        break;
    }
    // Only rgb is fogged, so fog cannot change the outcome of the alpha test.
    if (key.fogMode)
        s += "    current.rgb = mix(uFogColor.rgb, current.rgb, clamp(fog, 0.0, 1.0));\n";
    // Rounding to whole 0..255 steps makes equality tests meaningful: 0.5 becomes floor(128.0) =
    // 128. uAlphaRef must use the same scale.
    if (key.alphaFunc) {
        s += "    float alpha = floor(current.a * 255.0 + 0.5);\n";
        s += std::string("    if (!(") + AlphaCompare(key.alphaFunc) + "))\n        discard;\n";
    }
    s += "    oColor = current;\n}\n";
    return s;
}
