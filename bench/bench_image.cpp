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
constexpr int kRounds = 15;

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

// Each decode takes a buffer of its own, as the engine's does its texture.
void DecodeJpegDirect(const std::vector<uint8_t>& jpeg, std::vector<uint8_t>& result)
{
    std::vector<uint8_t> out;
    tjhandle handle = tjInitDecompress();
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    tjDecompressHeader3(handle, jpeg.data(), jpeg.size(), &width, &height, &subsampling, &colourspace);
    out.resize(size_t(width) * height * 4);
    tjDecompress2(handle, jpeg.data(), jpeg.size(), out.data(), width, width * 4, height, TJPF_BGRA, 0);
    tjDestroy(handle);
    result = std::move(out);
}

void DecodePngDirect(const std::vector<uint8_t>& png, std::vector<uint8_t>& result)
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
    result = std::move(out);
}

// Level 0 of the texture as tightly packed rows.
std::vector<uint8_t> LevelOf(cDirectXTexture* texture)
{
    std::vector<uint8_t> pixels;
    if (!texture || texture->IsEmpty())
        return pixels;
    const TextureLock lock = texture->Lock();
    if (!lock.bits)
        return pixels;
    const size_t rowBytes = size_t(texture->GetWidth()) * 4;
    for (int32_t y = 0; y < lock.height; ++y)
        pixels.insert(pixels.end(), lock.bits + size_t(y) * lock.pitch, lock.bits + size_t(y) * lock.pitch + rowBytes);
    texture->Unlock();
    return pixels;
}

// Runs both sides interleaved, timing only the decodes; false when their pixels differ.
bool Compare(const char* name, const std::function<void()>& engine, const std::function<std::vector<uint8_t>()>& result,
             const std::function<void()>& direct, const std::vector<uint8_t>& directPixels)
{
    cBenchComparison comparison(name);
    for (int round = 0; round < kRounds; ++round) {
        // The first side alternates, as in every comparing benchmark.
        const bool engineFirst = round % 2 == 0;
        const double directBefore = engineFirst ? 0 : Seconds(direct);
        const double engineTime = Seconds(engine);
        const double directTime = engineFirst ? Seconds(direct) : directBefore;
        if (result() != directPixels)
            comparison.Disagree("the engine's pixels differ from the direct decode");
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
    std::vector<uint8_t> direct;
    std::unique_ptr<cDirectXTexture> texture;
    cMemoryStream jpegStream = StreamOver(jpeg), pngStream = StreamOver(png);
    const auto level = [&] { return LevelOf(texture.get()); };
    bool agreed = Compare(
        "image_jpeg",
        [&] {
            jpegStream.Seek(0, STREAM_SEEK_BEGIN);
            texture.reset(LoadJpegTexture(jpegStream, true));
        },
        level, [&] { DecodeJpegDirect(jpeg, direct); }, direct);
    agreed = Compare(
                 "image_png",
                 [&] {
                     pngStream.Seek(0, STREAM_SEEK_BEGIN);
                     texture = std::make_unique<cDirectXTexture>(pngStream, ENGINE_FORMAT_A8R8G8B8, true);
                 },
                 level, [&] { DecodePngDirect(png, direct); }, direct) &&
             agreed;
    texture.reset();

    SetGraphicsDevice(nullptr);
    device->Release();
    return agreed ? 0 : 1;
}
