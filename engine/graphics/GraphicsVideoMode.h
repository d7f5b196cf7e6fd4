// Choice of a full-screen mode from the adapter's list: the closest by size and
// depth, or (when the desktop is wider than the game) by aspect first.
#pragma once

#include "graphics/VideoMode.h"

#include <vector>

// Classes tried in the order 5:4, 4:3, 8:5, 5:3, 16:9; ties keep the earlier one.
AspectClass GetAspectClass(float ratio);
// |a - b| <= 1e-5 * max(|a|, |b|).
bool NearlyEqual(float a, float b);
// Narrows the list by width, height, bpp and refresh rate (wanted 0), each time
// keeping the equal ones or else the largest; the request receives the result.
void ChooseClosest(const std::vector<DisplayMode>& modes, DisplayMode& request);

class GraphicsVideoMode
{
public:
    virtual ~GraphicsVideoMode() = default;

    // The request receives the choice; an empty list leaves it unchanged.
    virtual void ChooseMode(const std::vector<DisplayMode>& modes, const AspectClass& target, DisplayMode& request);

    void SetChooseByAspect(bool byAspect) { m_chooseByAspect = byAspect; }
    bool IsChoosingByAspect() const { return m_chooseByAspect; }

private:
    bool m_chooseByAspect = false;
};
