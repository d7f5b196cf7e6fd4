/*
 * Clips a subtree by handing it a private camera, which at each collection copies the current one
 * and then gets a scissor box from the node's world bounds.
 */
#include "framework/GameClipRect.h"

#include "framework/GameCamera.h"
#include "framework/SceneManager.h"

cGameClipRect::cGameClipRect(const std::string& name, cGameObject* parent)
    : cGameObject(name, parent), m_camera(new cGameCamera(name, this))
{
    if (cSceneManager* manager = cSceneManager::Get(); manager && manager->GetDefaultCamera())
        m_camera->Camera().CopyFrom(manager->GetDefaultCamera()->Camera());
}

void cGameClipRect::CollectRenderItems(cRenderList& list, const cCamera*& camera)
{
    if (cVisual* visual = GetVisual(); visual && visual->NeedsRestore())
        visual->Restore();
    cCamera& clip = m_camera->Camera();
    // Copied before the scissor is set, or the copy could replace it.
    if (camera)
        clip.CopyFrom(*camera);
    cTransformNode& node = Transform();
    // Stale bounds would clip at the object's former place.
    if (node.IsWorldBoxDirty())
        node.UpdateWorldBounds();
    const cBoundingBox& world = node.GetWorldBounds();
    clip.SetScissorBox(true, cBoundingBox({world.min.x, world.min.y, 0.0f}, {world.max.x, world.max.y, 1.0f}));
    const cCamera* given = camera;
    // A separate pointer, as cameras below redirect the one they are given.
    const cCamera* current = &clip;
    cGameObject::CollectRenderItems(list, current);
    camera = given;
}
