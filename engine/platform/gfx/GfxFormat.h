// Sizes of the colour formats the layer stores in lockable memory.
#pragma once

#include <cstdint>

struct sGfxFormatInfo
{
    uint32_t bytesPerPixel = 0;  // 0 for block-compressed formats
    uint32_t bytesPerBlock = 0;  // 4x4 blocks; 0 for plain formats
};

// False for a format the layer cannot store.
bool GfxGetFormatInfo(uint32_t format, sGfxFormatInfo& info);
// Bytes of one row (of blocks for compressed formats) and the number of rows.
uint32_t GfxRowPitch(uint32_t format, uint32_t width);
uint32_t GfxRowCount(uint32_t format, uint32_t height);
