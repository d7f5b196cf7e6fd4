// What an object is picked by: a custom shape, else a collision shape of a model
// named "model.shape" ("dummy" without a dot), else the mesh a model visual
// draws, so that picking follows its animated vertices. Rays are in the shape's
// own space; a ray's direction is not normalised and its length matters to the
// box test, which reads it as the segment origin .. origin + direction. Particle
// systems launch from inside an object's shape through cParticleLaunchShape.
#pragma once

#include "graphics/model/GSceneResource.h"
#include "graphics/particles/ParticleLaunchShape.h"
#include "math/BoundingBox.h"
#include "math/Ray.h"

#include <string>

class cCustomShape;
class cMeshInstance;
struct sGSceneCollisionShape;

class cCollisionShape : public cParticleLaunchShape
{
public:
    cCollisionShape() = default;
    cCollisionShape(const cCollisionShape&) = delete;
    cCollisionShape& operator=(const cCollisionShape&) = delete;

    void Clear();
    // The model's shape of that name; an empty name drops the model too.
    void SetFromName(const std::string& name);
    // Holds the model of that name (none for an empty or unknown name).
    void SetModel(const std::string& name) { m_model.SetByName(name); }
    // Follows the instance's current vertices; not owned.
    void SetFromMeshInstance(cMeshInstance* instance);
    // Not owned: the custom shape outlives the shape's use of it.
    void SetCustom(cCustomShape* shape);

    bool IsFollowing(const cMeshInstance* instance) const { return m_meshInstance == instance; }
    bool IsEmpty() const;
    cBoundingBox GetBounds() const override;
    bool HitTest(const cRay& ray) const;
    // The nearest hit point, origin + t * direction; untouched on a miss.
    bool Intersect(const cRay& ray, cVector3& point) const;
    bool Intersect(const cVector3& origin, const cVector3& direction, cVector3& point) const override
    {
        return Intersect(cRay(origin, direction), point);
    }

private:
    // Runs the query over the part's or the mesh instance's triangles.
    template <class Query>
    bool QueryGeometry(const Query& query) const;

    cGSceneHandle m_model;
    const sGSceneCollisionShape* m_part = nullptr;
    cMeshInstance* m_meshInstance = nullptr;
    cCustomShape* m_custom = nullptr;
};
