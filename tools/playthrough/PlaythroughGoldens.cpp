/*
 * Reads the back buffer into memory at half size, then either writes it out as a PNG or compares
 * it with the one on disk. Both sides use the same packed 32-bit pixel layout, so the frame and
 * the stored picture can be compared value by value. Failures travel as text: an empty string
 * means a match, and anything else, a rewrite included, counts as a mismatch for the caller.
 */
#include "PlaythroughGoldens.h"

#include "common/PictureComparison.h"

#include "graphics/DirectXGraphics.h"
#include "platform/gfx/GfxDevice.h"

#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct sPicture
{
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t> pixels; // 0xAARRGGBB
};

// The back buffer, every 2x2 block averaged into one pixel.
sPicture ReadHalfFrame()
{
    // Stays empty on every failure below; the caller takes empty pixels as no frame.
    sPicture picture;
    cGfxDevice* device = cDirectXGraphics::Instance()->GetDevice();
    cGfxSurface* target = nullptr;
    if (!device || device->GetBackBuffer(0, 0, &target) != D3D_OK || !target)
        return picture;
    sGfxSurfaceDesc desc;
    target->GetDesc(desc);
    cGfxSurface* copy = nullptr;
    device->CreateOffscreenPlainSurface(desc.Width, desc.Height, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &copy);
    sGfxLockedRect locked;
    if (copy && device->GetRenderTargetData(target, copy) == D3D_OK &&
        copy->LockRect(locked, nullptr, D3DLOCK_READONLY) == D3D_OK) {
        // An odd last column or row is dropped, so the 2x2 reads stay inside the surface.
        picture.width = desc.Width / 2;
        picture.height = desc.Height / 2;
        const auto* bytes = static_cast<const uint8_t*>(locked.pBits);
        for (uint32_t y = 0; y < picture.height; ++y) {
            // Pitch is the byte length of a row and may exceed width times 4, so rows are found
            // through bytes, not pixels.
            const auto* top = reinterpret_cast<const uint32_t*>(bytes + size_t(2 * y) * uint32_t(locked.Pitch));
            const auto* bottom = reinterpret_cast<const uint32_t*>(bytes + size_t(2 * y + 1) * uint32_t(locked.Pitch));
            for (uint32_t x = 0; x < picture.width; ++x) {
                const uint32_t four[4] = {top[2 * x], top[2 * x + 1], bottom[2 * x], bottom[2 * x + 1]};
                // Alpha is set opaque, whatever the back buffer holds there.
                uint32_t pixel = 0xFF000000u;
                for (int shift = 0; shift < 24; shift += 8) {
                    uint32_t sum = 0;
                    for (uint32_t value : four)
                        sum += (value >> shift) & 0xFFu;
                    // Adding 2 rounds to nearest: a sum of 10 gives 3, and the largest, 1020,
                    // gives 255, so no channel spills into the next.
                    pixel |= ((sum + 2) / 4) << shift;
                }
                picture.pixels.push_back(pixel);
            }
        }
        copy->UnlockRect();
    }
    if (copy)
        copy->Release();
    target->Release();
    return picture;
}

bool WritePng(const std::string& path, const sPicture& picture)
{
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = picture.width;
    png.height = picture.height;
    // On a little-endian machine 0xAARRGGBB lies in memory as B, G, R, A.
    png.format = PNG_FORMAT_BGRA;
    return png_image_write_to_file(&png, path.c_str(), 0, picture.pixels.data(), 0, nullptr) != 0;
}

bool ReadPng(const std::string& path, sPicture& picture)
{
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return false;
    // Set after the header is read, which fills in the file's own format; libpng then converts to
    // this one.
    png.format = PNG_FORMAT_BGRA;
    picture.width = png.width;
    picture.height = png.height;
    picture.pixels.assign(size_t(png.width) * png.height, 0);
    return png_image_finish_read(&png, nullptr, picture.pixels.data(), 0, nullptr) != 0;
}

} // namespace

std::string CheckFrameAgainstGolden(const std::string& folder, const std::string& name, const sPictureRoom& room)
{
    const sPicture frame = ReadHalfFrame();
    if (frame.pixels.empty())
        return "no frame to read for " + name;
    const std::string path = folder + "/" + name + ".png";
    const char* rewrite = std::getenv("RESORT_REWRITE_GOLDEN");
    if (rewrite && std::strcmp(rewrite, "1") == 0)
        return WritePng(path, frame) ? "rewritten " + name : "cannot write " + path;
    sPicture golden;
    if (!ReadPng(path, golden))
        return "no golden picture " + path + " (RESORT_REWRITE_GOLDEN=1 writes it)";
    if (golden.width != frame.width || golden.height != frame.height)
        return name + ": the golden picture has another size";
    // The areas at the picture's half size, every pixel they touch included.
    sPictureRoom halved{{}, room.tolerance};
    // Left and top round down, right and bottom up: 3 to 7 becomes 1 to 4.
    for (const sPictureArea& area : room.areas)
        halved.areas.push_back({area.left / 2, area.top / 2, (area.right + 1) / 2, (area.bottom + 1) / 2});
    const std::string mismatch = ComparePictures(frame.pixels, golden.pixels, frame.width, frame.height, {}, halved);
    return mismatch.empty() ? mismatch : name + ": " + mismatch;
}
