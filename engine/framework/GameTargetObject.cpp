/*
 * Collects its subtree into a list of its own, hands that to the shared geometry for merging and
 * later draws the merged result with its world matrix.
 */
#include "framework/GameTargetObject.h"

#include "core/StringHelpers.h"
#include "framework/PropertyBinding.h"

cGameTargetObject::cGameTargetObject(const std::string& name, cGameObject* parent) : cGameObject(name, parent)
{
    BindPropertyCallbacks(this, "texture_update", nullptr,
                          [this](const std::string& text) { m_geometry.SetTextureUpdate(ParseBool(text)); });
}

void cGameTargetObject::OnLoaded()
{
    SetTexture(cTargetGeometry::kVertexFormat, GetPropertyByName("texture"));
}

void cGameTargetObject::SetTexture(int32_t vertexFormat, const std::string& textureName)
{
    m_geometry.Init(vertexFormat, textureName);
    m_initialised = true;
}

void cGameTargetObject::CollectRenderItems(cRenderList& list, const cCamera*& camera)
{
    // A target made in code rather than loaded merges without a texture.
    if (!m_initialised)
        SetTexture(cTargetGeometry::kVertexFormat, {});
    // The object enters the outer list before its subtree, whose items are first gathered and
    // sorted apart; Build gets both lists.
    AddRenderItem(list, camera, 0);
    m_items.clear();
    cGameObject::CollectRenderItems(m_items, camera);
    SortRenderList(m_items);
    // Set before Build, so that merging uses the matrix of this pass; Render applies the forward
    // world matrix.
    m_geometry.SetInverseWorld(Transform().GetInverseWorldMatrix());
    m_geometry.Build(m_items, list);
}

void cGameTargetObject::Render()
{
    m_geometry.SetDrawMatrix(Transform().GetWorldMatrix());
    m_geometry.Draw();
}
