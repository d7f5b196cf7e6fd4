// Compiled fixed-function programs, one per distinct key (render thread only).
// Programs live as long as the context and go with it.
#pragma once

#include "platform/gfx/GfxFixedFunction.h"

#include <map>
#include <string>

enum eGfxUniform
{
    GFX_U_WORLD,
    GFX_U_VIEW,
    GFX_U_VIEW_PROJECTION,
    GFX_U_NORMAL_MATRIX,
    GFX_U_VIEWPORT,
    GFX_U_DEPTH_RANGE,
    GFX_U_TEXTURE_MATRIX,
    GFX_U_MATERIAL_DIFFUSE,
    GFX_U_MATERIAL_AMBIENT,
    GFX_U_MATERIAL_SPECULAR,
    GFX_U_MATERIAL_EMISSIVE,
    GFX_U_MATERIAL_POWER,
    GFX_U_AMBIENT,
    GFX_U_EYE_POSITION,
    GFX_U_LIGHT_DIFFUSE,
    GFX_U_LIGHT_SPECULAR,
    GFX_U_LIGHT_AMBIENT,
    GFX_U_LIGHT_POSITION,
    GFX_U_LIGHT_DIRECTION,
    GFX_U_LIGHT_ATTENUATION,
    GFX_U_LIGHT_SPOT,
    GFX_U_TEXTURE_FACTOR,
    GFX_U_STAGE_CONSTANT,
    GFX_U_FOG_COLOR,
    GFX_U_FOG_PARAMETERS,
    GFX_U_ALPHA_REF,
    GFX_U_TEXTURE0,
    GFX_UNIFORM_COUNT = GFX_U_TEXTURE0 + GFX_MAX_STAGES,
};

struct sGfxProgram
{
    unsigned int name = 0;
    int uniforms[GFX_UNIFORM_COUNT] = {};
};

class cGfxProgramCache
{
public:
    // Null when the program does not build (logged once per key).
    const sGfxProgram* Get(const sGfxFixedFunctionKey& key);
    size_t Size() const { return m_programs.size(); }

private:
    std::map<std::string, sGfxProgram> m_programs;
};
