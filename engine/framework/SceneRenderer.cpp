/*
 * Gathers an object tree's render items, sorts them and draws them under their cameras. The
 * frame's list stays in m_items between Collect and DrawCollected, so Collect must come first;
 * DrawList does the same work on a list owned by the caller, but does not reset the light flags
 * beforehand.
 */
#include "framework/SceneRenderer.h"

#include "framework/GameObject.h"
#include "framework/SceneManager.h"
#include "graphics/GraphicsBase.h"
#include "graphics/GraphicsSwitchScope.h"
#include "graphics/camera/Camera.h"
#include "graphics/camera/Light.h"

#include <algorithm>
#include <optional>

void SortRenderList(cRenderList& list)
{
    // Ascending sortKey, then descending key and worldZ: with equal sortKey and key, worldZ 9 is
    // drawn before worldZ 4. The sort is stable, so full ties keep the order of collection.
    std::stable_sort(list.begin(), list.end(), [](const RenderItem& a, const RenderItem& b) {
        if (a.sortKey != b.sortKey)
            return a.sortKey < b.sortKey;
        if (a.key != b.key)
            return a.key > b.key;
        return a.worldZ > b.worldZ;
    });
}

cSceneRenderer::cSceneRenderer()
{
    m_items.reserve(kReservedItems);
}

void cSceneRenderer::Render(cGameObject* root)
{
    Collect(root);
    DrawCollected();
}

void cSceneRenderer::Collect(cGameObject* root)
{
    m_items.clear();
    if (cSceneManager* manager = cSceneManager::Get())
        manager->ResetSceneLights();
    CollectSorted(root, m_items, nullptr);
}

void cSceneRenderer::DrawCollected()
{
    DrawItems(m_items);
}

void cSceneRenderer::DrawList(cGameObject* object, cRenderList& list, const cCamera* camera)
{
    CollectSorted(object, list, camera);
    DrawItems(list);
}

void cSceneRenderer::CollectSorted(cGameObject* object, cRenderList& list, const cCamera* camera)
{
    object->CollectRenderItems(list, camera);
    SortRenderList(list);
}

void cSceneRenderer::DrawItems(const cRenderList& list)
{
    // The lights the collection met are switched on only now, just before their items.
    if (cSceneManager* manager = cSceneManager::Get())
        manager->ApplySceneLights();
    // Effects pick their lit techniques only while lighting is on: a shining scene light
    // switches it on for the items of this list.
    std::optional<cLightingScope> lighting;
    if (cGraphicsBase* graphics = GetGraphics())
        lighting.emplace(*graphics, graphics->GetLighting() || cLight::GetEnabledCount() > 0);
    // Starts as none, so the first item with a camera applies it whatever was applied before; an
    // item without one draws under the last camera applied.
    const cCamera* current = nullptr;
    for (const RenderItem& item : list) {
        if (item.camera && item.camera != current) {
            item.camera->Apply();
            current = item.camera;
        }
        item.object->Render();
    }
}
