// Colour-and-alpha JPEG files (".jimg") for large pictures where a JPEG is far smaller
// than a PNG: uint32 n (little-endian), n bytes of the colour JPEG, uint32 m, m bytes of
// a grey JPEG whose level is the alpha.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// pixels: width x height of 0xAARRGGBB. Empty when encoding failed.
std::vector<uint8_t> EncodeJimg(uint32_t width, uint32_t height, const uint32_t* pixels);
