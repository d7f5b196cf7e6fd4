/*
 * Counts the pixels in which two pictures differ and says in words when there are too many.
 * ComparePictures checks the sizes, marks the pixels of the looser areas, and then goes through
 * the picture tile by tile. Each pixel is counted in one of two tallies, inside or outside those
 * areas, with the channel tolerance that belongs to it. A tally fails by its total share or by its
 * worst tile, and the result is empty when neither tally fails.
 */
#include "common/PictureComparison.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool ChannelsNear(uint32_t a, uint32_t b, int tolerance)
{
    // Each channel is turned into an int before the subtraction, since unsigned values would wrap.
    // With a tolerance of 16, 0x10 against 0x20 passes and 0x10 against 0x21 fails.
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xFFu) - int((b >> shift) & 0xFFu)) > tolerance)
            return false;
    return true;
}

// One flag a pixel: inside one of the room's areas (clipped to the picture).
std::vector<bool> RoomMask(const sPictureRoom& room, uint32_t width, uint32_t height)
{
    // Flags rather than counts: a pixel in two overlapping areas is still counted once.
    std::vector<bool> inside(size_t(width) * height, false);
    for (const sPictureArea& area : room.areas)
        for (uint32_t y = area.top; y < std::min(area.bottom, height); ++y)
            for (uint32_t x = area.left; x < std::min(area.right, width); ++x)
                inside[size_t(y) * width + x] = true;
    return inside;
}

// The differing pixels of one kind (in the room or not) and the tile that holds most of them.
struct sTally
{
    size_t pixels = 0;
    size_t differing = 0;
    size_t worstCount = 0;
    double worstShare = 0.0;
    uint32_t worstX = 0;
    uint32_t worstY = 0;

    void AddTile(size_t inTile, size_t tileSize, uint32_t left, uint32_t top)
    {
        differing += inTile;
        const double share = double(inTile) / double(tileSize);
        // A tie keeps the earlier tile, so the message names the first of the worst in reading
        // order.
        if (share > worstShare) {
            worstShare = share;
            worstCount = inTile;
            worstX = left;
            worstY = top;
        }
    }
    bool Fails(const sPictureTolerance& tolerance) const
    {
        // Both limits may be reached but not passed. With the default tile share a full tile of
        // 1024 pixels may hold 16 differing ones; 17 fail.
        return double(differing) > tolerance.share * double(pixels) || worstShare > tolerance.tileShare;
    }
    std::string Describe() const
    {
        return std::to_string(differing) + " of " + std::to_string(pixels) + " pixels differ; the most (" +
               std::to_string(worstCount) + ") in the tile at " + std::to_string(worstX) + "," +
               std::to_string(worstY);
    }
};

} // namespace

std::string ComparePictures(const std::vector<uint32_t>& drawn, const std::vector<uint32_t>& golden, uint32_t width,
                            uint32_t height, const sPictureTolerance& tolerance, const sPictureRoom& room)
{
    const size_t total = size_t(width) * height;
    // Must come before any indexing: the loops below rely on both vectors holding width x height
    // pixels.
    if (drawn.size() != total || golden.size() != total)
        return "the pictures do not hold " + std::to_string(width) + "x" + std::to_string(height) + " pixels";
    const std::vector<bool> inRoom = RoomMask(room, width, height);
    sTally outside, inside;
    for (uint32_t top = 0; top < height; top += kPictureTile) {
        for (uint32_t left = 0; left < width; left += kPictureTile) {
            const uint32_t right = left + kPictureTile < width ? left + kPictureTile : width;
            const uint32_t bottom = top + kPictureTile < height ? top + kPictureTile : height;
            size_t differing[2] = {0, 0};
            for (uint32_t y = top; y < bottom; ++y)
                for (uint32_t x = left; x < right; ++x) {
                    const size_t at = size_t(y) * width + x;
                    const bool roomy = inRoom[at];
                    (roomy ? inside : outside).pixels += 1;
                    const int channel = roomy ? room.tolerance.channel : tolerance.channel;
                    differing[roomy ? 1 : 0] += ChannelsNear(drawn[at], golden[at], channel) ? 0 : 1;
                }
            const size_t tileSize = size_t(right - left) * (bottom - top);
            // Both tallies divide by the whole tile, so an area covering 8 pixels of a full tile
            // reaches at most 8/1024 of it, below the default tile share.
            outside.AddTile(differing[0], tileSize, left, top);
            inside.AddTile(differing[1], tileSize, left, top);
        }
    }
    // The picture's share is of all its pixels, as without a room.
    outside.pixels = total;
    const bool outsideFails = outside.Fails(tolerance);
    const bool insideFails = inside.pixels > 0 && inside.Fails(room.tolerance);
    if (!outsideFails && !insideFails)
        return {};
    if (!insideFails)
        return outside.Describe();
    return (outsideFails ? outside.Describe() + "; " : std::string()) + "in the looser areas " + inside.Describe();
}
