// Reading an effect file (format in EffectFormat.md) into the GLSL of its two
// stages, its parameters and its techniques. Pure text work: any thread may
// read; programs are compiled later, on the render thread.
#pragma once

#include "platform/gfx/GfxTypes.h"

#include <cstdint>
#include <string>
#include <vector>

// Include kinds, as the callback receives them: "name" and <name>.
constexpr uint32_t GFX_INCLUDE_LOCAL = 0;
constexpr uint32_t GFX_INCLUDE_SYSTEM = 1;

// Finds included files by name. Open hands out bytes that stay valid until Close.
class cGfxInclude
{
public:
    virtual ~cGfxInclude() = default;
    virtual GfxResult Open(uint32_t includeType, const char* fileName, const void* parentData, const void** data,
                           uint32_t* bytes) = 0;
    virtual GfxResult Close(const void* data) = 0;
};

enum eGfxParameterType : uint8_t
{
    GFX_PARAMETER_FLOAT,
    GFX_PARAMETER_VEC2,
    GFX_PARAMETER_VEC3,
    GFX_PARAMETER_VEC4,
    GFX_PARAMETER_MAT4,
    GFX_PARAMETER_SAMPLER2D,
};

// Floats one element of the type holds (0 for samplers).
uint32_t GfxParameterComponents(eGfxParameterType type);

constexpr uint32_t GFX_MAX_PARAMETER_ELEMENTS = 1024;

struct sGfxParameterDesc
{
    std::string name;
    eGfxParameterType type = GFX_PARAMETER_FLOAT;
    uint32_t elements = 1;   // array length; 1 for a single value
    int32_t samplerStage = -1;  // g_TextureN reads stage N
};

struct sGfxPassDesc
{
    std::string name;
    // Calls of the entry functions, as written ("Main()", "Lit(2)").
    std::string vertexEntry;
    std::string fragmentEntry;
};

struct sGfxTechniqueDesc
{
    std::string name;
    std::vector<sGfxPassDesc> passes;
};

// GLSL meant for one or both stages, with the places where "varying" stood:
// the vertex stage reads them as "out", the fragment stage as "in".
struct sGfxStageCode
{
    std::string text;
    std::vector<size_t> varyings;

    std::string For(const char* qualifier) const;
};

struct sGfxEffectSource
{
    sGfxStageCode shared;
    sGfxStageCode vertex;
    sGfxStageCode fragment;
    std::vector<sGfxParameterDesc> parameters;
    std::vector<sGfxTechniqueDesc> techniques;
};

// False with one "name(line): message" line in errors at the first fault;
// includes are resolved through the callback (none: an include is a fault).
bool GfxParseEffect(const void* data, size_t size, const char* name, cGfxInclude* include, sGfxEffectSource& source,
                    std::string& errors);
