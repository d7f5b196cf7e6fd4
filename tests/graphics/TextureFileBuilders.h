// Byte builders for the PVR and GIM containers, for the texture tests.
#pragma once

#include "support/ByteStreams.h"

#include <cstdint>
#include <initializer_list>

inline void PutLe(Bytes& bytes, uint64_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(uint8_t(value >> (8 * i)));
}

inline Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes joined;
    for (const Bytes& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// A legacy PVR file: the 44-byte header, or the 52-byte one with one surface.
inline Bytes PvrFile(uint32_t headerSize, uint32_t width, uint32_t height, uint32_t flags, const Bytes& pixels)
{
    Bytes bytes;
    for (uint32_t field : {headerSize, height, width, 0u, flags, uint32_t(pixels.size()), 0u, 0u, 0u, 0u, 0u})
        PutLe(bytes, field, 4);
    if (headerSize == 52) {
        bytes.insert(bytes.end(), {'P', 'V', 'R', '!'});
        PutLe(bytes, 1, 4);
    }
    bytes.insert(bytes.end(), pixels.begin(), pixels.end());
    return bytes;
}

struct GimImageLayout
{
    uint16_t format = 3;
    uint16_t order = 0;
    uint16_t width = 1;
    uint16_t height = 1;
    uint16_t bitsPerPixel = 32;
    uint16_t pitchAlign = 4;
    uint16_t heightAlign = 8;
    uint16_t levelCount = 1;
    uint16_t frameCount = 1;
};

// Image or palette block data: the 48-byte header, the level/frame table, the pixels
// (every table entry points at them).
inline Bytes GimImageData(const GimImageLayout& layout, const Bytes& pixels)
{
    const uint32_t entries = uint32_t(layout.levelCount) * layout.frameCount;
    Bytes data;
    for (uint16_t field : {uint16_t(48), uint16_t(1), layout.format, layout.order, layout.width, layout.height,
                           layout.bitsPerPixel, layout.pitchAlign, layout.heightAlign})
        PutLe(data, field, 2);
    data.resize(24, 0);
    PutLe(data, 48, 4);
    data.resize(40, 0);
    for (uint16_t field : {uint16_t(2), layout.levelCount, uint16_t(0), layout.frameCount})
        PutLe(data, field, 2);
    for (uint32_t i = 0; i < entries; ++i)
        PutLe(data, 48 + 4 * entries, 4);
    data.insert(data.end(), pixels.begin(), pixels.end());
    return data;
}

inline Bytes GimBlock(uint16_t id, const Bytes& data, const Bytes& children = {})
{
    Bytes block;
    PutLe(block, id, 2);
    PutLe(block, 0, 2);
    PutLe(block, 16 + data.size() + children.size(), 4);
    PutLe(block, 16 + data.size(), 4);
    PutLe(block, 16, 4);
    return Join({block, data, children});
}

// The file header, a root block, and a picture block holding the image (and palette).
inline Bytes GimFile(const Bytes& imageData, const Bytes& paletteData = {})
{
    Bytes children = GimBlock(4, imageData);
    if (!paletteData.empty())
        children = Join({children, GimBlock(5, paletteData)});
    const Bytes header = {'M', 'I', 'G', '.', '0', '0', '.', '1', 'P', 'S', 'P', 0, 0, 0, 0, 0};
    return Join({header, GimBlock(2, {}, GimBlock(3, {}, children))});
}
