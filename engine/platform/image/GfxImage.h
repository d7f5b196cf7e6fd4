// The image half of D3DX: what an image file in memory holds, textures made from
// one, and a texture level saved as a DDS file. PNG through libpng, JPEG through
// libjpeg-turbo, TGA and BMP through stb_image; DDS (DXT1/3/5 and the 16-, 24- and
// 32-bit formats the engine uses) is read and written here.
#pragma once

#include "platform/gfx/GfxTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class cGfxDevice;
class cGfxTexture;

constexpr GfxResult D3DXERR_INVALIDDATA = int32_t(0x88760B59u);

enum eGfxImageFileFormat : uint32_t
{
    D3DXIFF_BMP = 0,
    D3DXIFF_JPG = 1,
    D3DXIFF_TGA = 2,
    D3DXIFF_PNG = 3,
    D3DXIFF_DDS = 4,
};

// Texture sizes: the image's own, or the smallest powers of two that hold it.
constexpr uint32_t D3DX_DEFAULT = 0xFFFFFFFFu;
constexpr uint32_t D3DX_DEFAULT_NONPOW2 = 0xFFFFFFFEu;

struct sGfxImageInfo
{
    uint32_t Width = 0;
    uint32_t Height = 0;
    // DDS: the stored format; the decoded formats: D3DFMT_A8R8G8B8.
    uint32_t Format = D3DFMT_UNKNOWN;
    uint32_t ImageFileFormat = D3DXIFF_BMP;
};

// The smallest power of two not below the value (at most 2^31): the sizes of
// power-of-two textures.
uint32_t GfxPowerOfTwoAtLeast(uint32_t value);

// D3DXERR_INVALIDDATA for bytes no reader takes.
GfxResult GfxGetImageInfoFromFileInMemory(const void* data, size_t size, sGfxImageInfo& info);

// A one-level texture of the image, unfiltered: the picture at the top-left, the rest
// transparent black. size is D3DX_DEFAULT or D3DX_DEFAULT_NONPOW2 for both sides;
// format D3DFMT_UNKNOWN takes the file's (A8R8G8B8 for the decoded formats). Other
// formats than the file's are A8R8G8B8, X8R8G8B8 and DXT3. info, when given, gets
// the image's.
GfxResult GfxCreateTextureFromFileInMemory(cGfxDevice* device, const void* data, size_t size, uint32_t sizing,
                                           uint32_t format, uint32_t pool, cGfxTexture** texture,
                                           sGfxImageInfo* info = nullptr);

// Level 0 of a lockable texture as a DDS file in its own format.
GfxResult GfxSaveTextureToDdsInMemory(cGfxTexture* texture, std::vector<uint8_t>& file);
