/*
 * Takes a picture of another object's subtree and shows it on this object's sprite. Render looks
 * up the source, opens a capture on the sprite, has the scene manager draw the subtree into it,
 * and ends by showing the captured target. m_drawing is set only around the nested draw, where it
 * turns away a second Render.
 */
#include "screens/LevelPreview.h"

#include "framework/SceneManager.h"
#include "graphics/DirectXGraphics.h"
#include "sim/Level.h"
#include "sim/LevelSession.h"

namespace {

// A shown but hidden level (between levels) leaves the photo dark rather than stale.
constexpr GfxColor kBackdrop = 0xFF000000u;

cGameObject* RunningLevel()
{
    return cLevelSession::ShownLevel();
}

} // namespace

cLevelPreview::cLevelPreview(const std::string& name, cGameObject* parent)
    : cGameObject(name, parent), m_lookup(&RunningLevel)
{
}

void cLevelPreview::CollectRenderItems(cRenderList& list, const cCamera*& camera)
{
    if (!m_drawing)
        AddRenderItem(list, camera, 0);
}

void cLevelPreview::Render()
{
    cSceneManager* manager = cSceneManager::Get();
    if (m_drawing || !manager)
        return;
    cGameObject* source = m_lookup ? m_lookup() : nullptr;
    cDirectXGraphics* graphics = cDirectXGraphics::Instance();
    // Taken before the capture begins, so the level and the finished picture use the same camera.
    const cCamera* camera = graphics->GetCurrentCamera();
    const cColor& tint = Transform().GetWorldColor();
    Sprite().SetColor(tint.r, tint.g, tint.b, tint.a);
    // A scissor rectangle left on by earlier drawing would cut the picture.
    graphics->SetScissorTest(false);
    Sprite().BeginCapture(kBackdrop, nullptr);
    if (source && source->IsVisible()) {
        m_items.clear();
        m_drawing = true;
        manager->DrawSubtree(source, m_items, camera);
        m_drawing = false;
    }
    Sprite().ShowTargetWith(camera);
}
