#include "framework/TransformNode.h"

void cTransformNode::SetParentNode(cTransformNode* parent)
{
    m_parentNode = parent;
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

void cTransformNode::UpdateWorldMatrix(bool& force)
{
    const bool translationOnly = !force && !m_localMatrixDirty;
    if (translationOnly && !m_localTranslationDirty)
        return;
    if (translationOnly && (!m_parentNode || m_parentNode->m_worldVersion == m_parentVersionUsed)) {
        UpdateWorldTranslation();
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

// The translation row of local x parent world, summed in the order the full product uses;
// the other rows still hold their product, since neither factor's rows changed.
void cTransformNode::UpdateWorldTranslation()
{
    const float* local = m_localMatrix.m[3];
    if (!m_parentNode) {
        for (int c = 0; c < 4; ++c)
            m_worldMatrix.m[3][c] = local[c];
        return;
    }
    const cMatrix4& parent = m_parentNode->m_worldMatrix;
    for (int c = 0; c < 4; ++c)
        m_worldMatrix.m[3][c] = local[0] * parent.m[0][c] + local[1] * parent.m[1][c] + local[2] * parent.m[2][c] +
                                local[3] * parent.m[3][c];
}

void cTransformNode::UpdateWorldColor(bool& force)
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
