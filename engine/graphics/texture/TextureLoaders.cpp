/*
 * Recognises pictures at a stream's position and turns them into engine textures. The Is functions
 * parse from that position without seeking, so several can be tried in turn on one stream. JPEG
 * and JIMG share a templated path that reads a header, creates a texture of that size and decodes
 * into its locked bits. Alpha pictures hold a colour image and a separate alpha image, which are
 * loaded apart and joined by MergeAlpha.
 */
#include "graphics/texture/TextureLoaders.h"
#include "platform/gfx/GfxBytes.h"

#include "core/Logger.h"
#include "graphics/DirectXTexture.h"
#include "graphics/GraphicsDevice.h"
#include "graphics/TextureFormatMode.h"
#include "graphics/texture/GimReader.h"
#include "graphics/texture/PvrReader.h"
#include "io/MemoryStream.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/image/GfxImage.h"
#include "platform/image/JpegReader.h"

#include <algorithm>

namespace {

template <class Reader>
bool HasReaderHeader(cMemoryStream& stream)
{
    const uint32_t position = stream.Position();
    Reader reader(stream.Data() ? stream.Data() + position : nullptr, stream.Size() - position);
    int width = 0, height = 0;
    return reader.ReadHeader(width, height) == 1;
}

// An offset equal to the stream's size passes and hands the parser zero bytes; the null test comes
// first so that no offset is added to a null pointer.
bool IsImageLayerPicture(cMemoryStream& stream, uint64_t offset)
{
    sGfxImageInfo info;
    return stream.Data() && offset <= stream.Size() &&
           GfxSucceeded(GfxGetImageInfoFromFileInMemory(stream.Data() + offset, size_t(stream.Size() - offset), info));
}

// Null means only that the header was refused. A texture that came out empty, could not be locked
// or failed to decode is still returned, so callers need to check IsEmpty as well as null. The
// caller owns the result.
template <class Reader>
cDirectXTexture* LoadWithReader(cMemoryStream& stream, bool managed)
{
    const uint32_t position = stream.Position();
    Reader reader(stream.Data() ? stream.Data() + position : nullptr, stream.Size() - position);
    int width = 0, height = 0;
    if (reader.ReadHeader(width, height) != 1)
        return nullptr;
    auto* texture = new cDirectXTexture(uint32_t(width), uint32_t(height), ENGINE_FORMAT_A8R8G8B8,
                                        managed ? D3DPOOL_MANAGED : D3DPOOL_SYSTEMMEM);
    if (texture->IsEmpty())
        return texture;
    const TextureLock lock = texture->Lock();
    if (!lock.bits)
        return texture;
    // A decoding failure is logged but not returned, and control goes on to Unlock so the texture
    // is not left locked.
    if (reader.ReadPixels(lock.bits, lock.pitch) != 1)
        LOG_ERROR("Texture pixels could not be decoded (%ix%i)\n", width, height);
    texture->Unlock();
    return texture;
}

// Takes a Direct3D format, not an engine one. The 0 for other formats, such as DXT3, makes
// MergeAlpha refuse them.
uint32_t BytesPerPixel(uint32_t format)
{
    switch (format) {
    case D3DFMT_R8G8B8:
        return 3;
    case D3DFMT_A8R8G8B8:
        return 4;
    case D3DFMT_R5G6B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
        return 2;
    default:
        return 0;
    }
}

// The image from offset to the end as a power-of-two A8R8G8B8 texture in system memory.
cGfxTexture* LoadPowerOfTwo(cMemoryStream& stream, uint64_t offset, sGfxImageInfo& info)
{
    cGfxTexture* texture = nullptr;
    if (!stream.Data() || offset > stream.Size())
        return nullptr;
    // The result code is not tested; callers look at the pointer, which starts out null. System
    // memory lets MergeAlpha lock the texture and edit its pixels.
    GfxCreateTextureFromFileInMemory(GetGraphicsDevice(), stream.Data() + offset, size_t(stream.Size() - offset),
                                     D3DX_DEFAULT, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &texture, &info);
    return texture;
}

// The merged colour image saved as DDS and read back as a managed DXT3 texture.
cDirectXTexture* CompressMerged(cGfxTexture* colour, const sGfxImageInfo& colourInfo)
{
    // Takes over the caller's reference to colour, which is released whether or not the save
    // worked, so the caller must not use it afterwards.
    std::vector<uint8_t> dds;
    const bool saved = GfxSucceeded(GfxSaveTextureToDdsInMemory(colour, dds));
    colour->Release();
    if (!saved)
        return nullptr;
    cGfxTexture* compressed = nullptr;
    if (!GfxSucceeded(GfxCreateTextureFromFileInMemory(GetGraphicsDevice(), dds.data(), dds.size(), D3DX_DEFAULT,
                                                       D3DFormatFromEngine(ENGINE_FORMAT_DXT3), D3DPOOL_MANAGED,
                                                       &compressed)))
        return nullptr;
    auto* texture = new cDirectXTexture();
    // The size passed on comes from the picture's info, not from the compressed texture, whose
    // sides may have been rounded up to powers of two.
    texture->Adopt(compressed, colourInfo.Width, colourInfo.Height);
    return texture;
}

}  // namespace

cDirectXTexture* LoadJpegTexture(cMemoryStream& stream, bool managed)
{
    return LoadWithReader<cJpegReader>(stream, managed);
}

cDirectXTexture* LoadJimgTexture(cMemoryStream& stream, bool managed)
{
    return LoadWithReader<cJimgReader>(stream, managed);
}

bool IsTexturePicture(cMemoryStream& stream)
{
    if (IsImageLayerPicture(stream, stream.Position()))
        return true;
    // Both readers do their full work just to answer the question: a PVRTC picture is decoded
    // completely and then thrown away, so this test can cost as much as a load.
    PvrImage pvr;
    GimPicture gim;
    const uint32_t position = stream.Position();
    return ReadPvrImage(stream, pvr) ||
           (stream.Data() && ReadGimPicture(stream.Data() + position, stream.Size() - position, gim));
}

bool IsJpegPicture(cMemoryStream& stream)
{
    return HasReaderHeader<cJpegReader>(stream);
}

bool IsJimgPicture(cMemoryStream& stream)
{
    return HasReaderHeader<cJimgReader>(stream);
}

// Only the colour picture behind the four-byte size is examined. The size itself and the alpha
// image are not, so a stream without an alpha image still qualifies.
bool IsAlphaPicture(cMemoryStream& stream)
{
    const uint32_t position = stream.Position();
    return stream.Data() && stream.Size() - position >= 4 && IsImageLayerPicture(stream, uint64_t(position) + 4);
}

// Overwrites the alpha byte of each colour pixel it covers with the mean of the alpha image's
// three colour bytes: 30, 60 and 90 give 60. The images are aligned at the top-left and not
// scaled, and every false return leaves the colour pixels unchanged.
bool MergeAlpha(cGfxTexture* colour, cGfxTexture* alpha, uint32_t colourHeight, uint32_t alphaHeight)
{
    sGfxSurfaceDesc colourDesc, alphaDesc;
    if (!colour || !alpha || !GfxSucceeded(colour->GetLevelDesc(0, colourDesc)) ||
        !GfxSucceeded(alpha->GetLevelDesc(0, alphaDesc)))
        return false;
    const uint32_t colourBytes = BytesPerPixel(colourDesc.Format), alphaBytes = BytesPerPixel(alphaDesc.Format);
    // Byte 3 exists only in 4-byte colour pixels, and the mean needs three alpha bytes.
    if (colourBytes != 4 || alphaBytes < 3)
        return false;
    sGfxLockedRect colourLock, alphaLock;
    if (!GfxSucceeded(colour->LockRect(0, colourLock, nullptr, 0)))
        return false;
    if (!GfxSucceeded(alpha->LockRect(0, alphaLock, nullptr, D3DLOCK_READONLY))) {
        // The colour texture is already locked here and must be unlocked before leaving.
        colour->UnlockRect(0);
        return false;
    }
    // Content heights of 100 and 64 in textures 128 and 64 high give 64 rows; the colour rows
    // below keep the alpha they had.
    const uint32_t rows = std::min({colourHeight, alphaHeight, colourDesc.Height, alphaDesc.Height});
    // Columns come from the pitches, not the widths, so padding at a row's end is processed too.
    // Pitches of 1024 and 2048 with four-byte pixels give 256 columns.
    const uint32_t columns =
        std::min(uint32_t(alphaLock.Pitch) / alphaBytes, uint32_t(colourLock.Pitch) / colourBytes);
    for (uint32_t y = 0; y < rows; ++y) {
        const uint8_t* source = static_cast<const uint8_t*>(alphaLock.pBits) + size_t(y) * alphaLock.Pitch;
        uint8_t* target = static_cast<uint8_t*>(colourLock.pBits) + size_t(y) * colourLock.Pitch;
        for (uint32_t x = 0; x < columns; ++x, source += alphaBytes, target += 4)
            target[3] = uint8_t((source[0] + source[1] + source[2]) / 3);
    }
    alpha->UnlockRect(0);
    colour->UnlockRect(0);
    return true;
}

cDirectXTexture* LoadAlphaImageTexture(cMemoryStream& stream)
{
    const uint32_t position = stream.Position();
    if (!stream.Data() || stream.Size() - position < 4)
        return nullptr;
    const uint32_t colourSize = GfxReadU32(stream.Data() + position);
    const uint32_t colourStart = position + 4;
    // An alpha image that would start past the end is missing.
    sGfxImageInfo alphaInfo;
    // The sum is made in 64 bits: in 32, a stored size of 0xFFFFFFFF would wrap to offset 7 and
    // pass the range check.
    cGfxTexture* alpha = LoadPowerOfTwo(stream, uint64_t(colourSize) + 8, alphaInfo);

    cDirectXTexture* texture = nullptr;
    // Single alpha bytes cannot be written into DXT3 blocks, so this path merges into an
    // uncompressed copy and compresses afterwards. MergeAlpha's result is not used here, so a
    // colour image that could not be merged is still compressed.
    if (GetTextureFormatMode() == TEXTURE_FORMAT_DXT3) {
        sGfxImageInfo colourInfo;
        if (cGfxTexture* colour = LoadPowerOfTwo(stream, colourStart, colourInfo)) {
            if (alpha)
                MergeAlpha(colour, alpha, colourInfo.Height, alphaInfo.Height);
            texture = CompressMerged(colour, colourInfo);
        }
    } else {
        // The texture is built from the stream itself, so the position has to be moved past the
        // size field first. The DXT3 path works by offset and does not seek.
        stream.Seek(int32_t(colourStart), STREAM_SEEK_BEGIN);
        texture = new cDirectXTexture(stream, ENGINE_FORMAT_A8R8G8B8, true);
        // A missing alpha image is accepted and the colour image keeps its own alpha, but a merge
        // that fails discards the texture.
        if (texture->IsEmpty() || (alpha && !MergeAlpha(texture->GetD3DTexture(), alpha, texture->GetContentHeight(),
                                                        alphaInfo.Height))) {
            delete texture;
            texture = nullptr;
        }
    }
    // MergeAlpha only borrows its textures, so the alpha image is released here for both paths.
    if (alpha)
        alpha->Release();
    return texture;
}
