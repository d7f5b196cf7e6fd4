/*
 * Splits loading between two threads that meet in a few atomics. The loading thread calls Step,
 * which makes the message boxes and then repeats LoadStep; the main thread's Update reads the
 * progress and moves the animation and motion to match. Once Update sees the loader finished, it
 * calls OnLoaderFinished a single time and hides the form when the animation has caught up or a
 * hide was asked for. The state changes then do the rest: closing stops the thread and deletes the
 * logos and the form.
 */
#include "framework/LoadingForm.h"

#include "framework/FrameworkHost.h"
#include "framework/MessageBoxes.h"
#include "framework/SceneLoading.h"
#include "framework/SceneManager.h"
#include "graphics/TextureResource.h"
#include "resource/ResourceHandle.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

// Left to the loading thread by the main thread every frame the form is drawn.
constexpr auto kMainThreadSleep = std::chrono::milliseconds(10);
// The loading thread's pause while it only waits for the logos to go.
constexpr auto kLogoWaitSleep = std::chrono::milliseconds(1);
// How close the progress animation must come to its end before the form hides.
constexpr float kEndTolerance = 0.001f;

} // namespace

cLoadingForm::cLoadingForm(cGameObject* parent)
    : cGameForm("loading", parent), m_link(std::make_shared<cGameForm*>(this))
{
    SetCloseCallback(true);
}

cLoadingForm::~cLoadingForm()
{
    // A step may still be reaching this form: the thread ends before the form goes.
    Stop();
    *m_link = nullptr;
    SetCloseCallback(false);
}

// Removes the handler only while the host still holds this form's own, so a callback that someone
// else has set meanwhile stays in place.
void cLoadingForm::SetCloseCallback(bool loading)
{
    cFrameworkHost* host = cFrameworkHost::Existing();
    if (!host)
        return;
    const cDelegateRef own = MakeDelegate(this, &cLoadingForm::OnWindowClosed);
    if (loading)
        host->SetCloseCallback(own);
    else if (DelegatesEqual(host->GetCloseCallback(), own))
        host->SetCloseCallback(cDelegateRef());
}

void cLoadingForm::Start(bool loadScene, const std::vector<LogoDescriptor>& logos)
{
    if (loadScene)
        LoadSceneInto(*this, "game_loading");
    cSceneManager* manager = cSceneManager::Get();
    if (logos.empty()) {
        if (manager)
            manager->QueueReparent(nullptr, nullptr, MakeDelegate(this, &cGameForm::ShowWhenAttached));
        return;
    }
    // With logos A, B and C, A links to the form, B to A and C to B, so the screen shows C, B, A
    // and then the form.
    cFormLink next = m_link;
    for (const LogoDescriptor& descriptor : logos) {
        auto* logo = new cLogoWindow(descriptor, next, m_logosShown);
        cResourceHandleOf<cTextureResource> texture;
        texture.SetByName(descriptor.texture);
        logo->SetLogoTexture(texture.Get());
        m_logos.push_back(logo);
        next = logo->Link();
    }
    cLogoWindow* last = m_logos.back();
    last->Show();
    last->Motion().PlayMotion("fadein");
    last->VisualTree().PlayAnimation("fadein");
}

void cLoadingForm::Show()
{
    SetCloseCallback(true);
    // Both are held and driven by hand from the loader's progress.
    Motion().PlayMotion(m_animationName);
    VisualTree().PlayAnimation(m_animationName);
    Motion().StopMotion();
    VisualTree().PauseAnimation();
    cGameForm::Show();
    m_length = std::max(VisualTree().GetMaxCurrentAnimationLength(m_animationName),
                        Motion().GetMaxNamedMotionLength(m_animationName));
    // A loader already at full progress when the form appears skips the animation to its end. If
    // it has not set finished yet, Hide only records the request and Update carries it out.
    if (GetProgress() >= 1.0f) {
        m_position = m_length;
        HoldProgress(m_position);
        Hide();
    }
}

void cLoadingForm::Hide()
{
    if (!IsFinished()) {
        m_hideWhenFinished = true;
        return;
    }
    cGameForm::Hide();
}

void cLoadingForm::HoldProgress(float position)
{
    Motion().SetMotionTime(m_animationName, position);
    VisualTree().SetNamedAnimationPhase(m_animationName, m_length > 0.0f ? position / m_length : 0.0f);
}

void cLoadingForm::Update(float dt)
{
    cGameForm::Update(dt);
    if (cSceneManager* manager = cSceneManager::Get())
        manager->PauseAfterUpdate(kMainThreadSleep);
    const float progress = std::clamp(GetProgress(), 0.0f, 1.0f);
    // Advances with real time but no further than the loader has come: with length 4 and progress
    // 0.5 it waits at 2.
    m_position = std::clamp(m_position + dt, 0.0f, progress * m_length);
    HoldProgress(m_position);
    if (!IsFinished())
        return;
    // Update keeps running while the animation catches up, so the flag holds this to one call.
    if (!m_completeHandled) {
        m_completeHandled = true;
        SetCloseCallback(false);
        OnLoaderFinished();
    }
    // Without a request the form hides only from the working state at the animation's end; a
    // recorded request also counts while it is still appearing and does not wait for the
    // animation.
    const bool atEnd = std::fabs(m_position - m_length) < kEndTolerance && GetState() == STATE_WORKING;
    const bool asked = m_hideWhenFinished && (GetState() == STATE_WORKING || GetState() == STATE_APPEARING);
    if (atEnd || asked)
        Hide();
}

void cLoadingForm::SelectState(uint32_t state)
{
    cGameForm::SelectState(state);
    if (state == STATE_DISAPPEARING) {
        FireEvent("on_complete");
    } else if (state == STATE_CLOSED) {
        for (cLogoWindow* logo : m_logos)
            logo->DeleteLater();
        Stop();
        DeleteLater();
    }
}

void cLoadingForm::OnWindowClosed(DelegateWord)
{
    Stop();
    // No member may be touched after this; the host is reached through a static call.
    delete this;
    if (cFrameworkHost* host = cFrameworkHost::Existing())
        host->Quit();
}

bool cLoadingForm::Step()
{
    if (!m_boxesCreated) {
        cMessageBoxes::Create();
        m_boxesCreated = true;
        return true;
    }
    // Read before the step, so logos that go during the last LoadStep are noticed one call later,
    // after the short sleep.
    const bool logosGone = AreLogosGone();
    if (!IsFinished())
        LoadStep();
    if (!IsFinished())
        return true;
    if (logosGone)
        return false;
    // Loading is over; only the logos are still on show.
    std::this_thread::sleep_for(kLogoWaitSleep);
    return true;
}
