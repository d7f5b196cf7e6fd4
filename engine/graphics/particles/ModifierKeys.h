// The keys of particle modifier tracks and the operations on tracks: search,
// evaluation of single and paired tracks, the key-event window and the
// duration. A paired track interleaves two curves, low (even entries) and high
// (odd entries), whose pairs share their time.
//
// Values are interpolated in double precision and rounded to float where the
// track rules say so; colour interpolations are quantised to 8 bits per channel.
// Every operation refuses a track it cannot evaluate (an empty single track, a
// paired track with fewer than two or an odd number of entries), so that such a
// modifier leaves its target unchanged.
#pragma once

#include "math/Color.h"
#include "math/Vector3.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

struct ScalarKey
{
    float time;
    float value;
};

struct VectorKey
{
    float time;
    cVector3 value;
};

// The time comes last in memory, as the channels are the key's value.
struct ColourKey
{
    cColor value;
    float time;
};

constexpr size_t kNoKey = static_cast<size_t>(-1);

// The first entry whose time is greater than t (an entry at t is not after it);
// the entry count when there is none.
template <class Key>
size_t FindKeyAfter(std::span<const Key> keys, float t, size_t first = 0)
{
    size_t n = keys.size() - first;
    while (n > 0) {
        const size_t half = n / 2;
        if (t < keys[first + half].time) {
            n = half;
        } else {
            first += half + 1;
            n -= half + 1;
        }
    }
    return first;
}

template <class Key>
bool IsSingleTrackUsable(std::span<const Key> keys)
{
    return !keys.empty();
}

template <class Key>
bool IsPairedTrackUsable(std::span<const Key> keys)
{
    return keys.size() >= 2 && keys.size() % 2 == 0;
}

// The first entry whose time is t or later; the entry count when there is none.
template <class Key>
size_t FindKeyAtOrAfter(std::span<const Key> keys, float t)
{
    return size_t(std::partition_point(keys.begin(), keys.end(), [t](const Key& key) { return key.time < t; }) -
                  keys.begin());
}

// The earliest entry with t - dt < time <= t, or kNoKey; the window opening a cycle
// includes its start (t - dt <= time), so that keys at the start fire too. Only that
// one fires, however many lie in the window.
template <class Key>
size_t FindKeyInWindow(std::span<const Key> keys, float t, float dt, bool opensCycle = false)
{
    const size_t lo = opensCycle ? FindKeyAtOrAfter(keys, t - dt) : FindKeyAfter(keys, t - dt);
    if (lo == keys.size())
        return kNoKey;
    const size_t hi = FindKeyAfter(keys, t, lo);
    return hi == lo ? kNoKey : lo;
}

// The largest key time (possibly negative); 0 for an empty track.
template <class Key>
float TrackDuration(std::span<const Key> keys)
{
    float duration = keys.empty() ? 0.0f : keys[0].time;
    for (const Key& key : keys)
        duration = key.time > duration ? key.time : duration;
    return duration;
}

// A colour through its packed 8-bit form and back: trunc(c x 255) / 255 per channel.
inline cColor QuantiseColour(const cColor& colour)
{
    // Channels whose byte fits take the short way, with the same result as the packed
    // round trip; others spill into their neighbours as the packing does.
    const auto fits = [](float c) {
        const float scaled = c * 255.0f;
        return scaled >= 0.0f && scaled < 256.0f;
    };
    if (fits(colour.r) && fits(colour.g) && fits(colour.b) && fits(colour.a)) {
        const auto quantise = [](float c) { return float(int32_t(c * 255.0f)) / 255.0f; };
        return {quantise(colour.r), quantise(colour.g), quantise(colour.b), quantise(colour.a)};
    }
    return UnpackArgb(PackArgb(colour.a, colour.r, colour.g, colour.b));
}


// The rules shared by the key types.
namespace track_detail {

inline float Mix(float a, float b, float f)
{
    return float((1.0 - double(f)) * double(a) + double(f) * double(b));
}

inline cVector3 Mix(const cVector3& a, const cVector3& b, float f)
{
    return {Mix(a.x, b.x, f), Mix(a.y, b.y, f), Mix(a.z, b.z, f)};
}

// c0 + f x (c1 - c0) per channel, quantised.
inline cColor MixQuantised(const cColor& c0, const cColor& c1, float f)
{
    const auto channel = [f](float a, float b) { return float(double(a) + double(f) * (double(b) - double(a))); };
    return QuantiseColour({channel(c0.r, c1.r), channel(c0.g, c1.g), channel(c0.b, c1.b), channel(c0.a, c1.a)});
}

template <class Key>
inline float Fraction(std::span<const Key> keys, size_t i, float t)
{
    return float((double(t) - double(keys[i - 1].time)) / (double(keys[i].time) - double(keys[i - 1].time)));
}

// The four cases of a single track; the interpolation as the key type wants it.
template <class Key, class Value, class Interpolate>
inline bool EvaluateSingle(std::span<const Key> keys, float t, Value& value, Interpolate interpolate)
{
    if (keys.empty())
        return false;
    if (keys.size() == 1) {
        value = keys[0].value;
        return true;
    }
    const size_t i = FindKeyAfter(keys, t);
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
inline bool EvaluatePaired(std::span<const Key> keys, float t, float weight, Value& value, Interpolate interpolate,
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
    if (i >= n - 1) {
        value = blend(keys[n - 2].value, keys[n - 1].value, weight);
    } else if (i <= 1) {
        value = blend(keys[0].value, keys[1].value, weight);
    } else {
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

}  // namespace track_detail

inline bool EvaluateTrack(std::span<const ScalarKey> keys, float t, float& value)
{
    return track_detail::EvaluateSingle(keys, t, value, [](float a, float b, float f) { return track_detail::Mix(a, b, f); });
}

inline bool EvaluateTrack(std::span<const VectorKey> keys, float t, cVector3& value)
{
    return track_detail::EvaluateSingle(keys, t, value, [](const cVector3& a, const cVector3& b, float f) { return track_detail::Mix(a, b, f); });
}

inline bool EvaluateTrack(std::span<const ColourKey> keys, float t, cColor& value)
{
    return track_detail::EvaluateSingle(keys, t, value, track_detail::MixQuantised);
}

inline bool EvaluatePairs(std::span<const ScalarKey> keys, float t, float weight, float& value)
{
    return track_detail::EvaluatePaired(keys, t, weight, value, track_detail::MixPair<float>, [](float l, float h, float w) { return track_detail::Mix(l, h, w); });
}

inline bool EvaluatePairs(std::span<const VectorKey> keys, float t, float weight, cVector3& value)
{
    return track_detail::EvaluatePaired(keys, t, weight, value, track_detail::MixPair<cVector3>,
                          [](const cVector3& l, const cVector3& h, float w) { return track_detail::Mix(l, h, w); });
}

inline bool EvaluatePairs(std::span<const ColourKey> keys, float t, float weight, cColor& value)
{
    return track_detail::EvaluatePaired(keys, t, weight, value, track_detail::MixQuantised, track_detail::MixQuantised);
}

inline float BlendPair(std::span<const ScalarKey> keys, size_t index, float weight)
{
    const size_t low = index & ~size_t(1);
    return track_detail::Mix(keys[low].value, keys[low + 1].value, weight);
}

inline cVector3 BlendPair(std::span<const VectorKey> keys, size_t index, float weight)
{
    const size_t low = index & ~size_t(1);
    return track_detail::Mix(keys[low].value, keys[low + 1].value, weight);
}

inline cColor BlendPair(std::span<const ColourKey> keys, size_t index, float weight)
{
    const size_t low = index & ~size_t(1);
    return track_detail::MixQuantised(keys[low].value, keys[low + 1].value, weight);
}
