// Textures from the JPEG-based files and from colour-plus-alpha (AIMG) files: uint32 n,
// n bytes of a colour image, a uint32 not read, the alpha image to the end (both in
// any format the image layer reads; the alpha is the mean of the alpha image's colour
// channels). Each returns a new texture or null.
#pragma once

#include <cstdint>

class cDirectXTexture;
class cGfxTexture;
class cMemoryStream;

// A texture of the header's size whatever the pixel decoding gave (logged when it
// failed); null when the header is unreadable.
cDirectXTexture* LoadJpegTexture(cMemoryStream& stream, bool managed);
cDirectXTexture* LoadJimgTexture(cMemoryStream& stream, bool managed);
// In the compressed texture mode the merged picture becomes DXT3.
cDirectXTexture* LoadAlphaImageTexture(cMemoryStream& stream);
// Without a device nothing is built: whether the type's readers take the bytes' header
// (the image layer's, PVR and GIM for plain textures).
bool IsTexturePicture(cMemoryStream& stream);
bool IsJpegPicture(cMemoryStream& stream);
bool IsJimgPicture(cMemoryStream& stream);
bool IsAlphaPicture(cMemoryStream& stream);
// Byte 3 of every 4-byte colour pixel := the mean of the alpha pixel's first three
// bytes, over the rows and columns both textures hold.
bool MergeAlpha(cGfxTexture* colour, cGfxTexture* alpha, uint32_t colourHeight, uint32_t alphaHeight);
