// What a particle system asks of its owner's collision shape when it launches
// from inside it: the extent in x and y, and the nearest hit of a ray. The scene
// framework's collision shape implements it.
#pragma once

#include "math/BoundingBox.h"
#include "math/Vector3.h"

class cParticleLaunchShape
{
public:
    virtual ~cParticleLaunchShape() = default;
    // In the shape's own space, whose origin is the owner's position.
    virtual cBoundingBox GetBounds() const = 0;
    // The nearest point where the ray from origin along direction meets the shape;
    // false, with the point untouched, when it misses or the shape is empty.
    virtual bool Intersect(const cVector3& origin, const cVector3& direction, cVector3& point) const = 0;
};
