// Tolerant comparisons for the maths tests.
#pragma once

#include "math/Matrix4.h"

#include <gtest/gtest.h>

#include <cmath>

// Compares each component on its own, not the length of the difference. A NaN makes its comparison
// false and so reports a failure.
inline ::testing::AssertionResult VectorNear(const cVector3& actual, const cVector3& expected, float tolerance = 1e-5f)
{
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Stops at the first element out of tolerance and numbers it from 1, so m[3][2] is reported as
// _43. The negated <= also catches NaN, which a plain > would let through.
inline ::testing::AssertionResult MatrixNear(const cMatrix4& actual, const cMatrix4& expected, float tolerance = 1e-5f)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!(std::fabs(actual.m[r][c] - expected.m[r][c]) <= tolerance))
                return ::testing::AssertionFailure() << "element _" << r + 1 << c + 1 << ": " << actual.m[r][c]
                                                     << " vs " << expected.m[r][c];
    return ::testing::AssertionSuccess();
}

// Fills row by row, so the fifth value lands in m[1][0]. The list must not exceed 16 values, as
// the index is not checked.
inline cMatrix4 MatrixOf(std::initializer_list<float> values)
{
    cMatrix4 result;
    int i = 0;
    for (float v : values)
    {
        result.m[i / 4][i % 4] = v;
        ++i;
    }
    return result;
}
