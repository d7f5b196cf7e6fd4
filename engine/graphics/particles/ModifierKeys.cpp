/*
 * Evaluates modifier tracks at a time t and blends the two curves of paired ones. The public
 * overloads only pick the key type and its interpolation; the search and the clamping at both ends
 * sit in the two templates EvaluateSingle and EvaluatePaired. Scalars and vectors go through Mix,
 * colours through MixQuantised, so interpolated colours are cut to 8-bit steps. Keys must be
 * sorted by time, since FindKeyAfter searches by halving.
 */
#include "graphics/particles/ModifierKeys.h"

#include <cmath>

namespace {

float Mix(float a, float b, float f)
{
    // The weights are applied in double and rounded once at the end; for finite inputs f = 0 gives
    // exactly a and f = 1 exactly b.
    return float((1.0 - double(f)) * double(a) + double(f) * double(b));
}

cVector3 Mix(const cVector3& a, const cVector3& b, float f)
{
    return {Mix(a.x, b.x, f), Mix(a.y, b.y, f), Mix(a.z, b.z, f)};
}

// c0 + f x (c1 - c0) per channel, quantised.
cColor MixQuantised(const cColor& c0, const cColor& c1, float f)
{
    const auto channel = [f](float a, float b) { return float(double(a) + double(f) * (double(b) - double(a))); };
    return QuantiseColour({channel(c0.r, c1.r), channel(c0.g, c1.g), channel(c0.b, c1.b), channel(c0.a, c1.a)});
}

template <class Key>
float Fraction(std::span<const Key> keys, size_t i, float t)
{
    // Needs 1 <= i < keys.size(). With i from FindKeyAfter on a sorted track, keys[i - 1].time <=
    // t < keys[i].time, so the divisor is above zero even where keys share a time. Times 2 and 4
    // with t = 3 give 0.5.
    return float((double(t) - double(keys[i - 1].time)) / (double(keys[i].time) - double(keys[i - 1].time)));
}

// The four cases of a single track; the interpolation as the key type wants it.
template <class Key, class Value, class Interpolate>
bool EvaluateSingle(std::span<const Key> keys, float t, Value& value, Interpolate interpolate)
{
    if (keys.empty())
        return false;
    if (keys.size() == 1) {
        value = keys[0].value;
        return true;
    }
    const size_t i = FindKeyAfter(keys, t);
    // Outside the keys the track holds its end values. Both ends must be ruled out before
    // Fraction, which reads keys[i - 1] and keys[i].
    if (i == keys.size())
        value = keys.back().value;
    else if (i == 0)
        value = keys[0].value;
    else
        value = interpolate(keys[i - 1].value, keys[i].value, Fraction(keys, i, t));
    return true;
}

// The four cases of a paired track. Between pairs j - 1 and j each curve is
// interpolated with interpolate(previous, next, f), then low and high are
// blended with blend(low, high, weight).
template <class Key, class Value, class Interpolate, class Blend>
bool EvaluatePaired(std::span<const Key> keys, float t, float weight, Value& value, Interpolate interpolate,
                    Blend blend)
{
    if (!IsPairedTrackUsable(keys))
        return false;
    const size_t n = keys.size();
    if (n == 2) {
        value = blend(keys[0].value, keys[1].value, weight);
        return true;
    }
    const size_t i = FindKeyAfter(keys, t);
    // At or after the last pair, the last pair holds; n is at least 2 here, so n - 1 cannot wrap.
    if (i >= n - 1) {
        value = blend(keys[n - 2].value, keys[n - 1].value, weight);
    } else if (i <= 1) {
        value = blend(keys[0].value, keys[1].value, weight);
    } else {
        // As a pair shares its time, i lands on the even entry of the next pair. With times 0, 0,
        // 1, 1, 2, 2 and t = 1.5, i is 4, j is 2 and f is 0.5: low runs from entry 2 to 4, high
        // from 3 to 5.
        const size_t j = i / 2;
        const float f = Fraction(keys, i, t);
        const Value low = interpolate(keys[2 * j - 2].value, keys[2 * j].value, f);
        const Value high = interpolate(keys[2 * j - 1].value, keys[2 * j + 1].value, f);
        value = blend(low, high, weight);
    }
    return true;
}

// The pair rule writes f x next + (1 - f) x previous; the sum is the same either way.
template <class Value>
Value MixPair(const Value& previous, const Value& next, float f)
{
    return Mix(previous, next, f);
}

}  // namespace

cColor QuantiseColour(const cColor& colour)
{
    return UnpackArgb(PackArgb(colour.a, colour.r, colour.g, colour.b));
}

bool EvaluateTrack(std::span<const ScalarKey> keys, float t, float& value)
{
    return EvaluateSingle(keys, t, value, [](float a, float b, float f) { return Mix(a, b, f); });
}

bool EvaluateTrack(std::span<const VectorKey> keys, float t, cVector3& value)
{
    return EvaluateSingle(keys, t, value, [](const cVector3& a, const cVector3& b, float f) { return Mix(a, b, f); });
}

bool EvaluateTrack(std::span<const ColourKey> keys, float t, cColor& value)
{
    // Only interpolated colours are quantised; a lone key or a clamped end returns the stored
    // colour as it is.
    return EvaluateSingle(keys, t, value, MixQuantised);
}

bool EvaluatePairs(std::span<const ScalarKey> keys, float t, float weight, float& value)
{
    return EvaluatePaired(keys, t, weight, value, MixPair<float>, [](float l, float h, float w) { return Mix(l, h, w); });
}

bool EvaluatePairs(std::span<const VectorKey> keys, float t, float weight, cVector3& value)
{
    return EvaluatePaired(keys, t, weight, value, MixPair<cVector3>,
                          [](const cVector3& l, const cVector3& h, float w) { return Mix(l, h, w); });
}

bool EvaluatePairs(std::span<const ColourKey> keys, float t, float weight, cColor& value)
{
    // Between pairs the colour is quantised twice, once per curve and again after the blend.
    return EvaluatePaired(keys, t, weight, value, MixQuantised, MixQuantised);
}

float BlendPair(std::span<const ScalarKey> keys, size_t index, float weight)
{
    // Clearing the lowest bit finds the pair's low entry, so 4 and 5 both blend entries 4 and 5.
    // There is no check here: the index must lie inside a track with an even number of entries.
    const size_t low = index & ~size_t(1);
    return Mix(keys[low].value, keys[low + 1].value, weight);
}

cVector3 BlendPair(std::span<const VectorKey> keys, size_t index, float weight)
{
    const size_t low = index & ~size_t(1);
    return Mix(keys[low].value, keys[low + 1].value, weight);
}

cColor BlendPair(std::span<const ColourKey> keys, size_t index, float weight)
{
    const size_t low = index & ~size_t(1);
    return MixQuantised(keys[low].value, keys[low + 1].value, weight);
}
