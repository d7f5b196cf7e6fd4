/*
 * Decodes JPEG data through TurboJPEG, one handle per cJpegDecoder, with two readers on top that
 * differ in the layout around the JPEG. ReadHeader must succeed before ReadPixels, because Open
 * stores the pointer, size and dimensions that Decode works from. The bytes are not copied, so
 * they must stay in place until the pixels are read.
 */
#include "platform/image/JpegReader.h"
#include "platform/gfx/GfxBytes.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Every 8x8 block of a Huffman-coded component takes at least two bits, so no real file
// holds more than 256 pixels a byte; a header claiming far more is refused before a
// texture of its size is made.
constexpr uint64_t kMostPixelsPerByte = 512;

int ComponentsOf(int colourspace)
{
    switch (colourspace) {
    case TJCS_GRAY:
        return 1;
    case TJCS_CMYK:
    case TJCS_YCCK:
        return 4;
    default:
        return 3;
    }
}

}  // namespace

cJpegDecoder::cJpegDecoder() : m_handle(tjInitDecompress()) {}

cJpegDecoder::~cJpegDecoder()
{
    if (m_handle)
        tjDestroy(m_handle);
}

bool cJpegDecoder::Open(const uint8_t* data, size_t size)
{
    m_data = data;
    m_size = size;
    int subsampling = 0, colourspace = 0;
    // The size must fit in 32 bits because the cast to unsigned long would cut a larger one where
    // that type is 32 bits wide.
    if (!m_handle || !data || size == 0 || size > 0xFFFFFFFFu ||
        tjDecompressHeader3(m_handle, data, static_cast<unsigned long>(size), &m_width, &m_height, &subsampling,
                            &colourspace) != 0)
        return false;
    m_components = ComponentsOf(colourspace);
    // A range of 1000 bytes may claim 512000 pixels: 800 x 640 passes, 801 x 640 is refused. The
    // product is taken in 64 bits so that it cannot wrap.
    return m_width > 0 && m_height > 0 && uint64_t(m_width) * uint64_t(m_height) <= size * kMostPixelsPerByte;
}

bool cJpegDecoder::Decode(uint8_t* pixels, int pitch, int pixelFormat)
{
    return tjDecompress2(m_handle, m_data, static_cast<unsigned long>(m_size), pixels, m_width, pitch, m_height,
                         pixelFormat, 0) == 0;
}

int cJpegReader::ReadHeader(int& width, int& height)
{
    if (!m_decoder.Open(m_data, m_size))
        return -1;
    width = m_decoder.Width();
    height = m_decoder.Height();
    return 1;
}

int cJpegReader::ReadPixels(uint8_t* bits, int pitch)
{
    // CMYK stays raw; grey is spread over the three colour bytes.
    const int format = m_decoder.Components() == 4 ? TJPF_CMYK : TJPF_BGRA;
    return m_decoder.Decode(bits, pitch, format) ? 1 : -1;
}

int cJimgReader::ReadHeader(int& width, int& height)
{
    // Eight bytes are the two length fields alone; with fewer, the subtractions below would wrap.
    if (!m_data || m_size < 8)
        return -1;
    const uint64_t colourSize = GfxReadU32(m_data);
    // This test must precede the read of the second length, which lies behind the colour bytes.
    // With 108 bytes and a colour size of 60, that length is read at 64, the alpha starts at 68
    // and may take at most 40.
    if (colourSize > m_size - 8)
        return -1;
    const uint64_t alphaSize = GfxReadU32(m_data + 4 + colourSize);
    if (alphaSize > m_size - 8 - colourSize)
        return -1;
    m_alpha = m_data + 8 + colourSize;
    m_alphaSize = size_t(alphaSize);
    if (!m_colour.Open(m_data + 4, size_t(colourSize)))
        return -1;
    width = m_colour.Width();
    height = m_colour.Height();
    return 1;
}

int cJimgReader::ReadPixels(uint8_t* bits, int pitch)
{
    const int width = m_colour.Width(), height = m_colour.Height();
    // Three bytes a pixel in a separate buffer, since decoding straight into the 32-bit rows would
    // overwrite byte 3 as well.
    std::vector<uint8_t> colour(size_t(width) * 3 * size_t(height));
    if (!m_colour.Decode(colour.data(), width * 3, TJPF_BGR))
        return -1;
    for (int y = 0; y < height; ++y) {
        const uint8_t* source = colour.data() + size_t(y) * width * 3;
        uint8_t* target = bits + size_t(y) * pitch;
        for (int x = 0; x < width; ++x)
            std::memcpy(target + 4 * x, source + 3 * x, 3);
    }

    // The colour is already in the target here, so a failure from now on leaves a picture without
    // its alpha.
    cJpegDecoder alpha;
    if (!alpha.Open(m_alpha, m_alphaSize))
        return -1;
    const int alphaWidth = alpha.Width(), alphaHeight = alpha.Height();
    std::vector<uint8_t> grey(size_t(alphaWidth) * size_t(alphaHeight));
    if (!alpha.Decode(grey.data(), alphaWidth, TJPF_GRAY))
        return -1;
    // An alpha image of another size covers only the part both share.
    const int rows = std::min(height, alphaHeight), columns = std::min(width, alphaWidth);
    for (int y = 0; y < rows; ++y) {
        const uint8_t* source = grey.data() + size_t(y) * alphaWidth;
        uint8_t* target = bits + size_t(y) * pitch;
        for (int x = 0; x < columns; ++x)
            target[4 * x + 3] = source[x];
    }
    return 1;
}
