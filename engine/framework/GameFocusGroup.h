// "focus_group": keyboard and mouse-movement navigation over the direct children,
// typically the buttons of a menu. The focused child plays "focused", the others
// "normal"; the arrow keys (or the mouse moving, at most every half second) move
// the focus in child order or, in free control, to the nearest child in that
// direction; Tab and Shift+Tab step through the children in order whatever the mode;
// Enter plays "pushed" on the focused child and fires its "on_click". Children with
// the property "not_focused" = "true" are never focused. "mouse" = "false" keeps the
// mouse from moving the focus, for menus where the mouse already lights its buttons.
#pragma once

#include "framework/GameObject.h"
#include "input/InputCode.h"

#include <cstdint>
#include <string>

class cGameFocusGroup : public cGameObject
{
public:
    enum eDirection
    {
        DIRECTION_LEFT = 0,
        DIRECTION_UP = 1,
        DIRECTION_DOWN = 2,
        DIRECTION_RIGHT = 3,
    };
    static constexpr float kRepeatDelay = 0.5f;

    cGameFocusGroup(const std::string& name, cGameObject* parent);

    void OnLoaded() override;
    // Never consumes input: the children still get theirs.
    bool HandleInput() override;
    void OnEnabledChanged() override;
    const char* TypeName() const override { return "focus_group"; }
    void Update(float dt) override;

    // False (and the focus dropped when it was this child) for none or a child that
    // cannot take the focus.
    bool SetFocus(cGameObject* child);
    void FocusNext();
    void FocusPrevious();
    bool MoveInDirection(int32_t direction);
    void SetFocusName(const std::string& name);
    void SetVertical(bool vertical);

    // The focused child while it is still a direct child.
    cGameObject* GetFocus();

private:
    bool IsAcceptable(cGameObject* child);
    // The direction of the candidate seen from the focused child, and the distance
    // that counts for it.
    int32_t DirectionOf(cGameObject* focused, cGameObject* candidate, float& distance);
    bool MouseMovedToward(int32_t code) const;
    // Moves one step from the children after (or before) the index; true on success.
    bool FocusFrom(size_t start, bool forward);
    void HandleFreeControl();

    float m_repeatTimer = 0.0f;
    int32_t m_onSetFocus;
    std::string m_focusName;
    cGameObject* m_focused = nullptr;
    bool m_loop = false;
    bool m_enabledSeen = true;
    bool m_mouseNavigation = true;
    bool m_pressEnabled = true;
    bool m_freeControl = false;
    bool m_pushedPending = false;
    float m_maxDistance = 60.0f;
    int32_t m_previousKey = INPUT_CODE_LEFT;
    int32_t m_nextKey = INPUT_CODE_RIGHT;
    int32_t m_pressKey = INPUT_CODE_ENTER;
};
