/*
 * Recognises a JPEG by its first two bytes, reports its size and decodes it, each call with a
 * cJpegReader of its own, so nothing is carried from the query to the decode but the file record.
 */
#include "platform/image/GfxImage.h"
#include "platform/image/GfxImageFile.h"
#include "platform/image/JpegReader.h"

bool GfxReadJpegInfo(sGfxImageFile& file)
{
    if (file.size < 3 || file.data[0] != 0xFF || file.data[1] != 0xD8)
        return false;
    cJpegReader reader(file.data, file.size);
    int width = 0, height = 0;
    // CMYK pixels have no colour conversion here.
    if (reader.ReadHeader(width, height) != 1 || reader.Components() == 4)
        return false;
    file.width = uint32_t(width);
    file.height = uint32_t(height);
    file.fileFormat = D3DXIFF_JPG;
    file.format = D3DFMT_A8R8G8B8;
    return true;
}

bool GfxDecodeJpeg(const sGfxImageFile& file, uint8_t* bgra, uint32_t pitch)
{
    // A new reader knows neither size nor component count until ReadHeader has succeeded, so the
    // header is read again.
    cJpegReader reader(file.data, file.size);
    int width = 0, height = 0;
    return reader.ReadHeader(width, height) == 1 && reader.Components() != 4 &&
           reader.ReadPixels(bgra, int(pitch)) == 1;
}
