// The readers behind the image layer: each recognises its format, reports the size,
// and decodes into B, G, R, A bytes at a given pitch (pixels past the image untouched).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct sGfxImageFile
{
    const uint8_t* data = nullptr;
    size_t size = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t fileFormat = 0;
    // The stored pixel format (DDS) or A8R8G8B8.
    uint32_t format = 0;
    // DDS: level 0 inside the data.
    const uint8_t* pixels = nullptr;
};

bool GfxReadPngInfo(sGfxImageFile& file);
bool GfxDecodePng(const sGfxImageFile& file, uint8_t* bgra, uint32_t pitch);
bool GfxReadJpegInfo(sGfxImageFile& file);
bool GfxDecodeJpeg(const sGfxImageFile& file, uint8_t* bgra, uint32_t pitch);
bool GfxReadBmpInfo(sGfxImageFile& file);
bool GfxReadTgaInfo(sGfxImageFile& file);
bool GfxDecodeStb(const sGfxImageFile& file, uint8_t* bgra, uint32_t pitch);
bool GfxReadDdsInfo(sGfxImageFile& file);
bool GfxDecodeDds(const sGfxImageFile& file, uint8_t* bgra, uint32_t pitch);
// Level 0 as stored, row by row (rows of blocks for DXT), into rows pitch bytes apart.
void GfxCopyDdsLevel(const sGfxImageFile& file, uint8_t* bits, uint32_t pitch);
// False for a format the DDS reader does not take.
bool GfxWriteDds(uint32_t format, uint32_t width, uint32_t height, const uint8_t* bits, uint32_t pitch,
                 std::vector<uint8_t>& file);
