/*
 * Keeps one direct child focused and turns keys and mouse movement into focus changes. HandleInput
 * picks a step by child order or by direction, and the steps end in SetFocus, which checks the
 * child, swaps the state animations and fires the event. A press on the focused child sets
 * m_pushedPending, and Update later brings that child back to "focused". The methods reach the
 * focused child through GetFocus, because m_focused may be stale.
 */
#include "framework/GameFocusGroup.h"

#include "core/NameRegistry.h"
#include "framework/PropertyBinding.h"
#include "input/InputManager.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kTabKey = 0x0F;

const std::string kNormal = "normal";
const std::string kFocused = "focused";
const std::string kPushed = "pushed";

void PlayState(cGameObject* child, const std::string& name)
{
    child->VisualTree().PlayAnimation(name);
    child->Motion().PlayMotion(name);
}

// Refreshes the box first when it is dirty, since a child may have moved after its bounds were
// last computed. A box from (10, 20) to (30, 60) gives the centre (20, 40).
cVector3 WorldCentre(cGameObject* object)
{
    cTransformNode& node = object->Transform();
    if (node.IsWorldBoxDirty())
        node.UpdateWorldBounds();
    const cBoundingBox& box = node.GetWorldBounds();
    return (box.min + box.max) * 0.5f;
}

} // namespace

cGameFocusGroup::cGameFocusGroup(const std::string& name, cGameObject* parent)
    : cGameObject(name, parent), m_onSetFocus(cNameRegistry::Instance()->GetId("on_set_focus"))
{
    BindNamedProperty(this, "loop", &m_loop);
    BindBoolProperty(this, "vertical", this, nullptr, &cGameFocusGroup::SetVertical);
    BindNamedProperty(this, "free_control", &m_freeControl);
    Properties().BindFloat("max_dist", &m_maxDistance);
    BindPropertyCallbacks(this, "focus", nullptr, [this](const std::string& text) { SetFocusName(text); });
    BindNamedProperty(this, "mouse", &m_mouseNavigation);
}

// Also turns mouse navigation back on and resets the press key, so "mouse" = "false" has to be set
// after "vertical" to last.
void cGameFocusGroup::SetVertical(bool vertical)
{
    m_previousKey = vertical ? INPUT_CODE_UP : INPUT_CODE_LEFT;
    m_nextKey = vertical ? INPUT_CODE_DOWN : INPUT_CODE_RIGHT;
    m_mouseNavigation = true;
    m_pressKey = INPUT_CODE_ENTER;
}

cGameObject* cGameFocusGroup::GetFocus()
{
    // Owners may delete or move children without telling the group: the pointer is
    // only compared with the live children, never followed before it is found there.
    const auto& children = GetChildren();
    if (m_focused && std::find(children.begin(), children.end(), m_focused) == children.end())
        m_focused = nullptr;
    return m_focused;
}

bool cGameFocusGroup::IsAcceptable(cGameObject* child)
{
    return child->GetParent() == this && child->IsVisible() && child->IsEnabled() &&
           child->GetPropertyByName("not_focused") != "true";
}

// A refused child other than the focused one leaves the focus where it was. Focusing the focused
// child again replays its animation and fires the event again.
bool cGameFocusGroup::SetFocus(cGameObject* child)
{
    cGameObject* focused = GetFocus();
    if (!child || !IsAcceptable(child)) {
        if (child && child == focused)
            PlayState(child, kNormal);
        // With no child given, the focus is dropped without playing "normal" on the old one.
        if (!child || child == focused)
            m_focused = nullptr;
        return false;
    }
    if (focused)
        PlayState(focused, kNormal);
    m_focused = child;
    // A disabled group still records the focus and fires the event; OnEnabledChanged plays
    // "focused" once the group is enabled.
    if (IsEnabled())
        PlayState(child, kFocused);
    FireEventById(m_onSetFocus, child);
    return true;
}

bool cGameFocusGroup::FocusFrom(size_t start, bool forward)
{
    // By index over the live children: a focus handler may change them.
    if (forward) {
        for (size_t i = start; i < GetChildren().size(); ++i)
            if (SetFocus(GetChildren()[i]))
                return true;
        return false;
    }
    // The start itself is left out going backward: start 2 tries child 1, then child 0. Testing
    // before the decrement ends the loop at zero without wrapping the unsigned index.
    for (size_t i = std::min(start, GetChildren().size()); i-- > 0;)
        if (SetFocus(GetChildren()[i]))
            return true;
    return false;
}

void cGameFocusGroup::FocusNext()
{
    cGameObject* focused = GetFocus();
    if (!focused) {
        FocusFrom(0, true);
        return;
    }
    const auto& children = GetChildren();
    const size_t index = size_t(std::find(children.begin(), children.end(), focused) - children.begin());
    // The second pass begins at the first child and can come round to the focused child itself,
    // which is then focused anew. Without "loop" the focus stays at the end.
    if (!FocusFrom(index + 1, true) && m_loop)
        FocusFrom(0, true);
}

void cGameFocusGroup::FocusPrevious()
{
    cGameObject* focused = GetFocus();
    if (!focused) {
        FocusFrom(GetChildren().size(), false);
        return;
    }
    const auto& children = GetChildren();
    const size_t index = size_t(std::find(children.begin(), children.end(), focused) - children.begin());
    if (!FocusFrom(index, false) && m_loop)
        FocusFrom(GetChildren().size(), false);
}

// The larger axis decides the direction, a tie going to the vertical, and the offset across it
// counts double, so that children in line are preferred. From (100, 100) to (130, 90) the
// difference is (-30, 10): the direction is right and the distance is the root of 30² + 20², about
// 36.
int32_t cGameFocusGroup::DirectionOf(cGameObject* focused, cGameObject* candidate, float& distance)
{
    cVector3 d = WorldCentre(focused) - WorldCentre(candidate);
    d.z = 0.0f;
    int32_t direction;
    if (std::fabs(d.y) >= std::fabs(d.x)) {
        direction = d.y > 0.0f ? DIRECTION_DOWN : DIRECTION_UP;
        d.x *= 2.0f;
    } else {
        direction = d.x > 0.0f ? DIRECTION_LEFT : DIRECTION_RIGHT;
        d.y *= 2.0f;
    }
    distance = std::sqrt(d.x * d.x + d.y * d.y);
    return direction;
}

// With nothing focused it enters the group through FocusNext and reports true even if no child
// could take the focus.
bool cGameFocusGroup::MoveInDirection(int32_t direction)
{
    cGameObject* focused = GetFocus();
    if (!focused) {
        FocusNext();
        return true;
    }
    cGameObject* best = nullptr;
    float bestDistance = m_maxDistance;
    for (cGameObject* child : GetChildren()) {
        if (child == focused || !IsAcceptable(child))
            continue;
        float distance = 0.0f;
        // The limit is strict and applies to the weighted distance; of two equally near children
        // the earlier one wins.
        if (DirectionOf(focused, child, distance) == direction && distance < bestDistance) {
            best = child;
            bestDistance = distance;
        }
    }
    return best && SetFocus(best);
}

void cGameFocusGroup::SetFocusName(const std::string& name)
{
    // The name is kept because OnLoaded looks it up again, which covers a name set before its
    // child exists. A name that matches no child drops the focus.
    m_focusName = name;
    SetFocus(FindChild(name));
}

void cGameFocusGroup::OnLoaded()
{
    // The whole group goes to "normal" before the focus is set; the other way round this would
    // overwrite the "focused" state of the child.
    VisualTree().PlayAnimation(kNormal);
    Motion().PlayMotion(kNormal);
    SetFocus(FindChild(m_focusName));
}

void cGameFocusGroup::OnEnabledChanged()
{
    // SetEnabled calls this even when nothing changed; comparing with the last seen value keeps
    // the child's animation from restarting.
    if (IsEnabled() == m_enabledSeen)
        return;
    m_enabledSeen = IsEnabled();
    if (cGameObject* focused = GetFocus())
        PlayState(focused, m_enabledSeen ? kFocused : kNormal);
}

void cGameFocusGroup::Update(float dt)
{
    cGameObject::Update(dt);
    m_repeatTimer -= dt;
    if (!m_pushedPending)
        return;
    cGameObject* focused = GetFocus();
    if (!focused) {
        m_pushedPending = false;
        return;
    }
    // If "pushed" started nothing, this holds at the next update and the child returns to
    // "focused" at once.
    if (!focused->VisualTree().IsAnyAnimationPlaying() && !focused->Motion().IsAnyMotionPlaying()) {
        PlayState(focused, kFocused);
        m_pushedPending = false;
    }
}

bool cGameFocusGroup::MouseMovedToward(int32_t code) const
{
    const cInputManager* input = cInputManager::Instance();
    switch (code) {
    case INPUT_CODE_LEFT:
        return input->GetMouseMotionX() < 0.0f;
    case INPUT_CODE_RIGHT:
        return input->GetMouseMotionX() > 0.0f;
    case INPUT_CODE_UP:
        return input->GetMouseMotionY() < 0.0f;
    case INPUT_CODE_DOWN:
        return input->GetMouseMotionY() > 0.0f;
    default:
        return false;
    }
}

void cGameFocusGroup::HandleFreeControl()
{
    const cInputManager* input = cInputManager::Instance();
    // The timer holds back the mouse alone, keys act at once. Every accepted step restarts it, so
    // the mouse also waits after a key.
    const bool mouse = m_mouseNavigation && m_repeatTimer < 0.0f;
    const float dx = mouse ? input->GetMouseMotionX() : 0.0f;
    const float dy = mouse ? input->GetMouseMotionY() : 0.0f;
    // Movement equal on both axes, including none, is neither vertical nor horizontal and moves
    // nothing.
    const bool vertical = std::fabs(dy) > std::fabs(dx);
    const bool horizontal = std::fabs(dx) > std::fabs(dy);
    if (WasInputCodePressed(*input, INPUT_CODE_UP) || (vertical && dy < 0.0f)) {
        m_repeatTimer = kRepeatDelay;
        if (!MoveInDirection(DIRECTION_UP))
            MoveInDirection(DIRECTION_LEFT);
    } else if (WasInputCodePressed(*input, INPUT_CODE_DOWN) || (vertical && dy > 0.0f)) {
        m_repeatTimer = kRepeatDelay;
        if (!MoveInDirection(DIRECTION_DOWN))
            MoveInDirection(DIRECTION_LEFT);
    } else if (WasInputCodePressed(*input, INPUT_CODE_LEFT) || (horizontal && dx < 0.0f)) {
        m_repeatTimer = kRepeatDelay;
        MoveInDirection(DIRECTION_LEFT);
    } else if (WasInputCodePressed(*input, INPUT_CODE_RIGHT) || (horizontal && dx > 0.0f)) {
        m_repeatTimer = kRepeatDelay;
        MoveInDirection(DIRECTION_RIGHT);
    }
}

bool cGameFocusGroup::HandleInput()
{
    const cInputManager* input = cInputManager::Instance();
    if (input->GetKeyboard().WasPressed(kTabKey)) {
        m_repeatTimer = kRepeatDelay;
        if (input->GetKeyboardSummary().IsDown(cInputState::SUMMARY_SHIFT))
            FocusPrevious();
        else
            FocusNext();
    } else if (m_freeControl) {
        HandleFreeControl();
    } else {
        const bool mouse = m_mouseNavigation && m_repeatTimer < 0.0f;
        const bool previous = WasInputCodePressed(*input, m_previousKey) || (mouse && MouseMovedToward(m_previousKey));
        const bool next = WasInputCodePressed(*input, m_nextKey) || (mouse && MouseMovedToward(m_nextKey));
        if (previous) {
            m_repeatTimer = kRepeatDelay;
            FocusPrevious();
        } else if (next) {
            m_repeatTimer = kRepeatDelay;
            FocusNext();
        }
    }
    cGameObject* focused = GetFocus();
    if (m_pressEnabled && WasInputCodePressed(*input, m_pressKey) && focused && focused->IsEnabled()) {
        m_pushedPending = true;
        PlayState(focused, kPushed);
        focused->FireEvent("on_click");
        // The handler may have deleted the child or moved the focus, so the pointer is compared
        // with the live focus before it is followed. A child that disabled itself in its click
        // loses the focus.
        if (GetFocus() == focused && !focused->IsEnabled())
            SetFocus(nullptr);
    }
    return false;
}
