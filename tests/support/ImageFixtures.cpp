/*
 * Builds test pictures in memory and turns them into PNG, JPEG, TGA and BMP bytes, with a PNG
 * reader for the way back. Pixels are 0xAARRGGBB words, which a little-endian machine stores as B,
 * G, R, A. The PNG and colour JPEG paths use that memory as it lies, so they depend on this order;
 * the TGA and BMP writers put out single bytes through shifts and do not.
 */
#include "support/ImageFixtures.h"

#include <png.h>
#include <turbojpeg.h>

#include <cstdlib>
#include <cstring>

namespace {

// Low byte first on any host. Higher bits are dropped by the casts: 0x12345 goes out as 45 23.
void PutU16(Bytes& bytes, uint32_t value)
{
    bytes.push_back(uint8_t(value));
    bytes.push_back(uint8_t(value >> 8));
}

void PutU32(Bytes& bytes, uint32_t value)
{
    PutU16(bytes, value & 0xFFFF);
    PutU16(bytes, value >> 16);
}

}  // namespace

TestImage GradientImage(uint32_t width, uint32_t height)
{
    TestImage image{width, height, std::vector<uint32_t>(size_t(width) * height)};
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            // Dividing by the side less one lets the last column reach 255: a width of 5 gives 0,
            // 63, 127, 191, 255. A side of one pixel divides by 1 instead of 0.
            const uint32_t r = x * 255 / (width > 1 ? width - 1 : 1), g = y * 255 / (height > 1 ? height - 1 : 1);
            // Alpha divides by the full height, so it stays above 127: four rows get 255, 223,
            // 191, 159.
            const uint32_t b = 255 - r / 2, a = 255 - (y * 128 / height);
            image.pixels[size_t(y) * width + x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    return image;
}

TestImage SolidImage(uint32_t width, uint32_t height, uint32_t argb)
{
    return TestImage{width, height, std::vector<uint32_t>(size_t(width) * height, argb)};
}

Bytes EncodePng(const TestImage& image)
{
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    png.width = image.width;
    png.height = image.height;
    png.format = PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    // With no buffer the call only reports the size needed; the second call writes. A row stride
    // of 0 means tightly packed rows.
    png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels.data(), 0, nullptr);
    Bytes bytes(size);
    png_image_write_to_memory(&png, bytes.data(), &size, 0, image.pixels.data(), 0, nullptr);
    // The second call sets the size to the bytes really written, so any surplus is cut off.
    bytes.resize(size);
    return bytes;
}

TestImage DecodePng(const Bytes& bytes)
{
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
        return {};
    // Set between reading the header and reading the pixels: libpng converts whatever the file
    // holds to this layout.
    png.format = PNG_FORMAT_BGRA;
    TestImage image{png.width, png.height, std::vector<uint32_t>(size_t(png.width) * png.height)};
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        png_image_free(&png);
        return {};
    }
    return image;
}

Bytes EncodeJpeg(const TestImage& image, int components)
{
    std::vector<uint8_t> samples;
    int format = TJPF_BGRA, subsampling = TJSAMP_444;
    if (components == 1) {
        format = TJPF_GRAY;
        subsampling = TJSAMP_GRAY;
        // Green sits in bits 8 to 15: 0xFF102030 gives the grey 0x20.
        for (uint32_t pixel : image.pixels)
            samples.push_back(uint8_t(pixel >> 8));
    } else {
        if (components == 4)
            format = TJPF_CMYK;
        // The words are copied unchanged. As CMYK, 0xAARRGGBB is read as C = BB, M = GG, Y = RR, K
        // = AA.
        samples.resize(image.pixels.size() * 4);
        std::memcpy(samples.data(), image.pixels.data(), samples.size());
    }
    tjhandle handle = tjInitCompress();
    // A null buffer makes the library allocate one, which therefore goes back through tjFree once
    // copied.
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    tjCompress2(handle, samples.data(), int(image.width), 0, int(image.height), format, &jpeg, &size, subsampling, 95,
                0);
    Bytes bytes(jpeg, jpeg + size);
    tjFree(jpeg);
    tjDestroy(handle);
    return bytes;
}

Bytes EncodeTga(const TestImage& image)
{
    Bytes bytes = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    PutU16(bytes, image.width);
    PutU16(bytes, image.height);
    bytes.push_back(32);
    bytes.push_back(0x28);  // eight alpha bits, rows top first
    for (uint32_t pixel : image.pixels)
        PutU32(bytes, pixel);
    return bytes;
}

Bytes EncodeBmp(const TestImage& image)
{
    // BMP rows are padded to a multiple of four bytes: 3 pixels take 9 bytes, padded to 12, while
    // 4 pixels take 12 and need none.
    const uint32_t rowBytes = (image.width * 3 + 3) / 4 * 4, dataSize = rowBytes * image.height;
    Bytes bytes = {'B', 'M'};
    PutU32(bytes, 54 + dataSize);
    PutU32(bytes, 0);
    PutU32(bytes, 54);
    PutU32(bytes, 40);
    PutU32(bytes, image.width);
    PutU32(bytes, image.height);
    PutU16(bytes, 1);
    PutU16(bytes, 24);
    for (uint32_t value : {0u, dataSize, 2835u, 2835u, 0u, 0u})
        PutU32(bytes, value);
    // Tests before it decrements, so y runs from height - 1 to 0 and a height of 0 is skipped.
    for (uint32_t y = image.height; y-- > 0;) {
        const size_t rowStart = bytes.size();
        for (uint32_t x = 0; x < image.width; ++x) {
            const uint32_t pixel = image.At(x, y);
            bytes.insert(bytes.end(), {uint8_t(pixel), uint8_t(pixel >> 8), uint8_t(pixel >> 16)});
        }
        // Counted from the row's own start, because the 54 header bytes are no multiple of four.
        bytes.resize(rowStart + rowBytes, 0);
    }
    return bytes;
}

Bytes JoinWithSizes(const Bytes& colour, const Bytes& alpha)
{
    Bytes bytes;
    PutU32(bytes, uint32_t(colour.size()));
    bytes.insert(bytes.end(), colour.begin(), colour.end());
    PutU32(bytes, uint32_t(alpha.size()));
    bytes.insert(bytes.end(), alpha.begin(), alpha.end());
    return bytes;
}

bool PixelNear(uint32_t actual, uint32_t expected, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8) {
        // Widened to int first, so the difference can be negative: 0x10 against 0x14 passes a
        // tolerance of 4, not 3.
        if (std::abs(int((actual >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > tolerance)
            return false;
    }
    return true;
}
