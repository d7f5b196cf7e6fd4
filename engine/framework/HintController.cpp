/*
 * Shows a popup hint for a watched object once the mouse has stayed on it for the delay.
 * HandleInput picks the current object and drops it when the mouse leaves; Update counts the time
 * and shows the popup. The current object and the popup are separate state: an object without a
 * popup is waiting, a popup without an object is closing, and HandleInput picks no other object
 * until it is gone. Delete handlers on both sides clear these pointers.
 */
#include "framework/HintController.h"

#include "framework/PopupForm.h"

#include <algorithm>

cPopupForm* cHintSource::GetForm() const
{
    if (form)
        return form;
    cPopupForm* made = nullptr;
    // The factory receives the address of made as a word and hands its popup back through it; if
    // it writes nothing, made stays null. Only such a popup is marked here to be destroyed on
    // closing.
    InvokeDelegate(factory, reinterpret_cast<DelegateWord>(&made));
    if (made)
        made->destroyOnClose = true;
    return made;
}

cHintController::cHintController(const std::string& name, cGameObject* parent)
    : cGameObject(name, parent)
{
}

cHintController::~cHintController()
{
    while (!m_entries.empty())
        RemoveObject(m_entries.back().object);
    // A hint that outlives the controller must not call it back.
    ForgetHint();
}

// The pointer lasts only until an entry is added or erased.
HintEntry* cHintController::FindEntry(cGameObject* object)
{
    const auto found =
        std::find_if(m_entries.begin(), m_entries.end(), [object](const HintEntry& entry) { return entry.object == object; });
    return found == m_entries.end() ? nullptr : &*found;
}

void cHintController::WatchObject(cGameObject* object, const cHintSource& source)
{
    HintEntry entry;
    entry.object = object;
    entry.source = source;
    AddEntry(entry);
}

void cHintController::AddEntry(const HintEntry& entry)
{
    // There is one entry per object: watching it again replaces everything, the enabled state and
    // placement box included, while SetHint changes only the source.
    if (HintEntry* existing = FindEntry(entry.object)) {
        *existing = entry;
        return;
    }
    entry.object->SetEventHandler("on_delete", KeptDelegate(m_objectDeleted, this, &cHintController::RemoveObject));
    m_entries.push_back(entry);
}

void cHintController::SetHint(cGameObject* object, const cHintSource& source)
{
    HintEntry* entry = FindEntry(object);
    if (!entry) {
        WatchObject(object, source);
        return;
    }
    if (object == m_current && m_hint)
        HideCurrent();
    entry->source = source;
}

void cHintController::SetHintEnabled(cGameObject* object, bool enabled)
{
    HintEntry* entry = FindEntry(object);
    if (!entry)
        return;
    if (!enabled && object == m_current && m_hint)
        HideCurrent();
    entry->enabled = enabled;
}

void cHintController::SetHintPlacement(cGameObject* object, const cBoundingBox& box)
{
    if (HintEntry* entry = FindEntry(object)) {
        entry->placementBox = box;
        entry->hasPlacementBox = true;
    }
}

// Unlike HideCurrent, this forgets the popup at once, so HandleInput does not wait for it to
// vanish.
void cHintController::HideHint()
{
    if (!m_hint || !m_hint->IsVisible())
        return;
    m_hint->Hide();
    m_current = nullptr;
    ForgetHint();
}

void cHintController::SetEnabled(bool enabled)
{
    if (IsEnabled() == enabled)
        return;
    cGameObject::SetEnabled(enabled);
    if (!enabled && m_current && m_hint)
        HideCurrent();
}

void cHintController::ForceHint(cGameObject* object, bool on)
{
    if (!on) {
        // The popup is left alone; the next HandleInput decides by the mouse whether to close it.
        m_forced = false;
        return;
    }
    if (!FindEntry(object))
        return;
    m_forced = true;
    if (m_current != object) {
        if (m_hint) {
            m_hint->Hide();
            ForgetHint();
        }
        m_current = object;
    }
    if (!m_hint)
        ShowHint(*FindEntry(object));
}

void cHintController::RemoveObject(cGameObject* object)
{
    while (HintEntry* entry = FindEntry(object)) {
        if (object == m_current) {
            if (m_hint && m_hint->IsVisible()) {
                m_hint->HideNow();
                ForgetHint();
            }
            m_current = nullptr;
        }
        object->SetEventHandler("on_delete", {});
        m_entries.erase(m_entries.begin() + (entry - m_entries.data()));
    }
}

void cHintController::OnHintDeleted(cGameObject* object)
{
    if (object == m_hint)
        m_hint = nullptr;
}

// Callers check m_hint first. It stays set so that HandleInput can wait until the popup is
// invisible.
void cHintController::HideCurrent()
{
    m_hint->Hide();
    m_current = nullptr;
}

void cHintController::ForgetHint()
{
    if (m_hint)
        m_hint->SetEventHandler("on_delete", {});
    m_hint = nullptr;
}

bool cHintController::MouseIsOn(cGameObject* object)
{
    return object->Transform().CollisionShape().HitTest(object->GetLocalMouseRay());
}

void cHintController::ShowHint(HintEntry& entry)
{
    cPopupForm* hint = entry.source.GetForm();
    // Without a popup m_hint stays as it was, null when called from Update, which then asks again
    // on its next call.
    if (!hint)
        return;
    m_hint = hint;
    hint->Restore();
    if (entry.hasPlacementBox)
        hint->SetPlacementBox(entry.placementBox);
    entry.object->Restore();
    hint->ShowNear(entry.object);
    hint->SetEventHandler("on_delete", KeptDelegate(m_hintDeleted, this, &cHintController::OnHintDeleted));
}

bool cHintController::HandleInput()
{
    if (m_forced)
        return false;
    if (m_hint) {
        if (!m_current) {
            // Once the closing popup has vanished, the search below goes on in this same call.
            if (!m_hint->IsVisible())
                ForgetHint();
        } else if (!m_current->IsVisible() || !MouseIsOn(m_current)) {
            // It disappears with its animation and stays current until it is invisible.
            HideCurrent();
        }
    }
    if (m_hint)
        return false;
    if (m_current) {
        if (!MouseIsOn(m_current))
            m_current = nullptr;
        return false;
    }
    // Where watched objects overlap, the one added first wins.
    for (const HintEntry& entry : m_entries) {
        if (!entry.enabled || !entry.object->IsEffectivelyVisible() || !MouseIsOn(entry.object))
            continue;
        m_current = entry.object;
        m_elapsed = 0.0f;
        break;
    }
    return false;
}

void cHintController::OnInputWithheld()
{
    if (m_forced)
        return;
    // Handled as if the mouse had left: a shown popup closes, and a waiting object is dropped.
    if (m_hint && m_current)
        HideCurrent();
    else if (!m_hint)
        m_current = nullptr;
}

void cHintController::Update(float dt)
{
    cGameObject::Update(dt);
    if (!m_current || m_forced)
        return;
    m_elapsed += dt;
    HintEntry* entry = FindEntry(m_current);
    if (!entry)
        return;
    if (!m_current->IsEffectivelyVisible() && m_hint && m_hint->IsVisible()) {
        m_hint->HideNow();
        m_current = nullptr;
        ForgetHint();
        return;
    }
    // With a delay of 0.5 and steps of 0.2 the popup comes in the third update.
    if (m_elapsed >= delay && !m_hint)
        ShowHint(*entry);
}
