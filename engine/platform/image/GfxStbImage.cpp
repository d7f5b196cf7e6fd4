// TGA and BMP through stb_image, built with those two readers only, so that what it
// takes without the BMP signature is a TGA file.
#include "platform/image/GfxImage.h"
#include "platform/image/GfxImageFile.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_TGA
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include <climits>

namespace {

// The most pixels a file of this size can describe: a run-length TGA packet of two bytes
// repeats one pixel at most 128 times; otherwise every pixel takes at least one bit.
// A header claiming more is refused before a texture of its size is made.
uint64_t MostPixelsIn(const sGfxImageFile& file, uint32_t fileFormat)
{
    const bool runLength = fileFormat == D3DXIFF_TGA && file.size > 2 && (file.data[2] & 8) != 0;
    return uint64_t(file.size) * (runLength ? 64 : 8);
}

bool ReadInfo(sGfxImageFile& file, uint32_t fileFormat)
{
    int width = 0, height = 0, components = 0;
    if (file.size == 0 || file.size > size_t(INT_MAX) ||
        !stbi_info_from_memory(file.data, int(file.size), &width, &height, &components) || width <= 0 ||
        height <= 0 || uint64_t(width) * uint64_t(height) > MostPixelsIn(file, fileFormat))
        return false;
    file.width = uint32_t(width);
    file.height = uint32_t(height);
    file.fileFormat = fileFormat;
    file.format = D3DFMT_A8R8G8B8;
    return true;
}

bool IsBmp(const sGfxImageFile& file)
{
    return file.size >= 2 && file.data[0] == 'B' && file.data[1] == 'M';
}

}  // namespace

bool GfxReadBmpInfo(sGfxImageFile& file)
{
    return IsBmp(file) && ReadInfo(file, D3DXIFF_BMP);
}

bool GfxReadTgaInfo(sGfxImageFile& file)
{
    return !IsBmp(file) && ReadInfo(file, D3DXIFF_TGA);
}

bool GfxDecodeStb(const sGfxImageFile& file, uint8_t* bgra, uint32_t pitch)
{
    int width = 0, height = 0, components = 0;
    stbi_uc* rgba = stbi_load_from_memory(file.data, int(file.size), &width, &height, &components, 4);
    if (!rgba)
        return false;
    const bool sameSize = uint32_t(width) == file.width && uint32_t(height) == file.height;
    for (uint32_t y = 0; sameSize && y < file.height; ++y) {
        const stbi_uc* source = rgba + size_t(y) * file.width * 4;
        uint8_t* target = bgra + size_t(y) * pitch;
        for (uint32_t x = 0; x < file.width; ++x, source += 4, target += 4) {
            target[0] = source[2];
            target[1] = source[1];
            target[2] = source[0];
            target[3] = source[3];
        }
    }
    stbi_image_free(rgba);
    return sameSize;
}
