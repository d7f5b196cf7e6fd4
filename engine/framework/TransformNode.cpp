#include "framework/TransformNode.h"

void cTransformNode::UpdateWorldMatrix(bool& force)
{
    if (!force && !m_localMatrixDirty)
        return;
    m_localMatrixDirty = false;
    if (m_parentNode)
        m_localMatrix.MultiplyTo(m_worldMatrix, m_parentNode->m_worldMatrix);
    else
        m_worldMatrix = m_localMatrix;
    force = true;
    m_inverseValid = false;
    m_worldBoxDirty = true;
    m_matrixChanged = true;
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
    m_worldBoxDirty = true;
    m_localMatrixDirty = true;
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
