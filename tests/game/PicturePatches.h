// Square patches of drawn pictures: how much one changed between two frames and how bright
// it is, for tests of content that moves or is lit.
#pragma once

#include "support/ImageFixtures.h"

#include <cstdint>
#include <cstdlib>

constexpr uint32_t kPatchSize = 24;

// The mean difference of the colour channels over the patch from (left, top).
inline double PatchChange(const TestImage& a, const TestImage& b, uint32_t left, uint32_t top)
{
    double sum = 0;
    for (uint32_t y = top; y < top + kPatchSize; ++y)
        for (uint32_t x = left; x < left + kPatchSize; ++x)
            for (int shift : {0, 8, 16})
                sum += std::abs(int((a.At(x, y) >> shift) & 0xFF) - int((b.At(x, y) >> shift) & 0xFF));
    return sum / (kPatchSize * kPatchSize * 3);
}

// The mean of the colour channels over the patch from (left, top).
inline double PatchBrightness(const TestImage& image, uint32_t left, uint32_t top)
{
    double sum = 0;
    for (uint32_t y = top; y < top + kPatchSize; ++y)
        for (uint32_t x = left; x < left + kPatchSize; ++x)
            for (int shift : {0, 8, 16})
                sum += (image.At(x, y) >> shift) & 0xFF;
    return sum / (kPatchSize * kPatchSize * 3);
}
