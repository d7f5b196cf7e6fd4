/*
 * Makes the embedded visual with the scene manager's material setting, read once at construction,
 * or with true when no manager exists.
 */
#include "framework/EmbeddedModelVisual.h"

#include "framework/SceneManager.h"

namespace {

bool LoadMaterialsOnBind()
{
    const cSceneManager* scene = cSceneManager::Get();
    return scene ? scene->GetLoadMaterialsOnBind() : true;
}

} // namespace

cEmbeddedModelVisual::cEmbeddedModelVisual(cGameObject& owner) : cEmbeddedVisual(owner, LoadMaterialsOnBind()) {}
