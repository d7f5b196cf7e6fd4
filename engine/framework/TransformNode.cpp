/*
 * Derives a node's world matrix from its local one and its parent's, and keeps the flags that tell
 * what has gone stale. A change raises the pass flag up the parent chain; the pass then has to
 * come down parents first, since a child reads its parent's world matrix and version. The inverse
 * and the world box are only marked stale here and rebuilt on demand.
 */
#include "framework/TransformNode.h"

namespace {

// The translation row of local x parent, summed in the order the full product uses; the
// other rows still hold their product, since neither factor's rows changed.
void TranslationRowTo(cMatrix4& world, const cMatrix4& local, const cMatrix4& parent)
{
    const float* row = local.m[3];
    for (int c = 0; c < 4; ++c)
        world.m[3][c] =
            row[0] * parent.m[0][c] + row[1] * parent.m[1][c] + row[2] * parent.m[2][c] + row[3] * parent.m[3][c];
}

} // namespace

void cTransformNode::SetParentNode(cTransformNode* parent)
{
    m_parentNode = parent;
    // The full flag, not the translation one: versions are counted per node, so the new parent's
    // number may happen to equal the one remembered from the old parent.
    m_localMatrixDirty = true;
    // Always up the new chain: the node may still be raised from where it was before.
    RaisePass();
}

void cTransformNode::RaisePass()
{
    m_passPending = true;
    for (cTransformNode* node = m_parentNode; node && !node->m_passPending; node = node->m_parentNode)
        node->m_passPending = true;
}

void cTransformNode::RecomputeWorldMatrix(bool& force)
{
    const bool translationOnly = !force && !m_localMatrixDirty;
    if (translationOnly && !m_parentNode) {
        for (int c = 0; c < 4; ++c)
            m_worldMatrix.m[3][c] = m_localMatrix.m[3][c];
    } else if (translationOnly && m_parentNode->m_worldVersion == m_parentVersionUsed) {
        // With the last full product taken at parent version 7 and the parent still at 7, the
        // upper three rows hold; at 8 the full product below runs instead.
        TranslationRowTo(m_worldMatrix, m_localMatrix, m_parentNode->m_worldMatrix);
    } else if (m_parentNode) {
        m_localMatrix.MultiplyTo(m_worldMatrix, m_parentNode->m_worldMatrix);
        m_parentVersionUsed = m_parentNode->m_worldVersion;
    } else {
        m_worldMatrix = m_localMatrix;
    }
    m_localMatrixDirty = false;
    m_localTranslationDirty = false;
    force = true;
    m_inverseValid = false;
    m_worldBoxDirty = true;
    m_matrixChanged = true;
    ++m_worldVersion;
}

// The world matrix is readable at once, before any pass. The local one becomes m times the
// parent's inverse, so that local times parent gives m back; this uses the parent's world matrix
// as it stands at the call.
void cTransformNode::SetWorldMatrix(const cMatrix4& m)
{
    ++m_worldVersion;
    m_worldBoxDirty = true;
    MarkMatrixDirty();
    m_inverseValid = false;
    m_worldMatrix = m;
    if (!m_parentNode)
        m_localMatrix = m;
    else
        m.MultiplyTo(m_localMatrix, m_parentNode->GetInverseWorldMatrix());
}

const cMatrix4& cTransformNode::GetInverseWorldMatrix()
{
    if (!m_inverseValid) {
        m_inverseWorld = m_worldMatrix;
        m_inverseWorld.Invert();
        m_inverseValid = true;
    }
    return m_inverseWorld;
}

void cTransformNode::UpdateWorldBounds()
{
    m_worldBox = m_localBox;
    m_worldBox.Transform(m_worldMatrix);
    m_worldBoxDirty = false;
}

void cTransformNode::SetLocalBounds(const cBoundingBox& box)
{
    m_localBox = box;
    m_worldBoxDirty = true;
}
