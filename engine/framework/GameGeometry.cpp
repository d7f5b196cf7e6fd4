/*
 * Works out whether the model has anything to draw and passes the answer to the shared collecting
 * code, which still applies the alpha test and visits the children.
 */
#include "framework/GameGeometry.h"

#include "graphics/model/MeshInstance.h"

cGameGeometry::cGameGeometry(const std::string& name, cGameObject* parent) : cGameObject(name, parent)
{
    // Target objects merge geometry.
    SetFlag(NoMerge, false);
}

void cGameGeometry::CollectRenderItems(cRenderList& list, const cCamera*& camera)
{
    const cVisual* visual = GetVisual();
    const cMeshInstance* mesh = visual ? visual->GetMeshInstance() : nullptr;
    const bool hasContent = visual && (visual->NeedsRestore() || (mesh && mesh->GetPart()));
    CollectRenderItemsWith(list, camera, hasContent);
}
