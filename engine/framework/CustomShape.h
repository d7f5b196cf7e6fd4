// A shape that answers picking for itself (texts supply one).
#pragma once

#include "math/BoundingBox.h"
#include "math/Ray.h"

class cCustomShape
{
public:
    virtual ~cCustomShape() = default;
    virtual cBoundingBox GetBounds() const = 0;
    virtual bool HitTest(const cRay& ray) const = 0;
    // The hit point; untouched on a miss.
    virtual bool Intersect(const cRay& ray, cVector3& point) const = 0;
};
