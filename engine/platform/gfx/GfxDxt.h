// Decoding of the block-compressed formats DXT1, DXT3 and DXT5 on the processor,
// for drivers without S3TC and for readers of compressed image files.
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
