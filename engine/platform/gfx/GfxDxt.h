// The block-compressed formats DXT1, DXT3 and DXT5 on the processor: decoding
// for drivers without S3TC and for readers of compressed image files, and the
// DXT3 encoding that textures loaded in the compressed mode take.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Decodes a width x height image of 4x4 blocks, rows of blocks top first, into
// 0xAARRGGBB pixels (B, G, R, A bytes in memory), rows top first. False, with
// pixels untouched, for another format or fewer bytes than the image needs
// (GfxRowPitch x GfxRowCount).
bool GfxDecodeDxt(uint32_t format, const uint8_t* blocks, size_t size, uint32_t width, uint32_t height,
                  std::vector<uint32_t>& pixels);

// Encodes width x height B, G, R, A pixels, rows pitch bytes apart, as DXT3 blocks,
// rows of blocks blockPitch bytes apart. Pixels past the right and bottom edges of
// the image count as transparent black.
void GfxEncodeDxt3(const uint8_t* pixels, uint32_t pitch, uint32_t width, uint32_t height, uint8_t* blocks,
                   uint32_t blockPitch);
