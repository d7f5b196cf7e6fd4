#include "framework/CollisionShape.h"

#include "framework/CustomShape.h"

void cCollisionShape::Clear()
{
    m_custom = nullptr;
}

void cCollisionShape::SetCustom(cCustomShape* shape)
{
    Clear();
    m_custom = shape;
}

bool cCollisionShape::IsEmpty() const
{
    return !m_custom;
}

cBoundingBox cCollisionShape::GetBounds() const
{
    if (m_custom)
        return m_custom->GetBounds();
    return {};
}

bool cCollisionShape::HitTest(const cRay& ray) const
{
    if (IsEmpty() || !GetBounds().IntersectsSegment(ray))
        return false;
    return m_custom->HitTest(ray);
}

bool cCollisionShape::Intersect(const cRay& ray, cVector3& point) const
{
    if (IsEmpty() || !GetBounds().IntersectsSegment(ray))
        return false;
    return m_custom->Intersect(ray, point);
}
