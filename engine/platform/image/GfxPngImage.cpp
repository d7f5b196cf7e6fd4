/*
 * Reads PNG through libpng's simplified interface: the size query and the decode both start with
 * Begin, and both free the png_image whether or not it succeeded.
 */
#include "platform/image/GfxImage.h"
#include "platform/image/GfxImageFile.h"

#include <png.h>

#include <cstring>

namespace {

bool Begin(const sGfxImageFile& file, png_image& image)
{
    // Zeroing comes first so that png_image_free has nothing to release when the signature test
    // fails before libpng has begun.
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    // The size test keeps png_sig_cmp from reading eight bytes out of a shorter range.
    return file.size >= 8 && png_sig_cmp(file.data, 0, 8) == 0 &&
           png_image_begin_read_from_memory(&image, file.data, file.size) != 0;
}

}  // namespace

bool GfxReadPngInfo(sGfxImageFile& file)
{
    png_image image;
    const bool ok = Begin(file, image);
    if (ok) {
        file.width = image.width;
        file.height = image.height;
        file.fileFormat = D3DXIFF_PNG;
        file.format = D3DFMT_A8R8G8B8;
    }
    png_image_free(&image);
    return ok && file.width > 0 && file.height > 0;
}

bool GfxDecodePng(const sGfxImageFile& file, uint8_t* bgra, uint32_t pitch)
{
    png_image image;
    if (!Begin(file, image)) {
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_BGRA;
    // The stride counts components, one byte each here.
    const bool ok = png_image_finish_read(&image, nullptr, bgra, png_int_32(pitch), nullptr) != 0;
    png_image_free(&image);
    return ok;
}
