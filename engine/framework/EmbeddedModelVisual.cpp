#include "framework/EmbeddedModelVisual.h"

#include "framework/GameObject.h"
#include "framework/SceneManager.h"

namespace {

bool LoadMaterialsOnBind()
{
    const cSceneManager* scene = cSceneManager::Get();
    return scene ? scene->GetLoadMaterialsOnBind() : true;
}

} // namespace

cEmbeddedModelVisual::cEmbeddedModelVisual(cGameObject& owner) : m_owner(owner), m_visual(LoadMaterialsOnBind())
{
    m_owner.SetVisual(&m_visual);
}

cEmbeddedModelVisual::~cEmbeddedModelVisual()
{
    if (m_owner.GetVisual() == &m_visual)
        m_owner.SetVisual(nullptr);
}
