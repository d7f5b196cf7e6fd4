// A matrix with its bounding box and two state bytes, embedded in scene
// transform nodes.
#pragma once

#include "math/BoundingBox.h"
#include "math/Matrix4.h"

#include <cstdint>

struct cTransformBounds
{
    cMatrix4 matrix = cMatrix4::Identity;
    cBoundingBox box;
    uint8_t firstFlag = 0;
    uint8_t secondFlag = 1;

    // Identity matrix, empty box, first flag 0, second flag 1.
    void Init() { *this = cTransformBounds(); }
};
