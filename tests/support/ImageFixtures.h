// Image files for tests, written with libpng and libjpeg-turbo (TGA and BMP by hand),
// and the two engine containers that join them.
#pragma once

#include "support/ByteStreams.h"

#include <cstdint>
#include <vector>

// Pixels as 0xAARRGGBB, rows top first: the layout of a locked A8R8G8B8 level.
struct TestImage
{
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t> pixels;

    uint32_t At(uint32_t x, uint32_t y) const { return pixels[size_t(y) * width + x]; }
};

// Smooth colour ramps (JPEG keeps them close) with alpha varying along the rows.
TestImage GradientImage(uint32_t width, uint32_t height);
TestImage SolidImage(uint32_t width, uint32_t height, uint32_t argb);

Bytes EncodePng(const TestImage& image);
// An empty image when the bytes are no PNG.
TestImage DecodePng(const Bytes& bytes);
// Colour (3 components), grey (1: the green channel) or CMYK (4: the bytes of each
// pixel as C, M, Y, K) at quality 95, no subsampling.
Bytes EncodeJpeg(const TestImage& image, int components = 3);
Bytes EncodeTga(const TestImage& image);
// 24-bit, bottom-up: alpha is lost.
Bytes EncodeBmp(const TestImage& image);

// uint32 n, the colour file, uint32 m (JIMG) or unused (AIMG), the alpha file.
Bytes JoinWithSizes(const Bytes& colour, const Bytes& alpha);

// Whether two channels differ by at most the tolerance, alpha included.
bool PixelNear(uint32_t actual, uint32_t expected, int tolerance);
