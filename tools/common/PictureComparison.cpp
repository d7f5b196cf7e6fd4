#include "common/PictureComparison.h"

#include <cstdlib>

namespace {

bool ChannelsNear(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xFFu) - int((b >> shift) & 0xFFu)) > tolerance)
            return false;
    return true;
}

} // namespace

std::string ComparePictures(const std::vector<uint32_t>& drawn, const std::vector<uint32_t>& golden, uint32_t width,
                            uint32_t height, const sPictureTolerance& tolerance)
{
    const size_t total = size_t(width) * height;
    if (drawn.size() != total || golden.size() != total)
        return "the pictures do not hold " + std::to_string(width) + "x" + std::to_string(height) + " pixels";
    size_t differing = 0;
    size_t worstCount = 0;
    double worstShare = 0.0;
    uint32_t worstX = 0, worstY = 0;
    for (uint32_t top = 0; top < height; top += kPictureTile) {
        for (uint32_t left = 0; left < width; left += kPictureTile) {
            const uint32_t right = left + kPictureTile < width ? left + kPictureTile : width;
            const uint32_t bottom = top + kPictureTile < height ? top + kPictureTile : height;
            size_t inTile = 0;
            for (uint32_t y = top; y < bottom; ++y)
                for (uint32_t x = left; x < right; ++x)
                    inTile += ChannelsNear(drawn[size_t(y) * width + x], golden[size_t(y) * width + x],
                                           tolerance.channel)
                                  ? 0
                                  : 1;
            differing += inTile;
            const double share = double(inTile) / double(size_t(right - left) * (bottom - top));
            if (share > worstShare) {
                worstShare = share;
                worstCount = inTile;
                worstX = left;
                worstY = top;
            }
        }
    }
    const bool wholeFails = double(differing) > tolerance.share * double(total);
    const bool tileFails = worstShare > tolerance.tileShare;
    if (!wholeFails && !tileFails)
        return {};
    return std::to_string(differing) + " of " + std::to_string(total) + " pixels differ; the most (" +
           std::to_string(worstCount) + ") in the tile at " + std::to_string(worstX) + "," + std::to_string(worstY);
}
