// PVRTC decoding: 64-bit words of 8x4 (two bits per pixel) or 4x4 (four bits) pixels in
// Morton order, each holding modulation data and two colours; every pixel blends the
// colours bilinearly upscaled from the four nearest words by its modulation value.
// Neighbours past an edge come from the opposite edge.
#pragma once

#include <cstddef>
#include <cstdint>

// Bytes of PVRTC data a width x height image takes (at least 2 x 2 words).
size_t PvrtcDataSize(bool twoBit, uint32_t width, uint32_t height);
// Decodes into width x height R, G, B, A pixels; false, with out untouched, when size
// is below PvrtcDataSize.
bool DecompressPvrtc(const uint8_t* data, size_t size, bool twoBit, uint32_t width, uint32_t height, uint8_t* out);
