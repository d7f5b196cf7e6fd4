// Placement, tint and bounds of one scene object. Local state is written by its
// owner (or motions) with the dirty flags set; the transform pass then derives
// the world state from the parent's, and boxes and the inverse on demand.
#pragma once

#include "framework/CollisionShape.h"
#include "math/BoundingBox.h"
#include "math/Color.h"
#include "math/Matrix4.h"

class cTransformNode
{
public:
    cTransformNode() = default;
    cTransformNode(const cTransformNode&) = delete;
    cTransformNode& operator=(const cTransformNode&) = delete;

    void SetParentNode(cTransformNode* parent);

    // Recomputes the world matrix when forced or dirty, and then forces the caller's
    // descendants (force becomes true). The tests stay inline: the pass asks them of every
    // visible object each frame, and most have nothing to do.
    void UpdateWorldMatrix(bool& force)
    {
        if (force || m_localMatrixDirty || m_localTranslationDirty)
            RecomputeWorldMatrix(force);
    }
    void UpdateWorldColor(bool& force)
    {
        if (!force && !m_localColorDirty)
            return;
        if (m_parentNode)
            MinColor(m_parentNode->m_worldColor, m_localColor, m_worldColor);
        else
            m_worldColor = m_localColor;
        m_localColorDirty = false;
        m_colorChanged = true;
        force = true;
    }
    // Places the node so that its world matrix becomes m (through the parent's inverse).
    void SetWorldMatrix(const cMatrix4& m);
    const cMatrix4& GetInverseWorldMatrix();
    void UpdateWorldBounds();
    void SetLocalBounds(const cBoundingBox& box);

    // Local state; the setters mark it dirty.
    cMatrix4& LocalMatrix() { return m_localMatrix; }
    const cMatrix4& GetLocalMatrix() const { return m_localMatrix; }
    void SetLocalMatrix(const cMatrix4& m)
    {
        m_localMatrix = m;
        MarkMatrixDirty();
    }
    void MarkMatrixDirty()
    {
        m_localMatrixDirty = true;
        RequestPass();
    }
    // Only the translation row of the local matrix was changed: while the parent's world
    // matrix stays the one of the last full product, the pass recomputes the world
    // translation alone, as the full product would give it.
    void MarkTranslationDirty()
    {
        m_localTranslationDirty = true;
        RequestPass();
    }
    const cColor& GetLocalColor() const { return m_localColor; }
    void SetLocalColor(const cColor& color)
    {
        m_localColor = color;
        m_localColorDirty = true;
        RequestPass();
    }

    // Raised by every change the transform pass has to carry out here, and on the way up
    // to the first node already raised, so a raised node's parent is always raised. The
    // pass lowers it only inside hidden subtrees, which it then skips while nothing below
    // them asks again; visible nodes stay raised, so a change there costs one test.
    void RequestPass()
    {
        if (!m_passPending)
            RaisePass();
    }
    bool IsPassPending() const { return m_passPending; }
    void ClearPassPending() { m_passPending = false; }

    const cMatrix4& GetWorldMatrix() const { return m_worldMatrix; }
    // Changes whenever the world matrix is recomputed or set: a cheap "has it moved since".
    uint32_t GetWorldVersion() const { return m_worldVersion; }
    const cColor& GetWorldColor() const { return m_worldColor; }
    // The translation z of the world matrix: the render order's depth.
    float GetWorldZ() const { return m_worldMatrix.m[3][2]; }
    const cBoundingBox& GetLocalBounds() const { return m_localBox; }
    // Refreshed by UpdateWorldBounds when IsWorldBoxDirty.
    const cBoundingBox& GetWorldBounds() const { return m_worldBox; }
    bool IsWorldBoxDirty() const { return m_worldBoxDirty; }

    cCollisionShape& CollisionShape() { return m_collisionShape; }
    const cCollisionShape& CollisionShape() const { return m_collisionShape; }

    // Set whenever the world matrix or colour was recomputed; consumers clear them.
    bool& MatrixChanged() { return m_matrixChanged; }
    bool& ColorChanged() { return m_colorChanged; }

private:
    void RecomputeWorldMatrix(bool& force);
    void RaisePass();

    // What the transform pass reads for every object first, so that a node with nothing to
    // do costs one cache line; tints live here too, since fades change them every frame.
    cTransformNode* m_parentNode = nullptr;
    bool m_localMatrixDirty = true;
    bool m_localTranslationDirty = false;
    bool m_localColorDirty = true;
    bool m_inverseValid = false;
    bool m_worldBoxDirty = true;
    bool m_colorChanged = false;
    bool m_matrixChanged = false;
    bool m_passPending = true;
    uint32_t m_worldVersion = 0;
    // The parent's world version the last full product was taken with.
    uint32_t m_parentVersionUsed = 0;
    cColor m_localColor{1, 1, 1, 1};
    cColor m_worldColor{1, 1, 1, 1};
    cMatrix4 m_localMatrix = cMatrix4::Identity;
    cMatrix4 m_worldMatrix = cMatrix4::Identity;
    cMatrix4 m_inverseWorld = cMatrix4::Identity;
    cBoundingBox m_localBox;
    cBoundingBox m_worldBox;
    cCollisionShape m_collisionShape;
};
