#include "sim/OverlapArea.h"

#include "framework/GameObject.h"
#include "math/Matrix4.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

bool IsFinite(const cVector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The low and high ends of a box refitted around two values, from the empty box.
float RefitLow(float a, float b)
{
    return std::min(std::min(FLT_MAX, a), b);
}

float RefitHigh(float a, float b)
{
    return std::max(std::max(-FLT_MAX, a), b);
}

} // namespace

cBoundingBox TranslatedBox(const cBoundingBox& box, const cVector3& offset)
{
    cBoundingBox moved;
    if (IsFinite(box.min) && IsFinite(box.max) && IsFinite(offset)) {
        // A translation moves every corner alike: refitting the moved ends of each axis
        // gives what refitting all eight transformed corners would, at a fraction of the cost.
        const cVector3 low = box.min + offset, high = box.max + offset;
        moved.min = {RefitLow(low.x, high.x), RefitLow(low.y, high.y), RefitLow(low.z, high.z)};
        moved.max = {RefitHigh(low.x, high.x), RefitHigh(low.y, high.y), RefitHigh(low.z, high.z)};
    } else {
        cMatrix4 placement = cMatrix4::Identity;
        placement.SetTranslation(offset);
        moved = box;
        moved.Transform(placement);
    }
    return moved;
}

cOverlapArea::cOverlapArea(const cGameObject& area)
{
    m_boxes.reserve(area.GetChildren().size());
    for (const cGameObject* child : area.GetChildren())
        m_boxes.push_back(Shrunk(TranslatedBox(child->Transform().GetLocalBounds(),
                                               child->Transform().GetWorldMatrix().GetTranslation())));
}
