// The six clipping planes of a camera, not normalised.
#pragma once

#include "math/Plane.h"

struct cBoundingBox;
struct cMatrix4;

struct cFrustum
{
    enum
    {
        kLeft,
        kRight,
        kTop,
        kBottom,
        kFar,
        kNear,
        kPlaneCount
    };

    cPlane planes[kPlaneCount];

    // From the product view * projection; each plane is a sum or difference
    // of the matrix's columns (near is the third column alone).
    void SetFromMatrix(const cMatrix4& m);

    // False as soon as the box lies wholly on the negative side of one plane
    // (judged by its corner furthest along that plane's normal); else true.
    bool ContainsBox(const cBoundingBox& box) const;
};
