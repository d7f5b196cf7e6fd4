// A figure that walks over the field along a route of cell centres at its speed
// and runs its arrival when it reaches the end. Its figure's "walk" clip is held
// at the point of the stride the way walked so far reaches, so the steps follow
// the speed and stop when it stands. A walker that stays visible
// after arriving runs its arrival again on every later update; one that hides
// is no longer updated.
#pragma once

#include "framework/GameObject.h"
#include "math/Polyline.h"
#include "sim/FieldHost.h"

#include <span>

class cWalker : public cGameObject, public iWaypointSink
{
public:
    static constexpr float kWalkZ = -220.0f;
    // One walk cycle, two steps, per this many units walked.
    static constexpr float kStrideLength = 16.0f;

    cWalker(const std::string& name, cGameObject* parent);

    // Restarts at distance 0 on the route the running level's field finds from
    // the starts to beside the target, after the start point when one is given.
    // Without a route the path stays empty (or holds only the start point).
    void SetPath(std::span<const CellRect> starts, const CellRect& target, const cVector3* startPoint = nullptr);

    cVector3 GetPosition() const { return PointAt(m_distance); }
    // A little further along the path: the way the walker faces.
    cVector3 GetLookAheadPosition() const { return PointAt(m_distance + 0.3f); }
    // The last waypoint; the origin for an empty path.
    cVector3 GetDestination() const { return m_path.Points().empty() ? cVector3() : m_path.Points().back().position; }

    void AddPoint(const cVector3& point) override;
    void Update(float dt) override;

    virtual void OnArrived() {}
    virtual void Route() {}

    const cPolyline& Path() const { return m_path; }
    float Distance() const { return m_distance; }
    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    bool IsMoving() const { return m_moving; }

protected:
    void SetMoving(bool moving) { m_moving = moving; }
    void SetVisibleOnArrival(bool visible) { m_visibleOnArrival = visible; }

private:
    cVector3 PointAt(float distance) const;
    void PoseStride();

    float m_distance = 0.0f;
    cPolyline m_path;
    float m_speed = 100.0f;
    bool m_moving = true;
    bool m_visibleOnArrival = false;
    bool m_strideHeld = false;
};
