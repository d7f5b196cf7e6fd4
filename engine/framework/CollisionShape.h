// What an object is picked by: a custom shape, else a part of a model, else the
// mesh a model visual draws. Rays are in the shape's own space.
#pragma once

#include "math/BoundingBox.h"
#include "math/Ray.h"

class cCustomShape;

class cCollisionShape
{
public:
    cCollisionShape() = default;
    cCollisionShape(const cCollisionShape&) = delete;
    cCollisionShape& operator=(const cCollisionShape&) = delete;

    void Clear();
    // The custom shape is not owned; it outlives the shape's use of it.
    void SetCustom(cCustomShape* shape);

    bool IsEmpty() const;
    cBoundingBox GetBounds() const;
    bool HitTest(const cRay& ray) const;
    // The nearest hit point, origin + t * direction; untouched on a miss.
    bool Intersect(const cRay& ray, cVector3& point) const;

private:
    cCustomShape* m_custom = nullptr;
};
