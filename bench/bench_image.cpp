// Decoding a 1024x1024 JPEG and PNG into a texture through the engine's path (the JPEG
// texture loader, the load constructor over the image layer) against the same decode
// with libjpeg-turbo / libpng straight into a plain buffer, interleaved in one run.
// Both sides must produce the same pixels, or no ratio is printed.
#include "BenchTiming.h"
#include "graphics/DirectXTexture.h"
#include "graphics/GraphicsDevice.h"
#include "graphics/texture/TextureLoaders.h"
#include "io/MemoryStream.h"
#include "platform/Window.h"
#include "platform/gfx/GfxDevice.h"

#include <png.h>
#include <turbojpeg.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kSize = 1024;
const int kRounds = BenchRounds(15);

// Soft shapes with some grain: neither flat nor noise.
std::vector<uint8_t> Picture()
{
    std::vector<uint8_t> bgra(size_t(kSize) * kSize * 4);
    uint32_t seed = 12345;
    for (uint32_t y = 0; y < kSize; ++y) {
        for (uint32_t x = 0; x < kSize; ++x) {
            seed = seed * 1103515245 + 12345;
            const uint32_t grain = (seed >> 16) & 15;
            uint8_t* pixel = &bgra[(size_t(y) * kSize + x) * 4];
            pixel[0] = uint8_t((x * 255 / kSize + grain) & 0xFF);
            pixel[1] = uint8_t(((x ^ y) >> 2) + grain);
            pixel[2] = uint8_t((y * 255 / kSize) ^ (x >> 5));
            pixel[3] = 255;
        }
    }
    return bgra;
}

std::vector<uint8_t> EncodeJpeg(const std::vector<uint8_t>& bgra)
{
    tjhandle handle = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    tjCompress2(handle, bgra.data(), kSize, 0, kSize, TJPF_BGRA, &jpeg, &size, TJSAMP_420, 90, 0);
    std::vector<uint8_t> bytes(jpeg, jpeg + size);
    tjFree(jpeg);
    tjDestroy(handle);
    return bytes;
}

std::vector<uint8_t> EncodePng(const std::vector<uint8_t>& bgra)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = image.height = kSize;
    image.format = PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, bgra.data(), 0, nullptr);
    std::vector<uint8_t> bytes(size);
    png_image_write_to_memory(&image, bytes.data(), &size, 0, bgra.data(), 0, nullptr);
    return bytes;
}

// Each decode fills a buffer of its own, as the engine's does its texture.
std::vector<uint8_t> DecodeJpegDirect(const std::vector<uint8_t>& jpeg)
{
    std::vector<uint8_t> out;
    tjhandle handle = tjInitDecompress();
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    tjDecompressHeader3(handle, jpeg.data(), jpeg.size(), &width, &height, &subsampling, &colourspace);
    out.resize(size_t(width) * height * 4);
    tjDecompress2(handle, jpeg.data(), jpeg.size(), out.data(), width, width * 4, height, TJPF_BGRA, 0);
    tjDestroy(handle);
    return out;
}

std::vector<uint8_t> DecodePngDirect(const std::vector<uint8_t>& png)
{
    std::vector<uint8_t> out;
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    png_image_begin_read_from_memory(&image, png.data(), png.size());
    image.format = PNG_FORMAT_BGRA;
    out.resize(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, out.data(), 0, nullptr);
    png_image_free(&image);
    return out;
}

// Whether level 0 of the texture holds the tightly packed rows of pixels. Compares in
// place: a copy would leave the heap in another state than the direct side's check.
bool LevelMatches(cDirectXTexture* texture, const std::vector<uint8_t>& pixels)
{
    if (!texture || texture->IsEmpty())
        return false;
    const size_t rowBytes = size_t(texture->GetWidth()) * 4;
    if (pixels.size() != rowBytes * texture->GetHeight())
        return false;
    const TextureLock lock = texture->Lock();
    if (!lock.bits)
        return false;
    bool same = true;
    for (int32_t y = 0; same && y < lock.height; ++y)
        same = std::memcmp(lock.bits + size_t(y) * lock.pitch, pixels.data() + size_t(y) * rowBytes, rowBytes) == 0;
    texture->Unlock();
    return same;
}

// One side of a round: the timed decode, then (untimed) whether its pixels match the
// reference, and dropping them.
struct sSide
{
    std::function<void()> decode;
    std::function<bool()> matches;
    std::function<void()> release;
};

// Runs both sides interleaved, timing only the decodes; false when their pixels differ.
// Each side releases its pixels before the other runs, so both decode into fresh memory
// from the same heap, neither into what the other just freed.
bool Compare(const char* name, const sSide& engine, const sSide& direct)
{
    cBenchComparison comparison(name);
    const auto run = [&](const sSide& side) {
        const double seconds = Seconds(side.decode);
        if (!side.matches())
            comparison.Disagree(&side == &engine ? "the engine's pixels differ from the direct decode"
                                                 : "the direct decode differs between rounds");
        side.release();
        return seconds;
    };
    for (int round = 0; comparison.WantsRound(kRounds); ++round) {
        // The first side alternates, as in every comparing benchmark.
        const bool engineFirst = round % 2 == 0;
        const double directBefore = engineFirst ? 0 : run(direct);
        const double engineTime = run(engine);
        const double directTime = engineFirst ? run(direct) : directBefore;
        comparison.AddRound(engineTime, 0, directTime, 0);
    }
    return comparison.Report();
}

cMemoryStream StreamOver(const std::vector<uint8_t>& bytes)
{
    cMemoryStream stream;
    stream.Write(bytes.data(), uint32_t(bytes.size()));
    stream.Seek(0, STREAM_SEEK_BEGIN);
    return stream;
}

} // namespace

int main()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string failure;
    std::unique_ptr<cPlatformWindow> window = cPlatformWindow::Create("bench_image", "bench_image", failure);
    if (!window) {
        std::printf("no window: %s\n", failure.c_str());
        return 1;
    }
    sGfxPresentParameters present;
    present.BackBufferWidth = present.BackBufferHeight = 64;
    present.hDeviceWindow = window.get();
    cGfxDevice* device = nullptr;
    if (cGfxDevice::Create(present, &device) != D3D_OK) {
        std::printf("no device\n");
        return 1;
    }
    SetGraphicsDevice(device);

    const std::vector<uint8_t> picture = Picture();
    const std::vector<uint8_t> jpeg = EncodeJpeg(picture), png = EncodePng(picture);
    // What both sides must produce, decoded once beforehand.
    const std::vector<uint8_t> jpegPixels = DecodeJpegDirect(jpeg), pngPixels = DecodePngDirect(png);
    std::vector<uint8_t> direct;
    std::unique_ptr<cDirectXTexture> texture;
    cMemoryStream jpegStream = StreamOver(jpeg), pngStream = StreamOver(png);
    const auto releaseTexture = [&] { texture.reset(); };
    const auto releaseDirect = [&] { direct = std::vector<uint8_t>(); };
    bool agreed = Compare(
        "image_jpeg",
        {[&] {
             jpegStream.Seek(0, STREAM_SEEK_BEGIN);
             texture.reset(LoadJpegTexture(jpegStream, true));
         },
         [&] { return LevelMatches(texture.get(), jpegPixels); }, releaseTexture},
        {[&] { direct = DecodeJpegDirect(jpeg); }, [&] { return direct == jpegPixels; }, releaseDirect});
    agreed = Compare("image_png",
                     {[&] {
                          pngStream.Seek(0, STREAM_SEEK_BEGIN);
                          texture = std::make_unique<cDirectXTexture>(pngStream, ENGINE_FORMAT_A8R8G8B8, true);
                      },
                      [&] { return LevelMatches(texture.get(), pngPixels); }, releaseTexture},
                     {[&] { direct = DecodePngDirect(png); }, [&] { return direct == pngPixels; }, releaseDirect}) &&
             agreed;

    SetGraphicsDevice(nullptr);
    device->Release();
    return agreed ? 0 : 1;
}
