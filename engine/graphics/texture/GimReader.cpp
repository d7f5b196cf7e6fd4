/*
 * Reads a picture file made of nested blocks and decodes its frames into 32-bit textures.
 * ReadGimPicture walks the block tree and copies the image and optional palette data, checking the
 * headers so that the decoders can rely on nonzero sizes, known formats and offsets within the
 * data. CreateGimTexture serves the first frame from a small cache or has DecodeGimImage fill a
 * new texture. That expands the palette, puts swizzled rows back in order, decodes into the locked
 * level and fills the margin around the picture.
 */
#include "graphics/texture/GimReader.h"
#include "platform/gfx/GfxBytes.h"

#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/GfxDxt.h"
#include "platform/image/GfxImage.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint16_t kPictureBlock = 3, kImageBlock = 4, kPaletteBlock = 5;
constexpr size_t kFileHeader = 16, kBlockHeader = 16, kDataHeader = 48;
constexpr uint16_t kLastImageFormat = 10, kLastPaletteFormat = 3;
constexpr uint16_t kFirstDxtFormat = 8;
// Swizzled images are stored in blocks 16 bytes wide and 8 rows high.
constexpr uint32_t kSwizzleWidth = 16, kSwizzleRows = 8;

// A block's header fields; the offsets count from the block's start. start has 64 bits so that
// adding a 32-bit offset or size to a place in the file cannot wrap.
struct sBlock
{
    uint64_t start = 0;
    uint16_t id = 0;
    uint32_t size = 0;
    uint32_t childOffset = 0;
    uint32_t dataOffset = 0;
};

bool ReadBlock(const uint8_t* data, size_t size, uint64_t start, sBlock& block)
{
    if (start + kBlockHeader > size)
        return false;
    const uint8_t* header = data + start;
    block.start = start;
    block.id = GfxReadU16(header);
    block.size = GfxReadU32(header + 4);
    block.childOffset = GfxReadU32(header + 8);
    block.dataOffset = GfxReadU32(header + 12);
    // A block shorter than its header would never let the walk move on.
    return block.size >= kBlockHeader;
}

// The first child of the parent with the id; false when there is none or the tree is broken.
bool FindChild(const uint8_t* data, size_t size, const sBlock& parent, uint16_t id, sBlock& child)
{
    const uint64_t end = std::min<uint64_t>(parent.start + parent.size, size);
    // Siblings lie one after the other: a parent at 16 with child offset 16 has its first child at
    // 32, and if that is 48 long the next is at 80. child is overwritten on the way, so it counts
    // only when the result is true.
    for (uint64_t at = parent.start + parent.childOffset; at < end; at += child.size) {
        if (!ReadBlock(data, size, at, child))
            return false;
        if (child.id == id)
            return true;
    }
    return false;
}

bool CopyBlockData(const uint8_t* data, size_t size, const sBlock& block, uint16_t lastFormat, GimImageBlock& out)
{
    // The block's own data lies between dataOffset and childOffset. It must hold the whole 48-byte
    // header, as fields up to its last two bytes are read below.
    if (block.dataOffset > block.childOffset || block.start + block.childOffset > size ||
        block.childOffset - block.dataOffset < kDataHeader)
        return false;
    const uint8_t* start = data + block.start + block.dataOffset;
    out.data.assign(start, start + (block.childOffset - block.dataOffset));
    const uint8_t* header = out.data.data();
    out.format = GfxReadU16(header + 4);
    out.order = GfxReadU16(header + 6);
    out.width = GfxReadU16(header + 8);
    out.height = GfxReadU16(header + 10);
    out.bitsPerPixel = GfxReadU16(header + 12);
    out.pitchAlign = GfxReadU16(header + 14);
    out.heightAlign = GfxReadU16(header + 16);
    out.levelType = GfxReadU16(header + 40);
    out.levelCount = GfxReadU16(header + 42);
    out.frameCount = GfxReadU16(header + 46);
    const uint64_t table = GfxReadU32(header + 24);
    // One offset per level of each frame: 3 levels and 2 frames make 6 entries in 24 bytes. Zero
    // entries are refused because Wrap divides by both counts, and a pitchAlign of 0 because
    // RowPitch divides by it.
    const uint64_t entries = uint64_t(out.levelCount) * out.frameCount;
    if (out.format > lastFormat || out.width == 0 || out.height == 0 || out.pitchAlign == 0 || entries == 0 ||
        table + entries * 4 > out.data.size())
        return false;
    out.offsets.resize(entries);
    for (uint64_t i = 0; i < entries; ++i) {
        out.offsets[i] = GfxReadU32(header + table + 4 * i);
        // Keeps data.size() - offset above 0, which the later size checks subtract without
        // testing.
        if (out.offsets[i] >= out.data.size())
            return false;
    }
    return true;
}

// Brings a level or frame number into 0 to count - 1, negative ones from the end: with count 3, 4
// gives 1 and -1 gives 2. count must not be 0.
int Wrap(int value, int count)
{
    const int remainder = value % count;
    return remainder < 0 ? remainder + count : remainder;
}

// Repeats the top bits below the value so that the full range is reached: 31 becomes 255 and 16
// becomes 132.
uint32_t Expand5(uint32_t v)
{
    return (v << 3) | (v >> 2);
}

uint32_t Expand6(uint32_t v)
{
    return (v << 2) | (v >> 4);
}

uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// A pixel of the colour formats 0-3 as 0xAARRGGBB.
uint32_t ExpandColour(uint16_t format, const uint8_t* pixel)
{
    const uint32_t v = GfxReadU16(pixel);
    // Red is in the lowest bits of the 16-bit formats: 0x001F in format 0 becomes 0xFFFF0000.
    // Four-bit channels are multiplied by 17, which takes 15 to 255.
    switch (format) {
    case 0:
        return Argb(255, Expand5(v & 0x1F), Expand6((v >> 5) & 0x3F), Expand5((v >> 11) & 0x1F));
    case 1:
        return Argb((v & 0x8000) ? 255 : 0, Expand5(v & 0x1F), Expand5((v >> 5) & 0x1F), Expand5((v >> 10) & 0x1F));
    case 2:
        return Argb((v >> 12) * 17, (v & 0xF) * 17, ((v >> 4) & 0xF) * 17, ((v >> 8) & 0xF) * 17);
    default:
        return Argb(pixel[3], pixel[0], pixel[1], pixel[2]);
    }
}

// Bits per pixel of each format; a DXT format's blocks spread over their pixels.
uint32_t FormatBits(uint16_t format)
{
    // Indexed by format, which CopyBlockData has limited to 10. A DXT1 block has 8 bytes for 16
    // pixels, so 4 bits each; the other two have 16 bytes, so 8.
    static const uint32_t kBits[] = {16, 16, 16, 32, 4, 8, 16, 32, 4, 8, 8};
    return kBits[format];
}

// Halved (rounding up) once per level for level type 1.
void LevelSize(const GimImageBlock& block, int level, uint32_t& width, uint32_t& height)
{
    // Rounding up never reaches 0: 5 goes to 3, 2 and then stays at 1. With another level type
    // each level has the full size.
    width = block.width;
    height = block.height;
    for (int i = 0; block.levelType == 1 && i < level; ++i) {
        width = (width + 1) / 2;
        height = (height + 1) / 2;
    }
}

// Whether every level of every frame has, from its offset, at least the bytes its
// pixels take at the format's depth: any layout needs that much, and a file that claims
// a far larger image than it holds is refused before a texture of that size is made.
bool HoldsEveryLevel(const GimImageBlock& image)
{
    const uint64_t bits = FormatBits(image.format);
    for (uint32_t frame = 0; frame < image.frameCount; ++frame) {
        uint64_t width = image.width, height = image.height;
        for (uint32_t level = 0; level < image.levelCount; ++level) {
            const uint32_t offset = image.offsets[level + image.levelCount * frame];
            if ((width * height * bits + 7) / 8 > image.data.size() - offset)
                return false;
            if (image.levelType == 1) {
                width = (width + 1) / 2;
                height = (height + 1) / 2;
            }
        }
    }
    return true;
}

// Bytes from one row to the next, rounded up to a multiple of pitchAlign: 100 pixels of 4 bits are
// 400 bits, which with an alignment of 16 bytes become 512 bits or 64 bytes.
uint64_t RowPitch(const GimImageBlock& block, uint32_t width)
{
    const uint64_t alignBits = uint64_t(block.pitchAlign) * 8;
    return (uint64_t(block.bitsPerPixel) * width + alignBits - 1) / alignBits * alignBits / 8;
}

bool ExpandPalette(const GimImageBlock& palette, int level, int frame, uint32_t table[256])
{
    const uint32_t offset = palette.offsets[Wrap(level, palette.levelCount) +
                                            palette.levelCount * Wrap(frame, palette.frameCount)];
    // The width is the number of colours. Entries past it keep what the caller put in the table,
    // which is 0 in DecodeGimImage.
    const uint32_t count = std::min<uint32_t>(palette.width, 256);
    const uint32_t bytes = palette.format == 3 ? 4 : 2;
    if (uint64_t(offset) + uint64_t(count) * bytes > palette.data.size())
        return false;
    for (uint32_t i = 0; i < count; ++i)
        table[i] = ExpandColour(palette.format, palette.data.data() + offset + i * bytes);
    return true;
}

// Swizzled bands of 16-byte x 8-row blocks back into rows pitch bytes apart.
bool Unswizzle(const uint8_t* source, uint64_t available, uint64_t pitch, uint32_t rows, std::vector<uint8_t>& linear)
{
    const uint64_t bands = (uint64_t(rows) + kSwizzleRows - 1) / kSwizzleRows;
    if (pitch % kSwizzleWidth != 0 || bands * kSwizzleRows * pitch > available)
        return false;
    linear.assign(bands * kSwizzleRows * pitch, 0);
    const uint64_t blocksPerBand = pitch / kSwizzleWidth;
    const uint8_t* block = source;
    for (uint64_t band = 0; band < bands; ++band) {
        for (uint64_t column = 0; column < blocksPerBand; ++column) {
            // The source runs through a block's 8 rows before the next block begins. With a pitch
            // of 32, source byte 128 starts the second block and goes to byte 16 of the first row.
            for (uint32_t row = 0; row < kSwizzleRows; ++row, block += kSwizzleWidth)
                std::memcpy(linear.data() + (band * kSwizzleRows + row) * pitch + column * kSwizzleWidth, block,
                            kSwizzleWidth);
        }
    }
    return true;
}

void WritePixel(uint8_t* bits, int32_t pitch, uint32_t x, uint32_t y, uint32_t argb)
{
    std::memcpy(bits + size_t(y) * pitch + size_t(x) * 4, &argb, 4);
}

bool DecodeIndexedOrColour(const GimPicture& picture, const uint8_t* source, uint64_t available, uint64_t pitch,
                           uint32_t width, uint32_t height, const uint32_t palette[256], uint8_t* bits,
                           int32_t lockPitch)
{
    const GimImageBlock& image = picture.image;
    const uint32_t pixelBits = FormatBits(image.format);
    // The last row needs just its pixels, not a whole pitch. height - 1 relies on a height of at
    // least 1.
    if (pitch * (height - 1) + (uint64_t(width) * pixelBits + 7) / 8 > available)
        return false;
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* row = source + y * pitch;
        for (uint32_t x = 0; x < width; ++x) {
            uint32_t argb;
            if (image.format <= 3) {
                argb = ExpandColour(image.format, row + size_t(x) * pixelBits / 8);
            } else {
                uint32_t index;
                switch (image.format) {
                case 4:
                    // The low half of the byte is the left pixel: 0xB4 gives 4 for an even x and
                    // 11 for an odd one.
                    index = (row[x / 2] >> (4 * (x & 1))) & 0xF;
                    break;
                case 5:
                    index = row[x];
                    break;
                case 6:
                    index = GfxReadU16(row + 2 * size_t(x));
                    break;
                default:
                    index = GfxReadU32(row + 4 * size_t(x));
                    break;
                }
                // Shifting 32 bits by a count outside 0 to 31 is undefined in C++, so such a shift
                // gives 0 instead.
                const uint32_t shifted = picture.shift >= 0 && picture.shift < 32 ? index >> picture.shift : 0;
                // With shift 4, mask 0xF and start 16, index 0x53 becomes 5 and then entry 21.
                argb = palette[(shifted & picture.mask) | picture.start];
            }
            WritePixel(bits, lockPitch, x, y, argb);
        }
    }
    return true;
}

// Bands of 4 rows one row pitch apart, each of 4x4 blocks whose colour half comes first
// with its indices before its end points; rearranged into the usual DXT layout.
bool DecodeDxt(const GimImageBlock& image, const uint8_t* source, uint64_t available, uint64_t pitch, uint32_t width,
               uint32_t height, uint8_t* bits, int32_t lockPitch)
{
    const uint32_t format = image.format == 8 ? D3DFMT_DXT1 : image.format == 9 ? D3DFMT_DXT3 : D3DFMT_DXT5;
    const uint32_t blockBytes = image.format == 8 ? 8 : 16;
    const uint32_t blocksWide = (width + 3) / 4, bands = (height + 3) / 4;
    if (pitch * (bands - 1) + uint64_t(blocksWide) * blockBytes > available)
        return false;
    std::vector<uint8_t> blocks(size_t(blocksWide) * bands * blockBytes);
    for (uint32_t band = 0; band < bands; ++band) {
        for (uint32_t column = 0; column < blocksWide; ++column) {
            const uint8_t* in = source + band * pitch + size_t(column) * blockBytes;
            uint8_t* out = blocks.data() + (size_t(band) * blocksWide + column) * blockBytes;
            // The colour half is the last 8 bytes of the output block, which for DXT1 is the whole
            // block. The input has its 4 index bytes first and the end points after, so the two
            // copies swap them.
            uint8_t* colour = out + blockBytes - 8;
            std::memcpy(colour, in + 4, 4);
            std::memcpy(colour + 4, in, 4);
            if (image.format == 9) {
                std::memcpy(out, in + 8, 8);
            } else if (image.format == 10) {
                // The alpha half has its 6 index bytes first and its two end points at 14 and 15;
                // the usual layout has the end points in front.
                out[0] = in[14];
                out[1] = in[15];
                std::memcpy(out + 2, in + 8, 6);
            }
        }
    }
    std::vector<uint32_t> pixels;
    if (!GfxDecodeDxt(format, blocks.data(), blocks.size(), width, height, pixels))
        return false;
    for (uint32_t y = 0; y < height; ++y)
        std::memcpy(bits + size_t(y) * lockPitch, pixels.data() + size_t(y) * width, size_t(width) * 4);
    return true;
}

// Repeats the last column and row once and the first ones at the far edges of the
// power-of-two level.
void FillEdges(uint8_t* bits, int32_t pitch, uint32_t width, uint32_t height, uint32_t levelWidth,
               uint32_t levelHeight)
{
    auto pixel = [&](uint32_t x, uint32_t y) { return bits + size_t(y) * pitch + size_t(x) * 4; };
    // Columns go first so that the row copies below, which span the whole level, take the new
    // texels along into the corners. With 100 columns in 128, column 100 repeats 99 and column 127
    // repeats 0; when just one column is spare it ends up with the first one.
    if (levelWidth > width) {
        for (uint32_t y = 0; y < height; ++y) {
            std::memcpy(pixel(width, y), pixel(width - 1, y), 4);
            std::memcpy(pixel(levelWidth - 1, y), pixel(0, y), 4);
        }
    }
    if (levelHeight > height) {
        std::memcpy(pixel(0, height), pixel(0, height - 1), size_t(levelWidth) * 4);
        std::memcpy(pixel(0, levelHeight - 1), pixel(0, 0), size_t(levelWidth) * 4);
    }
}

}  // namespace

GimPicture::~GimPicture()
{
    // The cache owns one reference per texture; callers hold their own, so their textures outlive
    // the picture.
    for (CacheEntry& entry : cache)
        entry.texture->Release();
}

bool ReadGimPicture(const uint8_t* data, size_t size, GimPicture& picture)
{
    // 32 bytes are the file header and one block header. The 12 compared bytes include the
    // string's ending 0.
    if (!data || size < 32 || std::memcmp(data, "MIG.00.1PSP", 12) != 0)
        return false;
    sBlock root, pictureBlock, block;
    if (!ReadBlock(data, size, kFileHeader, root) || !FindChild(data, size, root, kPictureBlock, pictureBlock))
        return false;
    if (FindChild(data, size, pictureBlock, kImageBlock, block)) {
        if (!CopyBlockData(data, size, block, kLastImageFormat, picture.image) || !HoldsEveryLevel(picture.image))
            return false;
        picture.hasImage = true;
    }
    // The palette is optional, but one that is found and cannot be read refuses the whole picture.
    if (FindChild(data, size, pictureBlock, kPaletteBlock, block)) {
        if (!CopyBlockData(data, size, block, kLastPaletteFormat, picture.palette))
            return false;
        picture.hasPalette = true;
    }
    return picture.hasImage;
}

cGfxTexture* CreateGimTexture(GimPicture& picture, cGfxDevice* device)
{
    if (!picture.hasImage || !device)
        return nullptr;
    for (auto entry = picture.cache.begin(); entry != picture.cache.end(); ++entry) {
        if (entry->imageFrame == 0 && entry->paletteFrame == 0 && entry->shift == picture.shift &&
            entry->mask == picture.mask && entry->start == picture.start) {
            // Moves the entry to the front, so the back stays the one unused for longest. splice
            // keeps the iterator valid for the lines below.
            picture.cache.splice(picture.cache.begin(), picture.cache, entry);
            entry->texture->AddRef();
            return entry->texture;
        }
    }
    // The cache holds two textures at most; room is made before the new one is created, so a
    // failure below leaves one fewer.
    if (picture.cache.size() >= 2) {
        picture.cache.back().texture->Release();
        picture.cache.pop_back();
    }
    cGfxTexture* texture = nullptr;
    if (!GfxSucceeded(device->CreateTexture(GfxPowerOfTwoAtLeast(picture.image.width),
                                            GfxPowerOfTwoAtLeast(picture.image.height), 1, 0, D3DFMT_A8R8G8B8,
                                            D3DPOOL_MANAGED, &texture)))
        return nullptr;
    if (!DecodeGimImage(texture, picture, 0, 0, 0)) {
        texture->Release();
        return nullptr;
    }
    picture.cache.push_front({0, 0, picture.shift, picture.mask, picture.start, texture});
    // The reference from CreateTexture stays with the cache, and this one is for the caller, who
    // has to release it.
    texture->AddRef();
    return texture;
}

bool DecodeGimImage(cGfxTexture* texture, const GimPicture& picture, int imageFrame, int paletteFrame, int level)
{
    if (!texture || !picture.hasImage || level < 0)
        return false;
    uint32_t palette[256] = {};
    if (picture.hasPalette && !ExpandPalette(picture.palette, level, paletteFrame, palette))
        return false;
    const GimImageBlock& image = picture.image;
    // The source level wraps around, while the texture is addressed by the level as given: with 1
    // level in the file, each texture level asked for is decoded from it.
    const int levelIndex = Wrap(level, image.levelCount);
    const uint32_t offset = image.offsets[levelIndex + image.levelCount * Wrap(imageFrame, image.frameCount)];
    uint32_t width, height;
    LevelSize(image, levelIndex, width, height);
    const uint64_t pitch = RowPitch(image, width);
    sGfxSurfaceDesc desc;
    // The decoders write 4 bytes a pixel over width x height without further checks, so format and
    // size are settled here.
    if (!GfxSucceeded(texture->GetLevelDesc(uint32_t(level), desc)) || desc.Format != D3DFMT_A8R8G8B8 ||
        desc.Width < width || desc.Height < height)
        return false;

    const uint8_t* source = image.data.data() + offset;
    uint64_t available = image.data.size() - offset;
    std::vector<uint8_t> linear;
    if (image.order != 0 && image.format < kFirstDxtFormat) {
        if (image.heightAlign == 0)
            return false;
        const uint64_t rows = (uint64_t(height) + image.heightAlign - 1) / image.heightAlign * image.heightAlign;
        if (!Unswizzle(source, available, pitch, uint32_t(rows), linear))
            return false;
        source = linear.data();
        available = linear.size();
    }
    sGfxLockedRect locked;
    // The steps that can give up come before the lock: from here on there is no return ahead of
    // UnlockRect.
    if (!GfxSucceeded(texture->LockRect(uint32_t(level), locked, nullptr, 0)))
        return false;
    uint8_t* bits = static_cast<uint8_t*>(locked.pBits);
    const bool decoded = image.format >= kFirstDxtFormat
                             ? DecodeDxt(image, source, available, pitch, width, height, bits, locked.Pitch)
                             : DecodeIndexedOrColour(picture, source, available, pitch, width, height, palette, bits,
                                                     locked.Pitch);
    if (decoded)
        FillEdges(bits, locked.Pitch, width, height, desc.Width, desc.Height);
    texture->UnlockRect(uint32_t(level));
    return decoded;
}
