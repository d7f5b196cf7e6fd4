// An area's boxes as the overlap tests of buildings and support ranges compare them: the
// box of each direct child of the area object, placed where the child stands, both it
// and the tested box shrunk by 2 units on every side. Made once, it serves the tests of
// every building against the area in one frame.
#pragma once

#include "math/BoundingBox.h"

#include <vector>

class cGameObject;

// The box moved by the offset and refitted, as transforming it by a translation would.
cBoundingBox TranslatedBox(const cBoundingBox& box, const cVector3& offset);

class cOverlapArea
{
public:
    explicit cOverlapArea(const cGameObject& area);

    // Whether the placed box, once shrunk, and one of the area's boxes overlap in x and y
    // (touching counts). Inline: the overlap loops make tens of thousands a frame.
    bool Overlaps(const cBoundingBox& placed) const
    {
        if (m_boxes.empty())
            return false;
        const cBoundingBox shrunk = Shrunk(placed);
        for (const cBoundingBox& box : m_boxes)
            if (shrunk.OverlapsXY(box))
                return true;
        return false;
    }

private:
    // Both boxes shrink by this much on every side in x and y before they are compared.
    static constexpr float kMargin = 2.0f;

    static cBoundingBox Shrunk(cBoundingBox box)
    {
        box.min.x += kMargin;
        box.min.y += kMargin;
        box.max.x -= kMargin;
        box.max.y -= kMargin;
        return box;
    }

    std::vector<cBoundingBox> m_boxes;
};
