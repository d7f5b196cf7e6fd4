/*
 * Projects a point onto the line of a segment and clamps the result to the segment's ends.
 */
#include "math/Ray.h"

cVector3& ClosestPointOnSegment(cVector3& out, const cVector3& a, const cVector3& b, const cVector3& p)
{
    const cVector3 delta = b - a;
    const float length = delta.Length();
    if (length == 0.0f)
    {
        out = a;
        return out;
    }
    const cVector3 direction = delta * (1.0f / length);
    // Measured along a unit vector, so s compares directly with length.
    const float s = Dot(direction, p - a);
    if (s < 0.0f)
        out = a;
    else if (s > length)
        out = b;
    else
        out = a + direction * s;
    return out;
}
