// How a drawn picture is held against its golden one, by the drawing tests and by the
// scripted playthrough alike. A rasteriser may move an edge by a pixel or round a blend
// one level apart; a recoloured button, marker or line of text changes a whole patch by
// far more. So a pixel differs when a channel (alpha included) is off by more than a
// small tolerance, and the picture fails when the whole of it, or any one 32x32 tile,
// holds more differing pixels than a small share of its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct sPictureTolerance
{
    int channel = 16;
    // Of all the pixels.
    double share = 0.001;
    // Of each tile's pixels (a tile on the right or bottom border may be smaller).
    double tileShare = 1.0 / 64.0;
};

constexpr uint32_t kPictureTile = 32;

// Pixels from left and top up to, not including, right and bottom.
struct sPictureArea
{
    uint32_t left = 0;
    uint32_t top = 0;
    uint32_t right = 0;
    uint32_t bottom = 0;
};

// What differs from run to run, such as figures walking about or a clock counting frames:
// the pixels inside the areas are held to a looser tolerance of their own (their share of
// a tile counted against the whole tile, their share of the whole against the areas'
// pixels), the rest to the picture's.
struct sPictureRoom
{
    std::vector<sPictureArea> areas;
    sPictureTolerance tolerance;
};

// Pixels as 0xAARRGGBB, rows top first, both width x height. Empty when the drawn picture
// matches the golden one; otherwise what differs and where, for the failure message.
std::string ComparePictures(const std::vector<uint32_t>& drawn, const std::vector<uint32_t>& golden, uint32_t width,
                            uint32_t height, const sPictureTolerance& tolerance = {}, const sPictureRoom& room = {});
