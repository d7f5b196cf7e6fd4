/*
 * Turns a format code and an image size into byte counts, with the row functions returning 0
 * whenever the format lookup fails.
 */
#include "platform/gfx/GfxFormat.h"

#include "platform/gfx/GfxTypes.h"

bool GfxGetFormatInfo(uint32_t format, sGfxFormatInfo& info)
{
    // Clearing first means a rejected format leaves both sizes at 0 instead of values from an
    // earlier call.
    info = sGfxFormatInfo();
    switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
        info.bytesPerPixel = 4;
        return true;
    case D3DFMT_R8G8B8:
        info.bytesPerPixel = 3;
        return true;
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
    case D3DFMT_X4R4G4B4:
        info.bytesPerPixel = 2;
        return true;
    case D3DFMT_A8:
    case D3DFMT_L8:
        info.bytesPerPixel = 1;
        return true;
    case D3DFMT_DXT1:
        info.bytesPerBlock = 8;
        return true;
    case D3DFMT_DXT3:
    case D3DFMT_DXT5:
        info.bytesPerBlock = 16;
        return true;
    default:
        return false;
    }
}

uint32_t GfxRowPitch(uint32_t format, uint32_t width)
{
    sGfxFormatInfo info;
    if (!GfxGetFormatInfo(format, info))
        return 0;
    // A partly covered block takes full space, hence the rounding up: a DXT1 row 10 pixels wide
    // needs (10 + 3) / 4 = 3 blocks, or 24 bytes.
    if (info.bytesPerBlock)
        return ((width + 3) / 4) * info.bytesPerBlock;
    return width * info.bytesPerPixel;
}

uint32_t GfxRowCount(uint32_t format, uint32_t height)
{
    sGfxFormatInfo info;
    if (!GfxGetFormatInfo(format, info))
        return 0;
    return info.bytesPerBlock ? (height + 3) / 4 : height;
}
