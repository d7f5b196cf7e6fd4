// Counters that content and scripts add to stop at the ends of their range instead of
// wrapping.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

inline int32_t SaturatedSum(int32_t value, int32_t amount, int32_t floor = std::numeric_limits<int32_t>::min())
{
    return int32_t(std::clamp<int64_t>(int64_t(value) + amount, floor, std::numeric_limits<int32_t>::max()));
}
