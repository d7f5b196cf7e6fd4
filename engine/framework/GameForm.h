// The base of every window and screen: an object whose subtree appears, works and
// disappears through its "appear", "working" and "disappear" animations and motions,
// with sounds, music, a callback per state and an optional deletion when it closes.
// A new form is invisible and hidden; the owner loads the window's scene into it.
#pragma once

#include "core/Delegate.h"
#include "framework/GameObject.h"
#include "framework/WidgetSounds.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class cGameForm : public cGameObject
{
public:
    enum eState : int32_t
    {
        STATE_HIDDEN = 0,
        STATE_APPEARING = 1,
        STATE_WORKING = 2,
        STATE_DISAPPEARING = 3,
        STATE_CLOSED = 4,
    };
    static constexpr uint32_t kStateCount = 5;

    cGameForm(const std::string& name, cGameObject* parent);

    void Update(float dt) override;

    // Appear sound, music, then appearing; the current state is not looked at.
    virtual void Show();
    // Disappear sound, then disappearing; the current state is not looked at.
    virtual void Hide();
    virtual void SelectState(uint32_t state);
    virtual bool IsAppearFinished(float dt);
    virtual bool IsWorkingFinished(float dt);
    virtual bool IsDisappearFinished(float dt);
    virtual void OnClosed() {}
    virtual void OnStateEntered(uint32_t state) {}

    // Called with the form every time the state is entered; replaces the earlier one.
    void SetCallbackOnStateEntering(const cDelegateRef& callback, uint32_t state);
    // Delegate targets: show once attached by the re-parent queue, hide on an event.
    void ShowWhenAttached(cGameObject*) { Show(); }
    void HideOnEvent(cGameObject*) { Hide(); }

    void SetAppearSound(const std::string& name) { m_appearSound.SetByName(name); }
    void SetDisappearSound(const std::string& name) { m_disappearSound.SetByName(name); }
    void SetMusic(const std::string& name) { m_music.SetByName(name); }

    int32_t GetState() const { return m_state; }

    bool destroyOnClose = false;
    // The working animations are started but never waited for.
    bool untrackedWorking = false;

private:
    // Plays the state's animation and motion over the subtree; whether one of them runs.
    bool PlayStateAnimation(const std::string& name);
    bool IsPlayingInSubtree(const std::string& name);

    cSoundHandle m_appearSound;
    cSoundHandle m_disappearSound;
    cSoundHandle m_music;
    std::array<cDelegateRef, kStateCount> m_callbacks;
    int32_t m_state = STATE_HIDDEN;
    bool m_tracked = false;
    // Where the working check last found an animation playing: asked every frame, it
    // mostly finds the same one.
    std::vector<uint32_t> m_playingPath;
};
