// A picking shape of a box around its object's origin: hit where the segment crosses it.
#pragma once

#include "framework/CustomShape.h"

class cBoxHitShape : public cCustomShape
{
public:
    cBoundingBox GetBounds() const override { return m_box; }
    bool HitTest(const cRay& ray) const override { return m_box.IntersectsSegment(ray); }
    bool Intersect(const cRay&, cVector3&) const override { return false; }

private:
    cBoundingBox m_box{{-4, -4, -10}, {4, 4, 10}};
};
