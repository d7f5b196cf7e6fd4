// The device's fixed-function pipeline: the states condensed into a program key, the
// program's uniforms and the stages' textures (the programs themselves are generated
// from the key in GfxFixedFunction.cpp).
#include "platform/gfx/GfxDevice.h"

#include "platform/gfx/GfxGl.h"
#include "platform/gfx/GfxMatrixMath.h"
#include "platform/gfx/GfxProgramCache.h"
#include "platform/gfx/GfxStateValues.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Tells how many coordinates a texture coordinate element carries; BuildKey stores it in texDims,
// where 0 is left for a set the declaration does not have. The default of 2 serves the
// two-component types and whatever is not listed.
uint8_t Components(uint8_t type)
{
    switch (type) {
    case D3DDECLTYPE_FLOAT1:
        return 1;
    case D3DDECLTYPE_FLOAT3:
        return 3;
    case D3DDECLTYPE_FLOAT4:
    case D3DDECLTYPE_SHORT4:
    case D3DDECLTYPE_SHORT4N:
    case D3DDECLTYPE_USHORT4N:
    case D3DDECLTYPE_FLOAT16_4:
    case D3DDECLTYPE_UBYTE4:
    case D3DDECLTYPE_UBYTE4N:
    case D3DDECLTYPE_D3DCOLOR:
        return 4;
    default:
        return 2;
    }
}

}  // namespace

// The order matters: glUniform calls write to whichever program is current, so glUseProgram has to
// come before SetUniforms. When the cache gives no program, this returns before touching any GL
// state, and the previous program stays current.
bool cGfxDevice::UseFixedFunction()
{
    sGfxFixedFunctionKey key;
    BuildKey(key);
    const sGfxProgram* program = m_programs->Get(key);
    if (!program)
        return false;
    glUseProgram(program->name);
    SetUniforms(*program, key);
    BindTextures(key);
    return true;
}

// Reduces the current states to what changes the program's code. Values that only change its
// inputs, such as colours and matrices, go through SetUniforms instead, so changing them does not
// ask for another program.
void cGfxDevice::BuildKey(sGfxFixedFunctionKey& key) const
{
    // Fields that do not apply are skipped below and keep this zero, so a leftover state, such as
    // a material source while lighting is off, cannot make two equivalent setups differ. The
    // padding bytes are cleared too.
    std::memset(&key, 0, sizeof(key));
    const uint32_t* rs = m_renderStates;
    if (m_declaration) {
        for (const sGfxVertexElement& element : m_declaration->GetElements()) {
            if (element.Usage == D3DDECLUSAGE_POSITIONT)
                key.positionT = 1;
            else if (element.Usage == D3DDECLUSAGE_NORMAL && element.UsageIndex == 0)
                key.hasNormal = 1;
            else if (element.Usage == D3DDECLUSAGE_COLOR && element.UsageIndex == 0)
                key.hasDiffuse = 1;
            else if (element.Usage == D3DDECLUSAGE_COLOR && element.UsageIndex == 1)
                key.hasSpecular = 1;
            else if (element.Usage == D3DDECLUSAGE_TEXCOORD && element.UsageIndex < GFX_MAX_STAGES)
                key.texDims[element.UsageIndex] = Components(element.Type);
        }
    }
    // Pre-transformed vertices are already in screen space, so they are never lit, whatever the
    // render state says.
    key.lighting = rs[D3DRS_LIGHTING] && !key.positionT;
    if (key.lighting) {
        key.specularEnable = rs[D3DRS_SPECULARENABLE] != 0;
        key.normalizeNormals = rs[D3DRS_NORMALIZENORMALS] != 0;
        // Picks where a material colour comes from: 0 for the material, 1 for the vertex's diffuse
        // colour, 2 for its specular colour. A source that names a colour the vertex lacks falls
        // back to the material.
        auto source = [&](uint32_t state) -> uint8_t {
            if (!rs[D3DRS_COLORVERTEX])
                return 0;
            if (rs[state] == D3DMCS_COLOR1 && key.hasDiffuse)
                return 1;
            if (rs[state] == D3DMCS_COLOR2 && key.hasSpecular)
                return 2;
            return 0;
        };
        key.diffuseSource = source(D3DRS_DIFFUSEMATERIALSOURCE);
        key.ambientSource = source(D3DRS_AMBIENTMATERIALSOURCE);
        key.specularSource = source(D3DRS_SPECULARMATERIALSOURCE);
        key.emissiveSource = source(D3DRS_EMISSIVEMATERIALSOURCE);
        // Enabled lights are packed into slots in ascending index order, the order of the map:
        // with lights 2 and 5 on and 3 off, light 2 gets slot 0 and light 5 slot 1. SetUniforms
        // must walk the lights the same way, or a slot's type and its values would belong to
        // different lights. Enabled lights beyond GFX_MAX_LIGHTS are dropped.
        int slot = 0;
        for (const auto& entry : m_lights)
            if (entry.second.enabled && slot < GFX_MAX_LIGHTS)
                key.lightTypes[slot++] = uint8_t(entry.second.light.Type);
    } else {
        // Without lighting the only specular colour is the one in the vertex, so the state counts
        // only when the declaration has it.
        key.specularEnable = rs[D3DRS_SPECULARENABLE] != 0 && key.hasSpecular;
    }
    // Table fog wins over vertex fog, and vertex fog modes are ignored for pre-transformed
    // vertices. The value 4 lies outside the D3DFOG modes (0 to 3), which keeps fog enabled
    // without a usable mode apart from fog switched off, where fogMode stays 0.
    if (rs[D3DRS_FOGENABLE]) {
        key.rangeFog = rs[D3DRS_RANGEFOGENABLE] != 0;
        if (rs[D3DRS_FOGTABLEMODE] != D3DFOG_NONE)
            key.fogMode = uint8_t(rs[D3DRS_FOGTABLEMODE]);
        else if (rs[D3DRS_FOGVERTEXMODE] != D3DFOG_NONE && !key.positionT)
            key.fogMode = uint8_t(rs[D3DRS_FOGVERTEXMODE]);
        else
            key.fogMode = 4;
    }
    // A test that always passes equals no test, so both leave 0, which is not a D3DCMP value.
    if (rs[D3DRS_ALPHATESTENABLE] && rs[D3DRS_ALPHAFUNC] != D3DCMP_ALWAYS)
        key.alphaFunc = uint8_t(rs[D3DRS_ALPHAFUNC]);
    for (int i = 0; i < GFX_MAX_STAGES; ++i) {
        const uint32_t* ts = m_stageStates[i];
        // The first disabled stage ends the cascade. Later stages stay zero even if they have
        // states and textures set, so BindTextures skips them as well.
        if (ts[D3DTSS_COLOROP] == D3DTOP_DISABLE)
            break;
        sGfxStageKey& stage = key.stages[i];
        stage.colorOp = uint8_t(ts[D3DTSS_COLOROP]);
        stage.colorArg[0] = uint8_t(ts[D3DTSS_COLORARG0]);
        stage.colorArg[1] = uint8_t(ts[D3DTSS_COLORARG1]);
        stage.colorArg[2] = uint8_t(ts[D3DTSS_COLORARG2]);
        stage.alphaOp = uint8_t(ts[D3DTSS_ALPHAOP]);
        stage.alphaArg[0] = uint8_t(ts[D3DTSS_ALPHAARG0]);
        stage.alphaArg[1] = uint8_t(ts[D3DTSS_ALPHAARG1]);
        stage.alphaArg[2] = uint8_t(ts[D3DTSS_ALPHAARG2]);
        stage.resultTemp = ts[D3DTSS_RESULTARG] == D3DTA_TEMP;
        stage.hasTexture = m_textures[i] ? 1 : 0;
        // The low word selects the coordinate set and the high word the generation mode:
        // 0x00020001 gives texSet 1 and texGen 2. The set is clamped to the last stage, and modes
        // above 3 become 0.
        const uint32_t index = ts[D3DTSS_TEXCOORDINDEX];
        stage.texSet = uint8_t(std::min<uint32_t>(index & 0xFFFF, GFX_MAX_STAGES - 1));
        stage.texGen = uint8_t((index >> 16) <= 3 ? (index >> 16) : 0);
        // The low byte is the coordinate count and D3DTTFF_PROJECTED a separate bit above it:
        // 0x103 gives texCount 3 and projected set.
        const uint32_t flags = ts[D3DTSS_TEXTURETRANSFORMFLAGS];
        stage.texCount = uint8_t(flags & 0xFF);
        stage.projected = (flags & D3DTTFF_PROJECTED) != 0;
    }
}

// Expects the program to be current and the key to be the one it was fetched with. Uniforms a
// program does not use have location -1, which GL ignores, so most calls need no check.
void cGfxDevice::SetUniforms(const sGfxProgram& program, const sGfxFixedFunctionKey& key)
{
    const int* u = program.uniforms;
    // Matrices are stored by rows for row vectors, with the translation in row 3. Uploading them
    // untransposed makes GL read the rows as columns, which suits matrix-times-column-vector code.
    // For the same reason view comes before projection in the product.
    glUniformMatrix4fv(u[GFX_U_WORLD], 1, GL_FALSE, &m_world.m[0][0]);
    glUniformMatrix4fv(u[GFX_U_VIEW], 1, GL_FALSE, &m_view.m[0][0]);
    const sGfxMatrix viewProjection = GfxMultiply(m_view, m_projection);
    glUniformMatrix4fv(u[GFX_U_VIEW_PROJECTION], 1, GL_FALSE, &viewProjection.m[0][0]);
    // Normals need the inverse transpose of the world matrix to stay perpendicular under uneven
    // scaling: a world scale of 2 along x scales a normal's x by 0.5. The check saves the
    // inversion when the program has no such uniform.
    if (u[GFX_U_NORMAL_MATRIX] >= 0) {
        sGfxMatrix upper = m_world, inverse;
        upper.m[3][0] = upper.m[3][1] = upper.m[3][2] = 0;
        GfxInverse(upper, inverse);
        const float normal[9] = {inverse.m[0][0], inverse.m[0][1], inverse.m[0][2], inverse.m[1][0], inverse.m[1][1],
                                 inverse.m[1][2], inverse.m[2][0], inverse.m[2][1], inverse.m[2][2]};
        glUniformMatrix3fv(u[GFX_U_NORMAL_MATRIX], 1, GL_TRUE, normal);
    }
    // An empty viewport is sent as 1 by 1, so the size is never zero.
    glUniform4f(u[GFX_U_VIEWPORT], float(m_viewport.X), float(m_viewport.Y), float(std::max(1u, m_viewport.Width)),
                float(std::max(1u, m_viewport.Height)));
    glUniform2f(u[GFX_U_DEPTH_RANGE], m_viewport.MinZ, m_viewport.MaxZ);
    glUniformMatrix4fv(u[GFX_U_TEXTURE_MATRIX], GFX_MAX_STAGES, GL_FALSE, &m_textureMatrices[0].m[0][0]);
    if (key.lighting) {
        glUniform4fv(u[GFX_U_MATERIAL_DIFFUSE], 1, &m_material.Diffuse.r);
        glUniform4fv(u[GFX_U_MATERIAL_AMBIENT], 1, &m_material.Ambient.r);
        glUniform4fv(u[GFX_U_MATERIAL_SPECULAR], 1, &m_material.Specular.r);
        glUniform4fv(u[GFX_U_MATERIAL_EMISSIVE], 1, &m_material.Emissive.r);
        glUniform1f(u[GFX_U_MATERIAL_POWER], m_material.Power);
        float ambient[4];
        GfxUnpackColor(m_renderStates[D3DRS_AMBIENT], ambient);
        glUniform4fv(u[GFX_U_AMBIENT], 1, ambient);
        // The translation row of the inverted view matrix is the camera's world position: a view
        // that only moves z by 5 gives an eye at z = -5.
        sGfxMatrix eye;
        GfxInverse(m_view, eye);
        glUniform3f(u[GFX_U_EYE_POSITION], eye.m[3][0], eye.m[3][1], eye.m[3][2]);
        // Unused slots are uploaded as zeros, since a program keeps its uniform values between
        // draws and would otherwise still hold an earlier draw's lights.
        float diffuse[GFX_MAX_LIGHTS][4] = {}, specular[GFX_MAX_LIGHTS][4] = {}, ambients[GFX_MAX_LIGHTS][4] = {};
        float position[GFX_MAX_LIGHTS][3] = {}, direction[GFX_MAX_LIGHTS][3] = {};
        float attenuation[GFX_MAX_LIGHTS][4] = {}, spot[GFX_MAX_LIGHTS][3] = {};
        int slot = 0;
        for (const auto& entry : m_lights) {
            if (!entry.second.enabled || slot >= GFX_MAX_LIGHTS)
                continue;
            const sGfxLight& light = entry.second.light;
            std::memcpy(diffuse[slot], &light.Diffuse, sizeof(diffuse[slot]));
            std::memcpy(specular[slot], &light.Specular, sizeof(specular[slot]));
            std::memcpy(ambients[slot], &light.Ambient, sizeof(ambients[slot]));
            std::memcpy(position[slot], &light.Position, sizeof(position[slot]));
            std::memcpy(direction[slot], &light.Direction, sizeof(direction[slot]));
            attenuation[slot][0] = light.Attenuation0;
            attenuation[slot][1] = light.Attenuation1;
            attenuation[slot][2] = light.Attenuation2;
            attenuation[slot][3] = light.Range;
            // Theta and Phi are full cone angles, so each is halved before its cosine is taken: a
            // Phi of 90 degrees gives cos 45, about 0.707.
            spot[slot][0] = std::cos(light.Theta * 0.5f);
            spot[slot][1] = std::cos(light.Phi * 0.5f);
            spot[slot][2] = light.Falloff;
            ++slot;
        }
        glUniform4fv(u[GFX_U_LIGHT_DIFFUSE], GFX_MAX_LIGHTS, &diffuse[0][0]);
        glUniform4fv(u[GFX_U_LIGHT_SPECULAR], GFX_MAX_LIGHTS, &specular[0][0]);
        glUniform4fv(u[GFX_U_LIGHT_AMBIENT], GFX_MAX_LIGHTS, &ambients[0][0]);
        glUniform3fv(u[GFX_U_LIGHT_POSITION], GFX_MAX_LIGHTS, &position[0][0]);
        glUniform3fv(u[GFX_U_LIGHT_DIRECTION], GFX_MAX_LIGHTS, &direction[0][0]);
        glUniform4fv(u[GFX_U_LIGHT_ATTENUATION], GFX_MAX_LIGHTS, &attenuation[0][0]);
        glUniform3fv(u[GFX_U_LIGHT_SPOT], GFX_MAX_LIGHTS, &spot[0][0]);
    }
    float colour[4];
    GfxUnpackColor(m_renderStates[D3DRS_TEXTUREFACTOR], colour);
    glUniform4fv(u[GFX_U_TEXTURE_FACTOR], 1, colour);
    float constants[GFX_MAX_STAGES][4];
    for (int i = 0; i < GFX_MAX_STAGES; ++i)
        GfxUnpackColor(m_stageStates[i][D3DTSS_CONSTANT], constants[i]);
    glUniform4fv(u[GFX_U_STAGE_CONSTANT], GFX_MAX_STAGES, &constants[0][0]);
    GfxUnpackColor(m_renderStates[D3DRS_FOGCOLOR], colour);
    glUniform4fv(u[GFX_U_FOG_COLOR], 1, colour);
    // These render states hold the bit pattern of a float, so 1.0 is stored as 0x3F800000; a
    // numeric conversion would give a huge number.
    glUniform3f(u[GFX_U_FOG_PARAMETERS], GfxAsFloat(m_renderStates[D3DRS_FOGSTART]), GfxAsFloat(m_renderStates[D3DRS_FOGEND]),
                GfxAsFloat(m_renderStates[D3DRS_FOGDENSITY]));
    // The reference reaches the program on the 0 to 255 scale, not 0 to 1.
    glUniform1f(u[GFX_U_ALPHA_REF], float(m_renderStates[D3DRS_ALPHAREF] & 0xFF));
}

void cGfxDevice::BindTextures(const sGfxFixedFunctionKey& key)
{
    for (int i = 0; i < GFX_MAX_STAGES; ++i)
        if (key.stages[i].hasTexture)
            BindTexture(i);
    // Leaves unit 0 active whichever stages were bound, so later texture calls act on a known
    // unit.
    glActiveTexture(GL_TEXTURE0);
}
