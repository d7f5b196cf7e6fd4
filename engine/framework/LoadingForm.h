// The loading screen: a form that owns the loading thread. The thread first makes
// the shared message boxes, then runs the game's loader a step at a time while the
// main thread draws the form, whose "loading" animation and motion follow the
// loader's progress by hand. When the loader has finished and the animation has
// caught up, the form fires "on_complete", disappears and deletes itself. Splash
// logos can be shown first, each skippable with a click.
#pragma once

#include "core/Delegate.h"
#include "core/Thread.h"
#include "framework/GameForm.h"
#include "framework/LogoWindow.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class cLoadingForm : public cGameForm, public cThread
{
public:
    // Made hidden under the parent; the thread waits for Resume. A derived loader stops
    // the thread in its own destructor, since its LoadStep is gone before this one runs.
    explicit cLoadingForm(cGameObject* parent);
    ~cLoadingForm() override;

    // Loads the "game_loading" scene when asked, then shows the form at the next scene
    // update, or first the logos: the last of the list first, each showing the one
    // before it, the first one the form. On the main thread, before Resume.
    void Start(bool loadScene, const std::vector<LogoDescriptor>& logos);

    void Show() override;
    // Asked for while the loader runs, the hide waits for its end: closing stops the
    // loading thread, which may be waiting for the scene the caller holds.
    void Hide() override;
    void Update(float dt) override;
    void SelectState(uint32_t state) override;

    // The close callback while loading: stops the loader, deletes the form and quits.
    void OnWindowClosed(DelegateWord);

    float GetProgress() const { return m_progress.load(); }
    bool IsFinished() const { return m_finished.load(); }

protected:
    // One step of the loader, on the loading thread; it raises the progress and sets
    // finished after its last step. It must never wait for the main thread.
    virtual void LoadStep() = 0;
    // Once, on the main thread, when the loader has finished.
    virtual void OnLoaderFinished() = 0;

    // For the loader's steps (loading thread).
    void SetProgress(float progress) { m_progress.store(progress); }
    void SetFinished() { m_finished.store(true); }
    // Whether no logo of the chain is on show any more (any thread).
    bool AreLogosGone() const { return m_logosShown->load() == 0; }

    bool Step() override;

private:
    void HoldProgress(float position);
    void SetCloseCallback(bool loading);

    std::vector<cLogoWindow*> m_logos;
    float m_length = 0;
    float m_position = 0;
    bool m_completeHandled = false;
    bool m_hideWhenFinished = false;
    bool m_boxesCreated = false;
    std::string m_animationName = "loading";
    std::atomic<bool> m_finished{false};
    std::atomic<float> m_progress{0};
    // Logos of the chain now shown; the loading thread waits for it to reach 0.
    cShownCount m_logosShown = std::make_shared<std::atomic<int32_t>>(0);
    cFormLink m_link;
};
