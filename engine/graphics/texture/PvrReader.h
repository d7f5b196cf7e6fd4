// PVR files with the legacy 44- or 52-byte header: uncompressed 16-, 24- and 32-bit
// pixels, used in place, or PVRTC decoded into pixels of the reader's own. Level 0 of
// the first surface is read; cube maps and twiddled uncompressed data are refused.
#pragma once

#include <cstdint>
#include <vector>

class cMemoryStream;

struct PvrImage
{
    uint32_t width = 0;
    uint32_t height = 0;
    // Engine pixel format of the texture the pixels go into.
    int32_t format = 0;
    uint32_t pixelType = 0;
    // Inside the stream's buffer, or into decoded for PVRTC.
    const uint8_t* pixels = nullptr;
    std::vector<uint8_t> decoded;
    // PVRTC pixels are R, G, B, A bytes like the 32-bit type.
    bool swapRedBlue = false;
};

// From the stream's position; false when the bytes are not a PVR file this reads.
bool ReadPvrImage(cMemoryStream& stream, PvrImage& image);
// Writes every pixel, converted to the device layout of the format, into rows pitch
// bytes apart.
void UploadPvrPixels(const PvrImage& image, uint8_t* bits, int32_t pitch);
