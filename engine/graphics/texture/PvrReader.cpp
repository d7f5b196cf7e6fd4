/*
 * Parses a PVR header at the stream's position into a PvrImage, then converts its pixels row by
 * row into texture memory. ReadPvrImage must have returned true before UploadPvrPixels runs,
 * because the upload checks neither sizes nor pointers. Uncompressed pixels still point into the
 * stream's buffer, which therefore has to outlive the upload.
 */
#include "graphics/texture/PvrReader.h"
#include "platform/gfx/GfxBytes.h"

#include "graphics/DirectXTexture.h"
#include "graphics/texture/PvrtcDecoder.h"
#include "io/MemoryStream.h"

#include <cstring>

namespace {

constexpr uint32_t kTwiddled = 0x200;
constexpr uint32_t kCubeMap = 0x1000;
constexpr uint32_t kPvrtc2 = 0x18, kPvrtc4 = 0x19;

struct sPixelType
{
    uint32_t type;
    int32_t engineFormat;
    uint32_t bytesPerPixel;  // 0 for PVRTC
};

// A bytesPerPixel of 0 sends the type down the decoding path, whose output is four bytes per
// pixel, hence the 32-bit engine format.
constexpr sPixelType kPixelTypes[] = {
    {0x10, ENGINE_FORMAT_A4R4G4B4, 2}, {0x11, ENGINE_FORMAT_A1R5G5B5, 2}, {0x12, ENGINE_FORMAT_A8R8G8B8, 4},
    {0x13, ENGINE_FORMAT_R5G6B5, 2},   {0x15, ENGINE_FORMAT_R8G8B8, 3},   {kPvrtc2, ENGINE_FORMAT_A8R8G8B8, 0},
    {kPvrtc4, ENGINE_FORMAT_A8R8G8B8, 0},
};

uint16_t RotateRight(uint16_t value, int bits)
{
    return uint16_t((value >> bits) | (value << (16 - bits)));
}

}  // namespace

bool ReadPvrImage(cMemoryStream& stream, PvrImage& image)
{
    if (!stream.Data())
        return false;
    const uint32_t position = stream.Position();
    const uint8_t* header = stream.Data() + position;
    const size_t size = stream.Size() - position;
    if (size < 44)
        return false;
    const uint32_t headerSize = GfxReadU32(header);
    if ((headerSize != 44 && headerSize != 52) || size < headerSize)
        return false;
    const uint32_t flags = GfxReadU32(header + 16), type = flags & 0xFF;
    // PVRTC words are in Morton order anyway, so the flag rules out only the uncompressed types,
    // which are read row by row.
    if ((flags & kTwiddled) && type != kPvrtc2 && type != kPvrtc4)
        return false;
    const sPixelType* pixelType = nullptr;
    for (const sPixelType& entry : kPixelTypes) {
        if (entry.type == type)
            pixelType = &entry;
    }
    if (!pixelType || (flags & kCubeMap))
        return false;
    const uint32_t height = GfxReadU32(header + 4), width = GfxReadU32(header + 8);
    const uint8_t* pixels = header + headerSize;
    const size_t available = size - headerSize;
    if (width == 0 || height == 0)
        return false;
    // Fields are filled before the size checks, so after a false return the image may be half set
    // and must not be uploaded.
    image.width = width;
    image.height = height;
    image.format = pixelType->engineFormat;
    image.pixelType = type;
    if (pixelType->bytesPerPixel) {
        if (uint64_t(width) * height * pixelType->bytesPerPixel > available)
            return false;
        image.pixels = pixels;
        image.swapRedBlue = false;
        return true;
    }
    const bool twoBit = type == kPvrtc2;
    // Tested before the allocation below. At least 2 x 2 words are needed, so even a 4x4 four-bit
    // image takes 32 bytes.
    if (PvrtcDataSize(twoBit, width, height) > available)
        return false;
    image.decoded.assign(size_t(width) * height * 4, 0);
    if (!DecompressPvrtc(pixels, available, twoBit, width, height, image.decoded.data()))
        return false;
    // Points into the image's own vector, so a copied PvrImage would still refer to the original's
    // pixels.
    image.pixels = image.decoded.data();
    image.swapRedBlue = true;
    return true;
}

void UploadPvrPixels(const PvrImage& image, uint8_t* bits, int32_t pitch)
{
    // The PVRTC types differ from 0x12, so swapRedBlue is what marks their decoded pixels as four
    // bytes wide.
    const bool fourBytes = image.swapRedBlue || image.pixelType == 0x12;
    const uint32_t bytesPerPixel = fourBytes ? 4 : image.pixelType == 0x15 ? 3 : 2;
    for (uint32_t y = 0; y < image.height; ++y) {
        const uint8_t* source = image.pixels + size_t(y) * image.width * bytesPerPixel;
        uint8_t* target = bits + size_t(y) * pitch;
        // 565 has the same bit layout on both sides, so whole rows are copied; pitch may exceed
        // the row's bytes.
        if (image.pixelType == 0x13) {
            std::memcpy(target, source, size_t(image.width) * 2);
            continue;
        }
        for (uint32_t x = 0; x < image.width; ++x, source += bytesPerPixel, target += bytesPerPixel) {
            if (bytesPerPixel >= 3) {
                // R, G, B(, A) bytes become B, G, R(, A).
                target[0] = source[2];
                target[1] = source[1];
                target[2] = source[0];
                if (fourBytes)
                    target[3] = source[3];
                continue;
            }
            // RGBA 4444 and 5551 move their alpha from the lowest bits to the highest.
            const uint16_t value = uint16_t(source[0] | (source[1] << 8));
            // For 4444, 0xF008 (red 15, alpha 8) becomes 0x8F00; for 5551, 0x0001 becomes 0x8000.
            const uint16_t moved = RotateRight(value, image.pixelType == 0x10 ? 4 : 1);
            target[0] = uint8_t(moved);
            target[1] = uint8_t(moved >> 8);
        }
    }
}
