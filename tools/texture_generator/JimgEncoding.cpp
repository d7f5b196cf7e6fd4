/*
 * Packs a picture as two JPEGs, because the format has no alpha channel: the colours go to
 * TurboJPEG as BGRA, and the top byte of each pixel goes through the same helper as a grey
 * picture. If either half comes back empty, so does the whole result, so half a file is never
 * returned.
 */
#include "texture_generator/JimgEncoding.h"

#include <turbojpeg.h>

namespace {

// Fixed quality and the exact integer DCT, so that every run writes the same bytes.
constexpr int kColourQuality = 90;
constexpr int kAlphaQuality = 95;

std::vector<uint8_t> EncodeJpeg(const uint8_t* pixels, uint32_t width, uint32_t height, int pitch, int format,
                                int subsampling, int quality)
{
    tjhandle handle = tjInitCompress();
    if (!handle)
        return {};
    // Left null with size 0, so that TurboJPEG allocates the output itself; it must be released
    // with tjFree, after the copy.
    unsigned char* output = nullptr;
    unsigned long size = 0;
    const int result = tjCompress2(handle, pixels, int(width), pitch, int(height), format, &output, &size,
                                   subsampling, quality, TJFLAG_ACCURATEDCT);
    std::vector<uint8_t> bytes;
    if (result == 0)
        bytes.assign(output, output + size);
    tjFree(output);
    tjDestroy(handle);
    return bytes;
}

void AppendU32(std::vector<uint8_t>& bytes, uint32_t value)
{
    // Lowest byte first whatever the host's order: 0x0102 becomes 02 01 00 00.
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(uint8_t(value >> shift));
}

}  // namespace

std::vector<uint8_t> EncodeJimg(uint32_t width, uint32_t height, const uint32_t* pixels)
{
    // 0xAARRGGBB in memory is B, G, R, A.
    const auto* bytes = reinterpret_cast<const uint8_t*>(pixels);
    const std::vector<uint8_t> colour =
        EncodeJpeg(bytes, width, height, int(width * 4), TJPF_BGRA, TJSAMP_420, kColourQuality);
    // Widened before multiplying, so the product does not wrap at 32 bits.
    std::vector<uint8_t> alpha(size_t(width) * height);
    for (size_t i = 0; i < alpha.size(); ++i)
        alpha[i] = uint8_t(pixels[i] >> 24);
    const std::vector<uint8_t> alphaJpeg =
        EncodeJpeg(alpha.data(), width, height, int(width), TJPF_GRAY, TJSAMP_GRAY, kAlphaQuality);
    if (colour.empty() || alphaJpeg.empty())
        return {};
    std::vector<uint8_t> file;
    AppendU32(file, uint32_t(colour.size()));
    file.insert(file.end(), colour.begin(), colour.end());
    AppendU32(file, uint32_t(alphaJpeg.size()));
    file.insert(file.end(), alphaJpeg.begin(), alphaJpeg.end());
    return file;
}
