/*
 * Picks a full-screen mode from a list and writes it into the request, by one of two paths.
 * ChooseClosest filters a copy of the list field by field. The aspect path scores the modes by
 * distance from the target ratio, sorts them and walks on from the nearest, turning to
 * ChooseClosest when its pick is shorter than requested and of another shape.
 */
#include "graphics/GraphicsVideoMode.h"

#include "core/Logger.h"

#include <algorithm>
#include <cmath>

namespace {

struct sStandardAspect
{
    int32_t numerator;
    int32_t denominator;
    float ratio;
};

constexpr sStandardAspect kAspects[] = {
    {5, 4, 1.25f}, {4, 3, 1.3333334f}, {8, 5, 1.6f}, {5, 3, 1.6666666f}, {16, 9, 1.7777778f},
};

// Entries whose distances differ go by distance; nearly equal ones by height,
// depth and refresh rate, largest first.
bool Precedes(const DisplayModeEntry& a, const DisplayModeEntry& b)
{
    if (!NearlyEqual(a.absDifference, b.absDifference))
        return a.absDifference < b.absDifference;
    if (a.mode.height != b.mode.height)
        return a.mode.height > b.mode.height;
    if (a.mode.bpp != b.mode.bpp)
        return a.mode.bpp > b.mode.bpp;
    return a.mode.refreshRate > b.mode.refreshRate;
}

// Stable insertion sort: the order is not a strict weak ordering (nearly equal
// is not transitive), which the library sorts do not allow; the lists are short.
void SortEntries(std::vector<DisplayModeEntry>& entries)
{
    for (size_t i = 1; i < entries.size(); ++i) {
        DisplayModeEntry entry = entries[i];
        size_t j = i;
        while (j > 0 && Precedes(entry, entries[j - 1])) {
            entries[j] = entries[j - 1];
            --j;
        }
        entries[j] = entry;
    }
}

}  // namespace

AspectClass GetAspectClass(float ratio)
{
    AspectClass result;
    float best = 1e20f;
    for (const sStandardAspect& aspect : kAspects) {
        const float distance = std::fabs(aspect.ratio - ratio);
        if (distance < best) {
            best = distance;
            result.numerator = aspect.numerator;
            result.denominator = aspect.denominator;
        }
    }
    // The exact ratio stays beside the class: 1366x768 gives 16:9 with a ratio of about 1.7786.
    result.ratio = ratio;
    return result;
}

bool NearlyEqual(float a, float b)
{
    // The tolerance is relative, so zero is nearly equal only to zero.
    return std::fabs(a - b) <= 1e-5f * std::max(std::fabs(a), std::fabs(b));
}

void ChooseClosest(const std::vector<DisplayMode>& modes, DisplayMode& request)
{
    if (modes.empty())
        return;
    std::vector<DisplayMode> remaining = modes;
    auto narrow = [&remaining](uint32_t DisplayMode::*field, uint32_t wanted) {
        std::vector<DisplayMode> kept;
        for (const DisplayMode& mode : remaining)
            if (mode.*field == wanted)
                kept.push_back(mode);
        // Falling back to the largest keeps the list from ever becoming empty, so front() below is
        // valid. With 1280 and 1920 left, a wanted width of 1366 gives 1920.
        if (kept.empty()) {
            uint32_t largest = 0;
            for (const DisplayMode& mode : remaining)
                largest = std::max(largest, mode.*field);
            for (const DisplayMode& mode : remaining)
                if (mode.*field == largest)
                    kept.push_back(mode);
        }
        remaining.swap(kept);
    };
    narrow(&DisplayMode::width, request.width);
    narrow(&DisplayMode::height, request.height);
    narrow(&DisplayMode::bpp, request.bpp);
    // Taken before the last narrowing, which would drop the faster modes if one lists rate 0:
    // rates 0, 60 and 75 give 75. The requested rate plays no part.
    uint32_t fastest = 0;
    for (const DisplayMode& mode : remaining)
        fastest = std::max(fastest, mode.refreshRate);
    narrow(&DisplayMode::refreshRate, 0);
    request.width = remaining.front().width;
    request.height = remaining.front().height;
    request.bpp = remaining.front().bpp;
    request.refreshRate = fastest;
}

void GraphicsVideoMode::ChooseMode(const std::vector<DisplayMode>& modes, const AspectClass& target,
                                   DisplayMode& request)
{
    if (modes.empty()) {
        LOG_ERROR("can't found any fullscreen mode");
        return;
    }
    if (!m_chooseByAspect) {
        ChooseClosest(modes, request);
        return;
    }
    std::vector<DisplayModeEntry> entries;
    entries.reserve(modes.size());
    for (const DisplayMode& mode : modes) {
        DisplayModeEntry entry;
        entry.mode = mode;
        // A mode of height zero gets aspect 0 instead of a division by zero, which puts its
        // distance at the full target ratio.
        entry.aspect = mode.height ? float(mode.width) / float(mode.height) : 0.0f;
        entry.difference = target.ratio - entry.aspect;
        entry.absDifference = std::fabs(entry.difference);
        entries.push_back(entry);
    }
    SortEntries(entries);

    // The smallest height not below the request among the modes nearest the target.
    size_t best = 0;
    for (size_t k = 1; k < entries.size(); ++k) {
        if (entries[k].mode.height < request.height || entries[k].absDifference - entries[0].absDifference > 0.01f)
            break;
        // Only a change of height moves the choice, so it rests on the first entry of a run, the
        // one with the greatest depth and rate. For a requested height of 720, the order 1080 at
        // 75 Hz, 1080 at 60 Hz, 720 at 60 Hz ends on the third.
        if (entries[k].mode.height != entries[k - 1].mode.height)
            best = k;
    }
    const DisplayModeEntry& chosen = entries[best];
    DisplayMode result = chosen.mode;
    const float requestedAspect = request.height ? float(request.width) / float(request.height) : 0.0f;
    // With a 16:9 target, a request of 1280x1024 and the modes 1280x720 and 1280x1024, the walk
    // stays on 720; the closest match is taller and replaces it.
    if (chosen.mode.height < request.height && !NearlyEqual(chosen.aspect, requestedAspect)) {
        DisplayMode closest = request;
        ChooseClosest(modes, closest);
        if (closest.height > chosen.mode.height)
            result = closest;
    }
    request = result;
}
