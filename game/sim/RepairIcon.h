// The icon a broken building shows: it appears, works and disappears once.
#pragma once

#include <cstdint>

class cGameObject;

class cRepairIcon
{
public:
    enum eState : int32_t
    {
        STATE_HIDDEN = 0,
        STATE_APPEARING = 1,
        STATE_WORKING = 2,
        STATE_DISAPPEARING = 3,
    };

    // The icon object, a hidden child of the building made from the scene "repair";
    // none when that scene is missing.
    explicit cRepairIcon(cGameObject& building);

    void Show();
    void Hide();
    // Moves on to the next state once the current one's animation and motion have ended.
    void Step();

    int32_t State() const { return m_state; }
    cGameObject* Object() const { return m_object; }

private:
    void Play(const char* name);
    bool IsPlaying(const char* name) const;

    int32_t m_state = STATE_HIDDEN;
    cGameObject* m_object = nullptr;
};
