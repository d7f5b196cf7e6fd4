/*
 * Carries one logo of the splash chain through its form states and passes the screen on. Entering
 * a shown state raises the shared count and leaving lowers it; disappearing shows the next window,
 * and closing sets that window's "logo_end" to "true" and dismisses the message boxes. A click
 * merely calls Hide early, so a skipped logo hands over in the same way as one that hides by
 * itself.
 */
#include "framework/LogoWindow.h"

#include "framework/MessageBoxes.h"
#include "framework/SceneLoading.h"
#include "framework/SceneManager.h"
#include "graphics/model/MeshInstance.h"
#include "input/InputManager.h"

#include <algorithm>

namespace {

// Logos stand behind everything else under the camera.
constexpr float kLogoDepth = -1000.0f;
constexpr int kPrimaryButton = 0;

} // namespace

cLogoWindow::cLogoWindow(const LogoDescriptor& descriptor, cFormLink next, cShownCount shownCount)
    : cGameForm(descriptor.scene, nullptr), m_link(std::make_shared<cGameForm*>(this)), m_next(std::move(next)),
      m_shownCount(std::move(shownCount))
{
    LoadSceneInto(*this, descriptor.scene);
    if (cGameForm* window = Next())
        window->SetPropertyByName("logo_end", "false");
    cMatrix4 place = cMatrix4::Identity;
    place.SetTranslation({0, 0, kLogoDepth});
    Transform().SetLocalMatrix(place);
    if (cSceneManager* manager = cSceneManager::Get())
        manager->QueueReparent(this, manager->GetDefaultCamera(), cDelegateRef());
}

cLogoWindow::~cLogoWindow()
{
    *m_link = nullptr;
    SetShown(false);
}

// Acts only on a change, so a logo adds at most one to the count while it moves from appearing to
// working to disappearing, and the destructor cannot lower the count twice.
void cLogoWindow::SetShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    if (m_shownCount)
        *m_shownCount += shown ? 1 : -1;
}

void cLogoWindow::SetLogoTexture(cTextureResource* texture)
{
    cGameObject* logo = texture ? FindDescendant("logo") : nullptr;
    cVisual* visual = logo ? logo->GetVisual() : nullptr;
    cMeshInstance* mesh = visual ? visual->GetMeshInstance() : nullptr;
    // A scene without a "logo" mesh, or a mesh without material slots, is left as it is.
    if (!mesh || mesh->GetSlots().empty())
        return;
    if (const cMaterialRef material = mesh->GetSlots().front().GetPass())
        material->SetLayerTextureResource(0, texture);
}

bool cLogoWindow::HandleInput()
{
    const int32_t state = GetState();
    const cInputManager* input = cInputManager::Exists() ? cInputManager::Instance() : nullptr;
    if (m_skipDelay < 0.0f && input && input->GetMouse().WasPressed(kPrimaryButton) && state != STATE_DISAPPEARING &&
        state != STATE_CLOSED) {
        // Read before Hide, as the lengths are read again afterwards for the fade-out. A click 0.5
        // seconds into a 2 second fade-in gives phase 0.75, so a 1 second "disappear" motion
        // starts at 0.75; a completed fade-in gives phase 0.
        const float elapsed = std::max(VisualTree().GetMaxAnimationTime(), Motion().GetMaxMotionTime());
        const float total = std::max(VisualTree().GetMaxAnimationLength(), Motion().GetMaxMotionLength());
        Hide();
        // The fade-out starts where it mirrors how far the fade-in had come; with nothing
        // playing it starts from its beginning.
        const float phase = total > 0.0f ? std::clamp(1.0f - elapsed / total, 0.0f, 1.0f) : 0.0f;
        VisualTree().SetAnimationPhase(phase);
        const float length = std::max(VisualTree().GetMaxAnimationLength(), Motion().GetMaxMotionLength());
        Motion().SetMotionTime("disappear", phase * length);
    }
    // The base form still handles its input, but its result is dropped and the logo reports false.
    cGameForm::HandleInput();
    return false;
}

void cLogoWindow::Update(float dt)
{
    cGameForm::Update(dt);
    m_skipDelay -= dt;
}

void cLogoWindow::SelectState(uint32_t state)
{
    cGameForm::SelectState(state);
    SetShown(state == STATE_APPEARING || state == STATE_WORKING || state == STATE_DISAPPEARING);
    cGameForm* next = Next();
    // A logo whose scene gave it no children has nothing to show, so it hides at once and the
    // chain moves on.
    if (state == STATE_WORKING && GetChildren().empty()) {
        Hide();
    } else if (state == STATE_DISAPPEARING) {
        if (next)
            next->Show();
    } else if (state == STATE_CLOSED) {
        if (next)
            next->SetPropertyByName("logo_end", "true");
        cMessageBoxes::HideAll();
    }
}
