/*
 * Runs a form through its states. SelectState enters a state by setting visibility, starting the
 * animations and telling the hook and the callback; Update asks whether the current state is
 * finished and selects the next one. m_tracked links the two: it records whether the entered state
 * has something playing to wait for. An Update that finds the form closed moves it to hidden.
 */
#include "framework/GameForm.h"

#include "core/Logger.h"
#include "framework/SubtreeWalk.h"

namespace {

const std::string kAppear = "appear";
const std::string kWorking = "working";
const std::string kDisappear = "disappear";

} // namespace

cGameForm::cGameForm(const std::string& name, cGameObject* parent) : cGameObject(name, parent)
{
    SetVisible(false);
}

void cGameForm::Show()
{
    PlayEffect(m_appearSound);
    PlayMusicOf(m_music);
    SelectState(STATE_APPEARING);
}

void cGameForm::Hide()
{
    PlayEffect(m_disappearSound);
    SelectState(STATE_DISAPPEARING);
}

void cGameForm::SetCallbackOnStateEntering(const cDelegateRef& callback, uint32_t state)
{
    if (state >= kStateCount) {
        LOG_ERROR("cGameForm::SetCallbackOnStateEntering : unknown state %i",
               static_cast<int32_t>(state));
        return;
    }
    m_callbacks[state] = callback;
}

bool cGameForm::IsPlayingInSubtree(const std::string& name)
{
    return VisualTree().IsAnimationPlaying(name) || Motion().IsMotionPlaying(name);
}

// The answer is taken after starting both, so a form without an animation or motion of that name
// gives false and its state is not waited for.
bool cGameForm::PlayStateAnimation(const std::string& name)
{
    VisualTree().PlayAnimation(name);
    Motion().PlayMotion(name);
    return IsPlayingInSubtree(name);
}

void cGameForm::SelectState(uint32_t state)
{
    if (state >= kStateCount) {
        LOG_MESSAGE("cGameForm::SelectState : unknown state %i received",
               static_cast<int32_t>(state));
        return;
    }
    m_state = static_cast<int32_t>(state);
    switch (state) {
    case STATE_HIDDEN:
        SetVisible(false);
        break;
    case STATE_APPEARING:
        SetVisible(true);
        m_tracked = PlayStateAnimation(kAppear);
        break;
    case STATE_WORKING: {
        SetVisible(true);
        const bool playing = PlayStateAnimation(kWorking);
        // Untracked means the opposite here from the other two states: appearing and disappearing
        // then finish at once, while working goes on until something else ends it, such as Hide.
        m_tracked = !untrackedWorking && playing;
        break;
    }
    case STATE_DISAPPEARING:
        SetVisible(true);
        m_tracked = PlayStateAnimation(kDisappear);
        break;
    case STATE_CLOSED:
        SetVisible(false);
        // This marks the form for its parent's update walk to delete, so OnClosed and the callback
        // below still run on a live object.
        if (destroyOnClose)
            DeleteLater();
        OnClosed();
        break;
    }
    // The hook and the callback come last, when m_state and the visibility already belong to the
    // new state.
    OnStateEntered(state);
    // Held here: the callback may replace itself.
    const cDelegateRef callback = m_callbacks[state];
    InvokeDelegate(callback, reinterpret_cast<DelegateWord>(this));
}

bool cGameForm::IsAppearFinished(float)
{
    return !m_tracked || !IsPlayingInSubtree(kAppear);
}

bool cGameForm::IsWorkingFinished(float)
{
    // Both questions in one walk of the visible subtree, asked first where the last walk
    // found something playing: the level asks it every frame over all its buildings.
    return m_tracked && !AnyInVisibleSubtreeRemembered(
                            this,
                            [](cGameObject& o) {
                                const cMotionPlayer* player = o.Motion().GetPlayer();
                                return (o.GetVisual() && o.GetVisual()->IsPlaying()) || (player && player->IsPlaying());
                            },
                            m_playingPath);
}

bool cGameForm::IsDisappearFinished(float)
{
    return !m_tracked || !IsPlayingInSubtree(kDisappear);
}

void cGameForm::Update(float dt)
{
    // The base update advances the animations before the checks, so one that ends in this step
    // ends the state in the same step.
    cGameObject::Update(dt);
    switch (m_state) {
    case STATE_APPEARING:
        if (IsAppearFinished(dt))
            SelectState(STATE_WORKING);
        break;
    case STATE_WORKING:
        if (IsWorkingFinished(dt))
            SelectState(STATE_DISAPPEARING);
        break;
    case STATE_DISAPPEARING:
        if (IsDisappearFinished(dt))
            SelectState(STATE_CLOSED);
        break;
    case STATE_CLOSED:
        SelectState(STATE_HIDDEN);
        break;
    default:
        break;
    }
}
