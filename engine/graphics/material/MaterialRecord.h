// What a model says of one material: the index range it draws and, per texture layer,
// the texture's name and address modes, with the texture the name finds when the model
// knows it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

class cTextureResource;

// Texture address modes of one layer as the model stores them (3 clamp, else wrap).
struct sLayerAddressMode
{
    uint32_t u = 1;
    uint32_t v = 1;
};

// A model material record with its ranges resolved.
struct sMaterialRecord
{
    uint32_t firstIndex = 0;
    uint32_t primitiveCount = 0;
    std::span<const sLayerAddressMode> addressModes;
    std::span<const std::string_view> textureNames;
    // Parallel to the names (null for a name that finds none); empty when the names must be
    // looked up.
    std::span<cTextureResource* const> textures;
};
