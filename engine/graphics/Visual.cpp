/*
 * Backs the getters that return references with shared static objects, so the references stay
 * valid after the call.
 */
#include "graphics/Visual.h"

#include "math/BoundingBox.h"
#include "math/Matrix4.h"

const std::string& cVisual::GetAnimationName() const
{
    static const std::string empty;
    return empty;
}

const cMatrix4& cVisual::GetLocalTransform() const
{
    return cMatrix4::Identity;
}

const cBoundingBox& cVisual::GetBounds() const
{
    static const cBoundingBox empty;
    return empty;
}
