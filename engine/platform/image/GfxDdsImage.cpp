// DDS files: a 128-byte header and level 0 right after it. Read and written for the
// formats in the table; cube maps and volumes are refused.
#include "platform/gfx/GfxDxt.h"
#include "platform/gfx/GfxBytes.h"
#include "platform/gfx/GfxFormat.h"
#include "platform/image/GfxImage.h"
#include "platform/image/GfxImageFile.h"

#include <cstring>

namespace {

// Read as a little-endian word, the four characters at the start of the file compare equal to this
// value.
constexpr uint32_t kMagic = GfxFourCc('D', 'D', 'S', ' ');
constexpr uint32_t kHeaderSize = 128;
constexpr uint32_t kAlphaPixels = 0x1, kFourCc = 0x4, kRgb = 0x40;
constexpr uint32_t kCubeOrVolume = 0x200 | 0x200000;
// Flags for the header's second field: those common to every file written, then one of the last
// two, which tells whether the size field holds the bytes of a row or of the whole level.
constexpr uint32_t kFlagsCapsSizeFormat = 0x1 | 0x2 | 0x4 | 0x1000, kFlagPitch = 0x8, kFlagLinearSize = 0x80000;
constexpr uint32_t kCapsTexture = 0x1000;
constexpr uint32_t kMaxSide = 1u << 30;

// Ties an engine format to the way a DDS header describes it. An entry uses either fourCc, with
// bits and masks zero, or bits and masks, with fourCc zero; both searches and the writer depend on
// this split.
struct sDdsFormat
{
    uint32_t format;
    uint32_t flags;
    uint32_t fourCc;
    uint32_t bits;
    uint32_t masks[4];  // red, green, blue, alpha
};

// Used in both directions, so adding an entry makes a format readable and writable at once. An
// uncompressed addition also needs a case in ToArgb, whose default branch treats the pixel as
// A4R4G4B4.
constexpr sDdsFormat kFormats[] = {
    {D3DFMT_A8R8G8B8, kRgb | kAlphaPixels, 0, 32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}},
    {D3DFMT_X8R8G8B8, kRgb, 0, 32, {0xFF0000, 0xFF00, 0xFF, 0}},
    {D3DFMT_R8G8B8, kRgb, 0, 24, {0xFF0000, 0xFF00, 0xFF, 0}},
    {D3DFMT_R5G6B5, kRgb, 0, 16, {0xF800, 0x7E0, 0x1F, 0}},
    {D3DFMT_A1R5G5B5, kRgb | kAlphaPixels, 0, 16, {0x7C00, 0x3E0, 0x1F, 0x8000}},
    {D3DFMT_A4R4G4B4, kRgb | kAlphaPixels, 0, 16, {0xF00, 0xF0, 0xF, 0xF000}},
    {D3DFMT_DXT1, kFourCc, D3DFMT_DXT1, 0, {}},
    {D3DFMT_DXT3, kFourCc, D3DFMT_DXT3, 0, {}},
    {D3DFMT_DXT5, kFourCc, D3DFMT_DXT5, 0, {}},
};

// Writes the low byte first whatever the byte order of the machine, and needs no alignment of the
// target.
void WriteU32(uint8_t* bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = uint8_t(value >> (8 * i));
}

// Takes the pixel format block of the header, whose fields lie at 4 (flags), 8 (code), 12 (bits)
// and 16 to 28 (masks).
const sDdsFormat* FindStored(const uint8_t* pixelFormat)
{
    const uint32_t flags = GfxReadU32(pixelFormat + 4);
    for (const sDdsFormat& entry : kFormats) {
        if (flags & kFourCc) {
            // The test for a nonzero code keeps a file whose code is 0 from matching the
            // uncompressed entries.
            if (entry.fourCc != 0 && entry.fourCc == GfxReadU32(pixelFormat + 8))
                return &entry;
            // A file with a four-character code is never matched by its masks.
            continue;
        }
        // The alpha mask counts only when the flags announce alpha. A 32-bit file with a leftover
        // mask but no alpha flag is therefore still found as X8R8G8B8.
        const uint32_t alphaMask = (flags & kAlphaPixels) ? GfxReadU32(pixelFormat + 28) : 0;
        if ((flags & kRgb) && entry.fourCc == 0 && entry.bits == GfxReadU32(pixelFormat + 12) &&
            entry.masks[0] == GfxReadU32(pixelFormat + 16) && entry.masks[1] == GfxReadU32(pixelFormat + 20) &&
            entry.masks[2] == GfxReadU32(pixelFormat + 24) && entry.masks[3] == alphaMask)
            return &entry;
    }
    return nullptr;
}

const sDdsFormat* FindFormat(uint32_t format)
{
    for (const sDdsFormat& entry : kFormats) {
        if (entry.format == format)
            return &entry;
    }
    return nullptr;
}

// Widens a channel to eight bits by repeating its top bits below, so that full stays full: 31 in
// five bits gives 248 | 7 = 255, and 16 gives 128 | 4 = 132. One bit is handled apart, since 2 *
// bits - 8 would go below zero. The formula holds for 4 to 8 bits.
uint32_t Expand(uint32_t value, uint32_t bits)
{
    return bits == 1 ? value * 255 : (value << (8 - bits)) | (value >> (2 * bits - 8));
}

// One stored pixel as 0xAARRGGBB.
uint32_t ToArgb(uint32_t format, const uint8_t* pixel)
{
    // Worked out ahead for the 16-bit cases. Every format in the table has at least two bytes per
    // pixel, so the read stays inside the pixel.
    const uint32_t v16 = uint32_t(pixel[0]) | (uint32_t(pixel[1]) << 8);
    switch (format) {
    case D3DFMT_A8R8G8B8:
        return GfxReadU32(pixel);
    case D3DFMT_X8R8G8B8:
        // The unused top byte may hold anything in the file; it is forced to opaque.
        return GfxReadU32(pixel) | 0xFF000000u;
    case D3DFMT_R8G8B8:
        return GfxArgb(255, pixel[2], pixel[1], pixel[0]);
    case D3DFMT_R5G6B5:
        return GfxArgb(255, Expand(v16 >> 11, 5), Expand((v16 >> 5) & 0x3F, 6), Expand(v16 & 0x1F, 5));
    case D3DFMT_A1R5G5B5:
        return GfxArgb(Expand(v16 >> 15, 1), Expand((v16 >> 10) & 0x1F, 5), Expand((v16 >> 5) & 0x1F, 5),
                       Expand(v16 & 0x1F, 5));
    default:  // A4R4G4B4
        // Multiplying by 17 repeats the four bits in both halves of the byte: 0xF gives 255 and
        // 0x8 gives 136.
        return GfxArgb((v16 >> 12) * 17, ((v16 >> 8) & 0xF) * 17, ((v16 >> 4) & 0xF) * 17, (v16 & 0xF) * 17);
    }
}

}  // namespace

// Fills the record only after all checks pass; a refused file leaves it as it was. The size test
// must come first, since the other reads reach up to byte 115 of the header.
bool GfxReadDdsInfo(sGfxImageFile& file)
{
    if (file.size < kHeaderSize || GfxReadU32(file.data) != kMagic || GfxReadU32(file.data + 4) != 124 ||
        GfxReadU32(file.data + 76) != 32 || (GfxReadU32(file.data + 112) & kCubeOrVolume))
        return false;
    const sDdsFormat* stored = FindStored(file.data + 76);
    const uint32_t height = GfxReadU32(file.data + 12), width = GfxReadU32(file.data + 16);
    // Sides up to 2^30 keep the row arithmetic inside 32 bits; the level must lie inside the file.
    if (!stored || width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
        return false;
    const uint64_t levelSize = uint64_t(GfxRowPitch(stored->format, width)) * GfxRowCount(stored->format, height);
    // The subtraction can't wrap, because the size was found to be at least kHeaderSize above.
    if (levelSize > file.size - kHeaderSize)
        return false;
    file.width = width;
    file.height = height;
    file.fileFormat = D3DXIFF_DDS;
    file.format = stored->format;
    // Points into the caller's data without a copy, so that memory must stay valid until the
    // pixels have been copied or decoded.
    file.pixels = file.data + kHeaderSize;
    return true;
}

// Copies the stored bytes without conversion, so the target must have the file's format. Source
// rows are tightly packed while target rows are pitch bytes apart, so one copy of the whole level
// would skew the picture.
void GfxCopyDdsLevel(const sGfxImageFile& file, uint8_t* bits, uint32_t pitch)
{
    const uint32_t rowBytes = GfxRowPitch(file.format, file.width);
    // Counts rows of blocks for the DXT formats, not pixel rows, which is the unit the pitch
    // refers to.
    const uint32_t rows = GfxRowCount(file.format, file.height);
    for (uint32_t row = 0; row < rows; ++row)
        std::memcpy(bits + size_t(row) * pitch, file.pixels + size_t(row) * rowBytes, rowBytes);
}

// Expects a record that GfxReadDdsInfo has accepted, and a target of file.height rows with at
// least width * 4 bytes each. Writes the image's own size and leaves anything beyond it in the
// target untouched.
bool GfxDecodeDds(const sGfxImageFile& file, uint8_t* bgra, uint32_t pitch)
{
    sGfxFormatInfo info;
    GfxGetFormatInfo(file.format, info);
    const uint32_t rowBytes = GfxRowPitch(file.format, file.width);
    // Block formats can't be read pixel by pixel, so the whole level is unpacked into a temporary
    // buffer first and then copied row by row to the target's pitch.
    if (info.bytesPerBlock) {
        std::vector<uint32_t> pixels;
        if (!GfxDecodeDxt(file.format, file.pixels, size_t(rowBytes) * GfxRowCount(file.format, file.height),
                          file.width, file.height, pixels))
            return false;
        for (uint32_t y = 0; y < file.height; ++y)
            std::memcpy(bgra + size_t(y) * pitch, pixels.data() + size_t(y) * file.width, size_t(file.width) * 4);
        return true;
    }
    for (uint32_t y = 0; y < file.height; ++y) {
        const uint8_t* source = file.pixels + size_t(y) * rowBytes;
        uint8_t* target = bgra + size_t(y) * pitch;
        // The 0xAARRGGBB value written low byte first gives the blue, green, red, alpha order that
        // the target expects.
        for (uint32_t x = 0; x < file.width; ++x)
            WriteU32(target + 4 * x, ToArgb(file.format, source + x * info.bytesPerPixel));
    }
    return true;
}

// Writes a header and a single level. An unlisted format returns false before the output is
// touched; otherwise its old contents are replaced.
bool GfxWriteDds(uint32_t format, uint32_t width, uint32_t height, const uint8_t* bits, uint32_t pitch,
                 std::vector<uint8_t>& file)
{
    const sDdsFormat* entry = FindFormat(format);
    if (!entry)
        return false;
    const uint32_t rowBytes = GfxRowPitch(format, width), rows = GfxRowCount(format, height);
    // The zero fill matters: header fields not written below, such as the reserved ones, must read
    // as 0.
    file.assign(kHeaderSize + size_t(rowBytes) * rows, 0);
    uint8_t* header = file.data();
    WriteU32(header, kMagic);
    WriteU32(header + 4, 124);
    WriteU32(header + 8, kFlagsCapsSizeFormat | (entry->fourCc ? kFlagLinearSize : kFlagPitch));
    WriteU32(header + 12, height);
    WriteU32(header + 16, width);
    // The meaning follows the flag chosen above: the size of the whole level for DXT formats, the
    // bytes of one row for the others. A 64 pixel wide A8R8G8B8 image stores 256.
    WriteU32(header + 20, entry->fourCc ? rowBytes * rows : rowBytes);
    WriteU32(header + 28, 1);
    WriteU32(header + 76, 32);
    WriteU32(header + 80, entry->flags);
    WriteU32(header + 84, entry->fourCc);
    WriteU32(header + 88, entry->bits);
    // Red, green, blue and alpha masks go to offsets 92, 96, 100 and 104, where FindStored reads
    // them back.
    for (int i = 0; i < 4; ++i)
        WriteU32(header + 92 + 4 * i, entry->masks[i]);
    WriteU32(header + 108, kCapsTexture);
    // Drops the padding between source rows, so the file holds the tight rows that GfxReadDdsInfo
    // and GfxCopyDdsLevel count on.
    for (uint32_t row = 0; row < rows; ++row)
        std::memcpy(header + kHeaderSize + size_t(row) * rowBytes, bits + size_t(row) * pitch, rowBytes);
    return true;
}
