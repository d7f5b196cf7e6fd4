// The fixed-function pipeline as generated GLSL: the device condenses its
// current states into a key, and each distinct key becomes one program.
#pragma once

#include <cstdint>
#include <string>

constexpr int GFX_MAX_STAGES = 8;
constexpr int GFX_MAX_LIGHTS = 8;

struct sGfxStageKey
{
    uint8_t colorOp;  // 0: this stage and all later ones are off
    uint8_t colorArg[3];
    uint8_t alphaOp;
    uint8_t alphaArg[3];
    uint8_t resultTemp;   // result goes to TEMP instead of CURRENT
    uint8_t hasTexture;   // without a texture the stage reads opaque white
    uint8_t texSet;       // texture coordinate set
    uint8_t texGen;       // 0 passthrough, 1 camera-space normal, 2 position, 3 reflection
    uint8_t texCount;     // components taken through the texture matrix; 0: no matrix
    uint8_t projected;
};

// Plain bytes, compared as a whole: build it value-initialised.
struct sGfxFixedFunctionKey
{
    uint8_t positionT;   // pre-transformed screen positions
    uint8_t hasNormal;
    uint8_t hasDiffuse;
    uint8_t hasSpecular;
    uint8_t texDims[GFX_MAX_STAGES];  // components of each coordinate set; 0 absent
    uint8_t lighting;
    uint8_t specularEnable;
    uint8_t normalizeNormals;
    uint8_t rangeFog;
    // Material colour sources, resolved: 0 material, 1 vertex diffuse, 2 vertex specular.
    uint8_t diffuseSource;
    uint8_t ambientSource;
    uint8_t specularSource;
    uint8_t emissiveSource;
    uint8_t lightTypes[GFX_MAX_LIGHTS];  // 0 off
    uint8_t fogMode;     // 0 off, 1 exp, 2 exp2, 3 linear, 4 from the specular alpha
    uint8_t alphaFunc;   // 0 no alpha test
    sGfxStageKey stages[GFX_MAX_STAGES];
};

std::string GfxFixedFunctionVertexShader(const sGfxFixedFunctionKey& key);
// Statements that turn the original's clip position (vec4 clip) into GL's
// gl_Position, given the viewport size in viewport.zw.
std::string GfxClipToGl(const std::string& clip, const std::string& viewport);
std::string GfxFixedFunctionFragmentShader(const sGfxFixedFunctionKey& key);
