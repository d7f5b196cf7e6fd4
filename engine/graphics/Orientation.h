// The transform a screen orientation code puts after every projection.
#pragma once

#include "math/Matrix4.h"

// The device layer turns and flips render targets itself, so every code this
// platform reports maps to the identity.
inline cMatrix4 OrientationTransform(int /*orientationCode*/)
{
    return cMatrix4::Identity;
}
