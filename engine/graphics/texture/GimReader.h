// GIM files: a "MIG." header and a tree of blocks; the first picture block's first
// image block (formats 0-10: 16/32-bit colour, 4/8/16/32-bit palette indices, DXT1/3/5,
// linear or swizzled, with levels and frames) and first palette block. Every offset,
// size and count is checked against the copied block data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <vector>

class cGfxDevice;
class cGfxTexture;

// An image or palette block's data with its header fields.
struct GimImageBlock
{
    std::vector<uint8_t> data;
    uint16_t format = 0;
    uint16_t order = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t bitsPerPixel = 0;
    uint16_t pitchAlign = 0;
    uint16_t heightAlign = 0;
    uint16_t levelType = 0;
    uint16_t levelCount = 0;
    uint16_t frameCount = 0;
    // Level g of frame f at offsets[g + levelCount * f], from the data start.
    std::vector<uint32_t> offsets;
};

class GimPicture
{
public:
    GimPicture() = default;
    ~GimPicture();
    GimPicture(const GimPicture&) = delete;
    GimPicture& operator=(const GimPicture&) = delete;

    bool hasImage = false;
    bool hasPalette = false;
    GimImageBlock image;
    GimImageBlock palette;
    // Palette lookups read entry ((v >> shift) & mask) | start.
    int32_t shift = 0;
    uint8_t mask = 255;
    uint8_t start = 0;

    // The most recently used textures, at most two.
    struct CacheEntry
    {
        int imageFrame;
        int paletteFrame;
        int32_t shift;
        uint8_t mask;
        uint8_t start;
        cGfxTexture* texture;
    };
    std::list<CacheEntry> cache;
};

// From the start of the file's bytes; false when they are not a GIM file with a picture.
bool ReadGimPicture(const uint8_t* data, size_t size, GimPicture& picture);
// The A8R8G8B8 managed texture of frame 0, palette frame 0, at power-of-two size with
// the picture at the top-left; a reference for the caller, null on failure.
cGfxTexture* CreateGimTexture(GimPicture& picture, cGfxDevice* device);
// Decodes the image frame with the palette frame into level c of the texture.
bool DecodeGimImage(cGfxTexture* texture, const GimPicture& picture, int imageFrame, int paletteFrame, int level);
