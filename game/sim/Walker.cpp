#include "sim/Walker.h"

#include "sim/Field.h"
#include "sim/WalkArea.h"

#include <cmath>

namespace {

// Only what is shown: a passer-by carries a figure per way it walks and shows one, and
// moving the vertices of the others would be wasted.
void PoseShownFigures(cGameObject& object, float phase)
{
    if (cVisual* visual = object.GetVisual(); visual && visual->IsCurrentAnimation("walk"))
        visual->SetAnimationPhase(phase);
    for (cGameObject* child : object.GetChildren())
        if (child->IsVisible())
            PoseShownFigures(*child, phase);
}

}  // namespace

cWalker::cWalker(const std::string& name, cGameObject* parent) : cGameObject(name, parent) {}

void cWalker::SetPath(std::span<const CellRect> starts, const CellRect& target, const cVector3* startPoint)
{
    m_distance = 0.0f;
    m_path.Clear();
    if (startPoint)
        m_path.AddPoint({startPoint->x, startPoint->y, 0.0f});
    if (iWalkArea* area = iWalkArea::Active())
        area->WalkField().FindPath(starts, target, *this);
}

void cWalker::AddPoint(const cVector3& point)
{
    m_path.AddPoint({point.x, point.y, 0.0f});
}

cVector3 cWalker::PointAt(float distance) const
{
    cVector3 point;
    m_path.PointAtDistance(point, distance);
    return point;
}

void cWalker::PoseStride()
{
    // Held rather than played: a held clip counts as no animation playing, so the
    // figure's own step rhythm is untouched.
    if (!m_strideHeld) {
        VisualTree().PlayAnimation("walk");
        VisualTree().PauseNamedAnimation("walk");
        m_strideHeld = true;
    }
    const float strides = m_distance / kStrideLength;
    PoseShownFigures(*this, strides - std::floor(strides));
}

void cWalker::Update(float dt)
{
    cGameObject::Update(dt);
    if (!m_moving)
        return;
    m_distance += dt * m_speed;
    PoseStride();
    const cVector3 point = PointAt(m_distance);
    cMatrix4 world = cMatrix4::Identity;
    world.SetTranslation({point.x, point.y, kWalkZ});
    Transform().SetWorldMatrix(world);
    if (!m_path.Points().empty() && m_path.TotalLength() <= m_distance) {
        OnArrived();
        SetVisible(m_visibleOnArrival);
    }
}
