// Records of the display-mode choice: the wanted or current mode, an aspect
// class, and the full-screen modes the adapter lists.
#pragma once

#include <cstdint>

struct VideoMode
{
    int32_t x = 0;         // window left (windowed)
    int32_t y = 0;         // window top (windowed)
    int32_t width = 1024;  // client / back-buffer size
    int32_t height = 768;
    int32_t bpp = 32;      // 16, 24 or 32
    bool windowed = false;

    friend bool operator==(const VideoMode&, const VideoMode&) = default;
};

// The nearest standard aspect and the exact ratio it was classified from.
struct AspectClass
{
    int32_t numerator = 1;
    int32_t denominator = 1;
    float ratio = 1.0f;
};

// A full-screen mode as listed, or a request for one (refresh 0: any).
struct DisplayMode
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t refreshRate = 0;
    uint32_t bpp = 0;
};

// One candidate while choosing by aspect.
struct DisplayModeEntry
{
    DisplayMode mode;
    float aspect = 0.0f;
    float difference = 0.0f;     // target ratio - aspect
    float absDifference = 0.0f;
};
