// Copies of one figure's model side by side in a single mesh, so that a whole row of
// figures draws in one call instead of one call (and one set of state changes) each.
// The copies lie a fixed offset apart in the figure's own space; the mesh is built again
// only when the figure, the count or the offset changes, or the device lost its vertices.
#pragma once

#include "graphics/model/MeshInstance.h"
#include "math/Vector3.h"

#include <cstdint>

class cFigureRowMesh
{
public:
    // The row of count copies of the figure, copy i moved by i x offset. False when the
    // figure cannot be copied into one mesh (unbound, animated, more than one material,
    // vertices beyond 16-bit indices): the caller then draws each figure itself.
    bool Prepare(const cMeshInstance& figure, int32_t count, const cVector3& offset);
    // The prepared row under the current world transform, tinted by the colour.
    void Draw(float r, float g, float b, float a) { m_mesh.Draw(r, g, b, a); }

private:
    bool Build(const cMeshInstance& figure, int32_t count, const cVector3& offset);

    cMeshInstance m_mesh;
    const sGScenePart* m_part = nullptr;
    int32_t m_count = 0;
    cVector3 m_offset;
};
