/*
 * Turns a model's material record into a cMaterial: one layer per texture name with its address
 * modes, then fixed-function stages that combine those layers. Construction fixes the layer count,
 * and LoadTextures fills layers that show nothing, either from the constructor or in a later call.
 * The material is held through a counted reference that GetPass hands out, so a change made here
 * shows wherever that material is shared.
 */
#include "graphics/material/MaterialController.h"

#include "core/Logger.h"
#include "graphics/material/Material.h"
#include "platform/gfx/GfxTypes.h"

#include <algorithm>

namespace {

constexpr uint32_t kClampMode = 3;

// Layer i of the record takes its texture: the one the model found for its name when the
// model has it, else the one the name finds now.
void LoadLayerTexture(cMaterialLayer& layer, const sMaterialRecord& record, size_t i)
{
    // An unnamed layer is legitimate and stays without a texture, so it logs nothing.
    const std::string_view name = record.textureNames[i];
    if (name.empty())
        return;
    bool found = false;
    if (i < record.textures.size()) {
        // A null entry means the model already searched for this name without success, so it is
        // reported as missing with no second lookup.
        layer.SetTextureResource(record.textures[i]);
        found = record.textures[i] != nullptr;
    } else {
        found = layer.SetTextureByName(name);
    }
    if (!found)
        LOG_ERROR("texture missing: %.*s", int(name.size()), name.data());
}

uint32_t AddressMode(uint32_t stored)
{
    return stored == kClampMode ? uint32_t(D3DTADDRESS_CLAMP) : uint32_t(D3DTADDRESS_WRAP);
}

}  // namespace

cMaterialController::cMaterialController(const sMaterialRecord& record, bool loadTextures)
    : m_material(new cMaterial), m_firstIndex(record.firstIndex), m_primitiveCount(record.primitiveCount)
{
    cMaterial::cLayers& layers = m_material->Layers();
    layers.reserve(record.textureNames.size());
    for (size_t i = 0; i < record.textureNames.size(); ++i) {
        // A layer past the stored modes wraps.
        const sLayerAddressMode mode = i < record.addressModes.size() ? record.addressModes[i] : sLayerAddressMode();
        layers.emplace_back(AddressMode(mode.u), AddressMode(mode.v));
    }
    // The layers must exist by now, because LoadTextures fills existing layers and adds none.
    if (loadTextures)
        LoadTextures(record);

    // With no layers there is no stage 0 to write, so the stages stay empty.
    if (!layers.empty()) {
        cMaterial::cStages& stages = m_material->Stages();
        stages.resize(layers.size());
        stages[0].colorOp = stages[0].alphaOp = D3DTOP_MODULATE;
        stages[0].colorArg1 = stages[0].alphaArg1 = D3DTA_TEXTURE;
        stages[0].colorArg2 = stages[0].alphaArg2 = D3DTA_TFACTOR;
        // Later layers pass the colour through and mask the alpha.
        for (size_t i = 1; i < stages.size(); ++i) {
            // Alpha is the running product: texture alphas of 0.5 in layers 0 and 1 with a factor
            // alpha of 1 give 0.25.
            stages[i].colorOp = D3DTOP_SELECTARG1;
            stages[i].colorArg1 = D3DTA_CURRENT;
            stages[i].alphaOp = D3DTOP_MODULATE;
            stages[i].alphaArg1 = D3DTA_TEXTURE;
            stages[i].alphaArg2 = D3DTA_CURRENT;
        }
    }
}

cMaterialController::~cMaterialController() = default;

cDirectXTexture* cMaterialController::GetLayerTexture(size_t n) const
{
    if (!m_material || n >= m_material->Layers().size())
        return nullptr;
    return m_material->Layers()[n].GetTexture();
}

void cMaterialController::SetTextureOffset(float u, float v)
{
    if (m_material)
        m_material->SetTextureOffset(u, v);
}

void cMaterialController::LoadTextures(const sMaterialRecord& record)
{
    cMaterial::cLayers& layers = m_material->Layers();
    // The smaller count keeps both indexes in range when the record passed has more or fewer names
    // than the one used for construction.
    const size_t count = std::min(record.textureNames.size(), layers.size());
    for (size_t i = 0; i < count; ++i)
        if (!layers[i].HasTexture())
            LoadLayerTexture(layers[i], record, i);
}
