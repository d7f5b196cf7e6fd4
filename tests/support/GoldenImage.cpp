/*
 * Compares a drawn picture with a stored PNG, or overwrites that PNG when the environment asks for
 * it. Rewriting returns before anything is read or compared, so one run does either the one or the
 * other.
 */
#include "support/GoldenImage.h"

#include "common/PictureComparison.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

std::string GoldenPath(const std::string& name)
{
    return std::string(RESORT_SOURCE_DIR "/tests/graphics/golden/") + name + ".png";
}

// Only the exact value 1 counts; 0 or an empty variable still compares.
bool RewriteRequested()
{
    const char* value = std::getenv("RESORT_REWRITE_GOLDEN");
    return value && std::string(value) == "1";
}

} // namespace

::testing::AssertionResult MatchesGoldenImage(const TestImage& image, const std::string& name)
{
    const std::string path = GoldenPath(name);
    if (RewriteRequested()) {
        const Bytes png = EncodePng(image);
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        // Fails even when written, so a run with the switch left on can never pass.
        if (!file)
            return ::testing::AssertionFailure() << "cannot write " << path;
        return ::testing::AssertionFailure() << "rewritten " << name;
    }
    std::ifstream file(path, std::ios::binary);
    const TestImage golden = DecodePng(Bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()));
    // A missing file reads as zero bytes, so it ends up here as a picture without pixels.
    if (golden.pixels.empty())
        return ::testing::AssertionFailure() << "no golden image " << path << " (RESORT_REWRITE_GOLDEN=1 writes it)";
    // Sizes must agree first, because ComparePictures takes one width and height for both pixel
    // arrays.
    if (golden.width != image.width || golden.height != image.height)
        return ::testing::AssertionFailure() << name << ": " << image.width << "x" << image.height
                                             << " drawn, golden image " << golden.width << "x" << golden.height;
    const std::string mismatch = ComparePictures(image.pixels, golden.pixels, image.width, image.height);
    if (!mismatch.empty())
        return ::testing::AssertionFailure() << name << ": " << mismatch;
    return ::testing::AssertionSuccess();
}
