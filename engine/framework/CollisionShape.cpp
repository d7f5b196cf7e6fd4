/*
 * Answers bounds and ray queries for a shape that comes from one of three sources: a custom shape,
 * a model's collision part or a mesh instance. Each setter drops the other sources. The ray
 * queries reject empty shapes and missed bounds first, then ask the custom shape or go through
 * QueryGeometry, which presents a part or a locked mesh as the same kind of geometry record.
 */
#include "framework/CollisionShape.h"

#include "framework/CustomShape.h"
#include "framework/ShapeGeometry.h"
#include "graphics/DeviceBuffer.h"
#include "graphics/DirectXVertexBuffer.h"
#include "graphics/model/GSceneData.h"
#include "graphics/model/MeshInstance.h"

namespace {

// The model's shape record as geometry; the reader has checked its ranges.
sShapeGeometry PartGeometry(const sGSceneCollisionShape& part)
{
    const sGSceneContent& content = part.owner->Content();
    sShapeGeometry geometry;
    geometry.polygon = part.kind == GSCENE_COLLISION_POLYGON;
    // Points straight into the model's data without a copy, so the geometry must not outlive the
    // model.
    geometry.positions = reinterpret_cast<const uint8_t*>(content.vector3Data.data() + part.points.first);
    geometry.vertexCount = part.points.Count();
    if (!part.triangles.IsEmpty()) {
        geometry.indices = content.collisionIndices.data() + part.triangles.first;
        geometry.indexCount = part.triangles.Count();
    }
    return geometry;
}

// Locks the instance's vertices and indices for one query, read-only.
class cLockedMesh
{
public:
    // Each early return leaves m_vertices null, which makes Geometry return null and the
    // destructor unlock nothing.
    explicit cLockedMesh(cMeshInstance& instance) : m_instance(instance)
    {
        const sGScenePart* part = instance.GetPart();
        cDirectXVertexBuffer* buffer = instance.GetVertexBuffer();
        if (!part || !buffer)
            return;
        const uint32_t offset = buffer->GetElementOffset(D3DFVF_XYZ);
        if (offset == cDirectXVertexBuffer::kNoElement)
            return;
        m_vertices = static_cast<const uint8_t*>(instance.LockVertices(cDeviceBuffer::LOCK_READONLY));
        if (!m_vertices)
            return;
        m_indices = instance.LockIndices(cDeviceBuffer::LOCK_READONLY);
        m_geometry.positions = m_vertices + offset;
        m_geometry.stride = buffer->GetStride();
        // The end vertex is exclusive: first 10 and end 34 give 24 vertices.
        m_geometry.vertexCount = uint32_t(instance.GetEndVertex() - instance.GetFirstVertex());
        if (m_indices) {
            m_geometry.indices = m_indices;
            m_geometry.indexCount = part->indices.Count();
        }
    }
    ~cLockedMesh()
    {
        // Undone in reverse order of locking, and only for locks that returned a pointer.
        if (m_indices)
            m_instance.UnlockIndices();
        if (m_vertices)
            m_instance.UnlockVertices();
    }
    // A copy would unlock the same buffers a second time.
    cLockedMesh(const cLockedMesh&) = delete;
    cLockedMesh& operator=(const cLockedMesh&) = delete;

    // Null when the buffers could not be locked: no triangles.
    const sShapeGeometry* Geometry() const { return m_vertices ? &m_geometry : nullptr; }

private:
    cMeshInstance& m_instance;
    const uint8_t* m_vertices = nullptr;
    const uint16_t* m_indices = nullptr;
    sShapeGeometry m_geometry;
};

} // namespace

void cCollisionShape::Clear()
{
    m_model.Release();
    m_part = nullptr;
    m_meshInstance = nullptr;
    m_custom = nullptr;
}

void cCollisionShape::SetFromName(const std::string& name)
{
    m_meshInstance = nullptr;
    m_custom = nullptr;
    // The part belongs to the model held so far, so it is forgotten before that model is replaced.
    m_part = nullptr;
    if (name.empty()) {
        m_model.Release();
        return;
    }
    const size_t dot = name.find('.');
    SetModel(name.substr(0, dot));
    // Only the first dot splits: "tree.box" finds "box" in "tree", "a.b.c" finds "b.c" in "a", and
    // "tree" finds "dummy".
    const std::string partName = dot == std::string::npos ? std::string("dummy") : name.substr(dot + 1);
    if (m_model.Get())
        m_part = m_model->FindCollisionShape(partName);
}

void cCollisionShape::SetFromMeshInstance(cMeshInstance* instance)
{
    Clear();
    m_meshInstance = instance;
}

void cCollisionShape::SetCustom(cCustomShape* shape)
{
    Clear();
    m_custom = shape;
}

bool cCollisionShape::IsEmpty() const
{
    // An instance without a part counts as empty. This is asked afresh on each call, so the answer
    // can change without a setter being called.
    return !m_custom && !m_part && !(m_meshInstance && m_meshInstance->GetPart());
}

cBoundingBox cCollisionShape::GetBounds() const
{
    if (m_custom)
        return m_custom->GetBounds();
    if (m_part)
        return m_part->bounds;
    if (m_meshInstance && m_meshInstance->GetPart())
        return m_meshInstance->GetPart()->bounds;
    return {};
}

// Needs a part or a mesh instance, as the instance is dereferenced unchecked; callers make sure
// through IsEmpty and by handling custom shapes first.
template <class Query>
bool cCollisionShape::QueryGeometry(const Query& query) const
{
    if (m_part)
        return query(PartGeometry(*m_part));
    cLockedMesh mesh(*m_meshInstance);
    // A failed lock counts as a miss. The buffers stay locked until the query has returned.
    return mesh.Geometry() && query(*mesh.Geometry());
}

bool cCollisionShape::HitTest(const cRay& ray) const
{
    // The box test comes before any lock, so a ray that misses the bounds never touches the mesh
    // buffers.
    if (IsEmpty() || !GetBounds().IntersectsSegment(ray))
        return false;
    if (m_custom)
        return m_custom->HitTest(ray);
    return QueryGeometry([&](const sShapeGeometry& geometry) { return HitTestGeometry(geometry, ray); });
}

bool cCollisionShape::Intersect(const cRay& ray, cVector3& point) const
{
    if (IsEmpty() || !GetBounds().IntersectsSegment(ray))
        return false;
    if (m_custom)
        return m_custom->Intersect(ray, point);
    return QueryGeometry([&](const sShapeGeometry& geometry) { return IntersectGeometry(geometry, ray, point); });
}
