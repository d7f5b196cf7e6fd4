/*
 * Runs the mouse logic of a button: an input pass tests the mouse ray, updates the hover and press
 * flags, plays sounds, fires events by id and has the subclass show the result. The pressed flag
 * is the state shown, while the armed flag remembers where the press began and decides about the
 * click. Withheld input and disabling change the flags outside that pass.
 */
#include "framework/GameButtonBase.h"

#include "core/NameRegistry.h"
#include "framework/PropertyBinding.h"
#include "framework/SceneManager.h"
#include "input/InputManager.h"

#include <algorithm>
#include <cstdlib>

namespace {

int32_t EventId(const char* name)
{
    return cNameRegistry::Instance()->GetId(name);
}

// Every button binds the same names: their ids are found once.
struct sButtonKeys
{
    cPropertyKey clickSound{"click_snd"};
    cPropertyKey selectSound{"select_snd"};
    cPropertyKey checkModel{"check_model"};
};

const sButtonKeys& Keys()
{
    static const sButtonKeys keys;
    return keys;
}

} // namespace

const sButtonEventIds& sButtonEventIds::Shared()
{
    static const sButtonEventIds ids{EventId("on_click"), EventId("on_mouse_down"), EventId("on_mouse_up"),
                                     EventId("on_mouse_over"), EventId("on_mouse_out")};
    return ids;
}

cGameButtonBase::cGameButtonBase(const std::string& name, cGameObject* parent) : cGameObject(name, parent)
{
    // Target objects merge button geometry.
    SetFlag(NoMerge, false);
    m_clickSound.SetByName("button_click");
    // Readable: a screen may play a button's click sound itself, on the press.
    BindPropertyCallbacks(this, Keys().clickSound, this, &cGameButtonBase::GetClickSoundName,
                          &cGameButtonBase::SetClickSound);
    BindPropertyCallbacks(this, Keys().selectSound, this, nullptr, &cGameButtonBase::SetSelectSound);
    BindNamedProperty(this, Keys().checkModel, &m_checkModel);
}

void cGameButtonBase::GetClickSoundName(std::string& text)
{
    text = m_clickSound.Get() ? m_clickSound.Get()->Name() : std::string();
}

bool cGameButtonBase::HandleInput()
{
    const bool oldHover = m_hovered;
    m_hovered = Transform().CollisionShape().HitTest(GetLocalMouseRay());
    if (m_hovered != oldHover) {
        if (m_hovered) {
            PlayEffect(m_selectSound);
            FireEventById(sButtonEventIds::Shared().mouseOver);
        } else {
            FireEventById(sButtonEventIds::Shared().mouseOut);
            // Only the shown press ends here. The button stays armed, so pressing, leaving, coming
            // back and releasing still clicks.
            m_pressed = false;
        }
        if (!m_pressed)
            UpdateVisualState();
    }
    // The base's result is dropped: the value returned below tells only of this button's own
    // click.
    cGameObject::HandleInput();

    const sInputRecord& mouse = cInputManager::Instance()->GetMouse();
    if (m_hovered && mouse.WasPressed(0)) {
        if (!m_pressed)
            PlayEffect(m_clickSound);
        FireEventById(sButtonEventIds::Shared().mouseDown);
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
    // The old hover lets a release count in the very frame in which the cursor leaves the button.
    if ((m_hovered || oldHover) && m_armed) {
        FireEventById(sButtonEventIds::Shared().click);
        cSceneManager::ConsumeInput();
        clicked = true;
    }
    // Disarmed by a release anywhere, so that a press begun elsewhere cannot click here later.
    m_armed = false;
    FireEventById(sButtonEventIds::Shared().mouseUp);
    return clicked;
}

void cGameButtonBase::OnInputWithheld()
{
    // Nothing to undo, so repeated calls fire no further event.
    if (!m_hovered && !m_pressed && !m_armed)
        return;
    const bool wasHovered = m_hovered;
    // Cleared before the event, so a handler already finds the button idle.
    m_hovered = m_pressed = m_armed = false;
    if (wasHovered)
        FireEventById(sButtonEventIds::Shared().mouseOut);
    UpdateVisualState();
}

void cGameButtonBase::OnEnabledChanged()
{
    // If the button is enabled again under the cursor, the next input pass finds the hover anew
    // and fires "on_mouse_over".
    if (!IsEnabled())
        m_hovered = false;
    UpdateVisualState();
}

void cGameButtonBase::Update(float dt)
{
    cGameObject::Update(dt);
    if (m_variantsRead || !IsVisible())
        return;
    const std::string text = GetPropertyByName("variants");
    if (!text.empty())
        m_variants = std::max(1, std::atoi(text.c_str()));
    // Set even when the property is empty: it is looked up once, and later writes to it are not
    // seen.
    m_variantsRead = true;
    UpdateVisualState();
}
