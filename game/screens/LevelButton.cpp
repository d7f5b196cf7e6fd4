/*
 * Turns the mouse into hover, press and click on a level button and shows each state by shifting
 * the visual's texture offset to an atlas cell. Input and the passed property both end in one
 * choice of cell. A click needs a press and then a release over the button.
 */
#include "screens/LevelButton.h"

#include "framework/PropertyBinding.h"
#include "framework/SceneManager.h"
#include "input/InputManager.h"

namespace {

struct AtlasCell
{
    float u, v;
};

// Columns: not passed, passed.
constexpr AtlasCell kNormal[2] = {{0.0f, 0.0f}, {0.75f, 0.0f}};
constexpr AtlasCell kHover[2] = {{0.25f, 0.0f}, {0.25f, 0.5f}};
constexpr AtlasCell kPressed[2] = {{0.5f, 0.0f}, {0.5f, 0.5f}};
constexpr AtlasCell kDisabled = {0.0f, 0.5f};

} // namespace

cLevelButton::cLevelButton(const std::string& name, cGameObject* parent) : cGameObject(name, parent)
{
    BindPropertyCallbacks(this, "click_snd", nullptr, [this](const std::string& text) { SetClickSound(text); });
    BindBoolProperty<cLevelButton>(this, "passed", this, nullptr, &cLevelButton::SetPassed);
    m_clickSound.SetByName("button_click");
}

void cLevelButton::SetPassed(bool passed)
{
    m_passed = passed;
    UpdateVisualState();
}

void cLevelButton::UpdateVisualState()
{
    cVisual* visual = GetVisual();
    if (!visual)
        return;
    const size_t column = m_passed ? 1 : 0;
    // Disabled wins over pressed, and pressed over hover: a passed, enabled button held down takes
    // kPressed[1], offset (0.5, 0.5).
    const AtlasCell cell = !IsEnabled() ? kDisabled
                           : m_pressed  ? kPressed[column]
                           : m_hover    ? kHover[column]
                                        : kNormal[column];
    visual->SetTextureOffset(cell.u, cell.v);
}

bool cLevelButton::HandleInput()
{
    const bool hit = Transform().GetLocalBounds().IntersectsSegment(GetLocalMouseRay());
    if (hit != m_hover) {
        m_hover = hit;
        // Leaving the button drops the pressed look but keeps m_armed, so dragging off and back
        // before the release still clicks.
        m_pressed = m_pressed && hit;
        if (!m_pressed)
            UpdateVisualState();
    }

    const sInputRecord& mouse = cInputManager::Instance()->GetMouse();
    if (m_hover && mouse.WasPressed(0)) {
        // A press whose release was never seen stays silent.
        if (!m_pressed)
            PlayEffect(m_clickSound);
        FireEventById(sButtonEventIds::Shared().mouseDown, this);
        m_pressed = true;
        m_armed = true;
        UpdateVisualState();
        return false;
    }
    if (!mouse.WasReleased(0))
        return false;

    m_pressed = false;
    UpdateVisualState();
    bool clicked = false;
    if (m_hover && m_armed) {
        FireEventById(sButtonEventIds::Shared().click, this);
        cSceneManager::ConsumeInput();
        clicked = true;
    }
    // Cleared on a release anywhere, so a press dragged off and released cannot click later.
    m_armed = false;
    // Fires on every release, even off the button or without a press on it.
    FireEventById(sButtonEventIds::Shared().mouseUp, this);
    return clicked;
}
