// A story dialog: a modal window built from the scene of the dialog's name that steps
// through the dialog's entries. A speaker's line shows that child with the text for 10 s
// or until a click; commands play an animation, play a sound, wait, wait for a click or
// start music. A wait after a sound lasts the sound's length in the game's time, not its
// playback, so that a dialog takes the same frames with or without a sound device. The window hides itself after the last entry and then calls back.
#pragma once

#include "framework/WidgetSounds.h"
#include "screens/DialogTable.h"
#include "screens/ScriptWindow.h"

#include <cstdint>
#include <memory>
#include <string>

class cDialogForm : public cScriptWindow
{
public:
    static constexpr float kLineSeconds = 10.0f;

    // Builds itself from the scene resource of the dialog's name; hidden until shown.
    cDialogForm(const std::string& dialog, const cScriptInterface* caller, const std::string& callback,
                std::shared_ptr<const DialogEntries> entries, cGameObject* parent);

    uint32_t StepIndex() const { return m_stepIndex; }
    cGameObject* Speaker() const { return m_speaker; }

    void PreInput() override;
    bool HandleInput() override;
    void Update(float dt) override;
    void Show() override;
    void Hide() override;
    void SelectState(uint32_t state) override;
    bool CoversLevel() const override { return false; }

private:
    void Step(const DialogEntry& entry);
    void StepCommand(const DialogEntry& entry);
    void StepLine(const DialogEntry& entry);
    bool IsClickAllowed();
    bool IsWaitHolding();

    std::shared_ptr<const DialogEntries> m_entries;
    uint32_t m_stepIndex = 0;
    cGameObject* m_speaker = nullptr;
    bool m_advance = false;
    bool m_waiting = false;
    bool m_waitForClick = false;
    std::string m_waitedAnimation;
    cSoundHandle m_waitedSound;
    // Seconds of the waited sound still to run.
    float m_soundLeft = 0.0f;
    float m_lineTimer = 0.0f;
    bool m_inputOffered = false;
};
