// The pixel format loaded textures take: 2 true colour (A8R8G8B8) or 14 DXT3.
#pragma once

#include <cstdint>

constexpr int32_t TEXTURE_FORMAT_TRUE_COLOR = 2;
constexpr int32_t TEXTURE_FORMAT_DXT3 = 14;

int32_t GetTextureFormatMode();
void SetTextureFormatMode(int32_t mode);
