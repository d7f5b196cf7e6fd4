/*
 * Recognises an image file held in memory, describes it, turns it into a one-level texture, and
 * saves a texture's top level as DDS. Loading runs through a table of readers: the first whose
 * info function accepts the data also does the decoding, with an sGfxImageFile record carrying the
 * findings from one to the other. DDS pixels go unchanged into a texture of the same format; other
 * cases are decoded to 32-bit pixels and, for DXT3, encoded again. The record refers to the
 * caller's data, which must stay valid during the call.
 */
#include "platform/image/GfxImage.h"

#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/GfxDxt.h"
#include "platform/image/GfxImageFile.h"

namespace {

// A pair that belongs together: decode relies on the record that its own readInfo filled.
struct sReader
{
    bool (*readInfo)(sGfxImageFile& file);
    bool (*decode)(const sGfxImageFile& file, uint8_t* bgra, uint32_t pitch);
};

// TGA has no signature: it comes last.
constexpr sReader kReaders[] = {
    {GfxReadDdsInfo, GfxDecodeDds}, {GfxReadPngInfo, GfxDecodePng}, {GfxReadJpegInfo, GfxDecodeJpeg},
    {GfxReadBmpInfo, GfxDecodeStb}, {GfxReadTgaInfo, GfxDecodeStb},
};

// Returns null for empty data or when no reader accepts it.
const sReader* Open(const void* data, size_t size, sGfxImageFile& file)
{
    for (const sReader& reader : kReaders) {
        // Starts each attempt from a fresh record, so a reader that refuses can't leave values
        // behind for the next one.
        file = sGfxImageFile();
        file.data = static_cast<const uint8_t*>(data);
        file.size = size;
        if (data && size > 0 && reader.readInfo(file))
            return &reader;
    }
    return nullptr;
}

// Fills the locked level: the stored pixels as they are, else decoded (and for DXT3 encoded).
bool Fill(const sReader& reader, const sGfxImageFile& file, uint32_t format, uint32_t width, uint32_t height,
          const sGfxLockedRect& locked)
{
    uint8_t* bits = static_cast<uint8_t*>(locked.pBits);
    const uint32_t pitch = uint32_t(locked.Pitch);
    if (file.fileFormat == D3DXIFF_DDS && format == file.format) {
        GfxCopyDdsLevel(file, bits, pitch);
        return true;
    }
    // Decodes straight into the texture memory, as both formats share the byte order the decoders
    // write.
    if (format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8)
        return reader.decode(file, bits, pitch);
    // The buffer has the texture's size, which can exceed the image's. Being zeroed, it gives the
    // encoder transparent black beyond the image's edge, for instance in columns 100 to 127 of a
    // 100 pixel wide image in a 128 wide texture.
    std::vector<uint8_t> bgra(size_t(width) * height * 4, 0);
    if (!reader.decode(file, bgra.data(), width * 4))
        return false;
    GfxEncodeDxt3(bgra.data(), width * 4, width, height, bits, pitch);
    return true;
}

void Describe(const sGfxImageFile& file, sGfxImageInfo& info)
{
    info.Width = file.width;
    info.Height = file.height;
    info.Format = file.format;
    info.ImageFileFormat = file.fileFormat;
}

}  // namespace

// Reads the description without needing a device. On failure info keeps its old contents.
GfxResult GfxGetImageInfoFromFileInMemory(const void* data, size_t size, sGfxImageInfo& info)
{
    sGfxImageFile file;
    if (!Open(data, size, file))
        return D3DXERR_INVALIDDATA;
    Describe(file, info);
    return D3D_OK;
}

GfxResult GfxCreateTextureFromFileInMemory(cGfxDevice* device, const void* data, size_t size, uint32_t sizing,
                                           uint32_t format, uint32_t pool, cGfxTexture** texture,
                                           sGfxImageInfo* info)
{
    if (!texture)
        return D3DERR_INVALIDCALL;
    *texture = nullptr;
    // Comes after the output is cleared, so from here on a caller finds null in it on every
    // failure.
    if (!device || (sizing != D3DX_DEFAULT && sizing != D3DX_DEFAULT_NONPOW2))
        return D3DERR_INVALIDCALL;
    sGfxImageFile file;
    const sReader* reader = Open(data, size, file);
    if (!reader)
        return D3DXERR_INVALIDDATA;
    // The format is settled before the check below, so a file's own format must pass it as well.
    if (format == D3DFMT_UNKNOWN)
        format = file.format;
    // Must stay the same test as in Fill: it lets any DDS format through if no conversion is
    // needed, while a conversion can produce just the three formats named below.
    const bool stored = file.fileFormat == D3DXIFF_DDS && format == file.format;
    if (!stored && format != D3DFMT_A8R8G8B8 && format != D3DFMT_X8R8G8B8 && format != D3DFMT_DXT3)
        return D3DERR_INVALIDCALL;
    uint32_t width = file.width, height = file.height;
    // Sides are rounded up separately: 100 by 60 becomes 128 by 64. With D3DX_DEFAULT_NONPOW2 the
    // image's size is kept.
    if (sizing == D3DX_DEFAULT) {
        width = GfxPowerOfTwoAtLeast(width);
        height = GfxPowerOfTwoAtLeast(height);
    }
    cGfxTexture* created = nullptr;
    GfxResult result = device->CreateTexture(width, height, 1, 0, format, pool, &created);
    if (!GfxSucceeded(result))
        return result;
    sGfxLockedRect locked;
    result = created->LockRect(0, locked, nullptr, 0);
    if (GfxSucceeded(result)) {
        // A decoding failure is only noted here, so that the level is unlocked before the texture
        // is released.
        if (!Fill(*reader, file, format, width, height, locked))
            result = D3DXERR_INVALIDDATA;
        created->UnlockRect(0);
    }
    if (!GfxSucceeded(result)) {
        created->Release();
        return result;
    }
    // Gives the file's size and format, not the texture's: the 100 by 60 image is still reported
    // as such.
    if (info)
        Describe(file, *info);
    *texture = created;
    return D3D_OK;
}

// Saves level 0 alone. The description is fetched before locking, since the writer needs the
// format and size to interpret the locked rows.
GfxResult GfxSaveTextureToDdsInMemory(cGfxTexture* texture, std::vector<uint8_t>& file)
{
    sGfxSurfaceDesc desc;
    if (!texture || !GfxSucceeded(texture->GetLevelDesc(0, desc)))
        return D3DERR_INVALIDCALL;
    sGfxLockedRect locked;
    GfxResult result = texture->LockRect(0, locked, nullptr, D3DLOCK_READONLY);
    if (!GfxSucceeded(result))
        return result;
    const bool written = GfxWriteDds(desc.Format, desc.Width, desc.Height, static_cast<const uint8_t*>(locked.pBits),
                                     uint32_t(locked.Pitch), file);
    // Unlocks before the result is looked at, so a format the writer refuses doesn't leave the
    // texture locked.
    texture->UnlockRect(0);
    return written ? D3D_OK : D3DERR_INVALIDCALL;
}

// Gives 1 for 0 and 1, keeps exact powers, and rounds others up: 100 gives 128. The second loop
// condition stops at 0x80000000, because one more shift would make power 0 and the loop would
// never end.
uint32_t GfxPowerOfTwoAtLeast(uint32_t value)
{
    uint32_t power = 1;
    while (power < value && power < 0x80000000u)
        power <<= 1;
    return power;
}
