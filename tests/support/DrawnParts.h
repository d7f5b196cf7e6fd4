// What a subtree draws, for tests of what covers what on the screen.
#pragma once

#include "framework/GameObject.h"
#include "framework/SubtreeWalk.h"
#include "math/BoundingBox.h"

#include <vector>

// The object and its descendants that draw something (a local box that is not empty).
inline std::vector<cGameObject*> DrawnParts(cGameObject& object)
{
    std::vector<cGameObject*> parts;
    ForEachInSubtree(&object, [&](cGameObject& part) {
        if (!part.Transform().GetLocalBounds().IsEmpty())
            parts.push_back(&part);
    });
    return parts;
}

// The object's box in the world.
inline cBoundingBox WorldBox(const cGameObject& object)
{
    cBoundingBox box = object.Transform().GetLocalBounds();
    box.Transform(object.Transform().GetWorldMatrix());
    return box;
}
