#include "framework/GameGeometry.h"

#include "framework/SceneManager.h"
#include "graphics/model/MeshInstance.h"

namespace {

bool LoadMaterialsOnBind()
{
    const cSceneManager* scene = cSceneManager::Get();
    return scene ? scene->GetLoadMaterialsOnBind() : true;
}

} // namespace

cGameGeometry::cGameGeometry(const std::string& name, cGameObject* parent)
    : cGameObject(name, parent), m_model(LoadMaterialsOnBind())
{
    // Target objects merge geometry.
    SetFlag(NoMerge, false);
    SetVisual(&m_model);
}

// The model goes before the object does: nothing may reach it through the object then.
cGameGeometry::~cGameGeometry()
{
    SetVisual(nullptr);
}

void cGameGeometry::CollectRenderItems(cRenderList& list, const cCamera*& camera)
{
    const cVisual* visual = GetVisual();
    const cMeshInstance* mesh = visual ? visual->GetMeshInstance() : nullptr;
    const bool hasContent = visual && (visual->NeedsRestore() || (mesh && mesh->GetPart()));
    CollectRenderItemsWith(list, camera, hasContent);
}
