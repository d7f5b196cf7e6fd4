// Turns an object tree into a sorted list of render items and draws it,
// switching cameras only where consecutive items differ.
#pragma once

#include "framework/RenderItem.h"

#include <cstddef>

class cSceneRenderer
{
public:
    static constexpr size_t kReservedItems = 50000;

    cSceneRenderer();

    // The whole scene from the root, once per frame after the update: Collect, then
    // DrawCollected.
    void Render(cGameObject* root);
    // The frame's list: collected from the root and sorted; nothing is drawn.
    void Collect(cGameObject* root);
    // Draws the list the last Collect made.
    void DrawCollected();
    // Collects the subtree into the list (appending) starting from the camera, then
    // sorts and draws the list.
    void DrawList(cGameObject* object, cRenderList& list, const cCamera* camera);

    const cRenderList& Items() const { return m_items; }

private:
    static void CollectSorted(cGameObject* object, cRenderList& list, const cCamera* camera);
    static void DrawItems(const cRenderList& list);

    cRenderList m_items;
};
