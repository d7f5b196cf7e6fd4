/*
 * Turns the number left in a type name into a fall order: "house12" with prefix "house" and base
 * 100 gives 112.
 */
#include "sim/FallOrder.h"

#include "sim/TextReplace.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

int32_t FallOrderOf(const std::string& name, std::string_view prefix, int32_t base)
{
    std::string number = name;
    ReplaceAll(number, prefix, "");
    constexpr long long kMin = std::numeric_limits<int32_t>::min();
    constexpr long long kMax = std::numeric_limits<int32_t>::max();
    // strtoll saturates where atoi's overflow is undefined.
    const long long value = std::clamp(std::strtoll(number.c_str(), nullptr, 10), kMin, kMax);
    // Both terms lie within int32, so the 64-bit sum cannot overflow before the clamp.
    return int32_t(std::clamp(value + base, kMin, kMax));
}
