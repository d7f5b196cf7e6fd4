/*
 * Plays a dialog as a small state machine: Update() takes entries from the list and each one
 * either shows a speaker's line or carries out a command. Stepping goes on only while m_advance is
 * set, no wait is on and m_lineTimer is below 0, so several commands can run in one frame, while a
 * line stops the loop by setting the timer. The frame order matters: PreInput(), HandleInput(),
 * then Update(), since a frame without HandleInput() passes no time.
 */
#include "screens/DialogForm.h"

#include "core/Logger.h"
#include "screens/DialogManager.h"
#include "sound/FormatReader.h"
#include "sound/SoundResource.h"

#include <algorithm>

namespace {

const std::string kShow = "show";
const std::string kHide = "hide";
const std::string kStart = "start";
const std::string kText = "text";

// The length of the decoded sound; 0 for a missing or unreadable one.
float SoundSeconds(const cSoundHandle& sound)
{
    cFormatReader* reader = sound ? sound->Reader() : nullptr;
    return reader ? reader->GetDuration() : 0.0f;
}

} // namespace

cDialogForm::cDialogForm(const std::string& dialog, const cScriptInterface* caller, const std::string& callback,
                         std::shared_ptr<const DialogEntries> entries, cGameObject* parent)
    : cScriptWindow(dialog, parent, caller, callback), m_entries(std::move(entries))
{
    LoadLayout();
}

// Puts all the stepping state back, so that a window shown again starts from its first entry.
void cDialogForm::Show()
{
    cScriptWindow::Show();
    m_stepIndex = 0;
    m_speaker = nullptr;
    PlayMotionAndAnimation(*this, kStart);
    m_advance = true;
    m_waiting = false;
    m_waitedAnimation.clear();
    m_waitedSound.Release();
    m_soundLeft = 0.0f;
    m_lineTimer = 0.0f;
    m_waitForClick = false;
    MarkOnScreen();
}

void cDialogForm::Hide()
{
    cScriptWindow::Hide();
    MarkOffScreen();
    CallBack();
}

void cDialogForm::SelectState(uint32_t state)
{
    cScriptWindow::SelectState(state);
    if (state == STATE_CLOSED || state == STATE_HIDDEN)
        SetInputCapture(false);
}

void cDialogForm::PreInput()
{
    m_inputOffered = false;
}

// A speaker's line can be clicked away only after its "show" has finished. During a "wait" there
// is no speaker, so clicks do nothing.
bool cDialogForm::IsClickAllowed()
{
    if (m_waitForClick)
        return true;
    return m_speaker && !IsMotionOrAnimationPlaying(*m_speaker, kShow);
}

bool cDialogForm::HandleInput()
{
    m_inputOffered = true;
    if (IsClickAllowed() && LeftButtonWentDown()) {
        m_waitForClick = false;
        // At 0 the timer drops below 0 in the next Update() with a positive step, which opens the
        // loop.
        m_lineTimer = 0.0f;
        m_advance = true;
    }
    return cScriptWindow::HandleInput();
}

// The sound's time runs from its start, not from the "wait": a 3 s sound followed by a wait 1 s
// later holds for 2 s more.
bool cDialogForm::IsWaitHolding()
{
    if (!m_waitedAnimation.empty() && IsMotionOrAnimationPlaying(*this, m_waitedAnimation))
        return true;
    return m_soundLeft > 0.0f;
}

void cDialogForm::Update(float dt)
{
    // Stands still, animations included, in every frame the input pass did not reach it.
    if (!m_inputOffered)
        dt = 0.0f;
    cScriptWindow::Update(dt);
    // True only in the frame the timer passes 0. Afterwards it stays negative, so the m_advance
    // that "wait_click" cleared is not set again by time.
    if (m_lineTimer >= 0.0f && m_lineTimer - dt < 0.0f)
        m_advance = true;
    m_lineTimer -= dt;
    m_soundLeft = std::max(0.0f, m_soundLeft - dt);
    if (m_waiting) {
        if (IsWaitHolding())
            return;
        m_waiting = false;
    }
    const uint32_t count = static_cast<uint32_t>(m_entries->size());
    while (m_lineTimer < 0.0f && !m_waiting && m_advance && m_stepIndex < count)
        Step((*m_entries)[m_stepIndex++]);
    // Only a fully shown window is hidden here, so Hide() and its callback are not repeated while
    // it closes.
    if (GetState() == STATE_WORKING && !m_waiting && m_stepIndex >= count)
        Hide();
}

void cDialogForm::Step(const DialogEntry& entry)
{
    m_advance = false;
    if (entry.name == "command")
        StepCommand(entry);
    else
        StepLine(entry);
}

void cDialogForm::StepCommand(const DialogEntry& entry)
{
    if (m_speaker) {
        PlayMotionAndAnimation(*m_speaker, kHide);
        m_speaker = nullptr;
    }
    const std::string_view word = entry.command;
    if (word == "animation") {
        m_waitedAnimation = entry.text;
        PlayMotionAndAnimation(*this, m_waitedAnimation);
        // "animation" and "sound" each drop what the other left, so a later "wait" holds for the
        // latest of the two only.
        m_waitedSound.Release();
        m_soundLeft = 0.0f;
        m_advance = true;
    } else if (word == "sound") {
        m_waitedSound.SetByName(std::string(entry.text));
        PlayEffect(m_waitedSound);
        m_soundLeft = SoundSeconds(m_waitedSound);
        m_waitedAnimation.clear();
        m_advance = true;
    } else if (word == "wait") {
        m_advance = true;
        m_waiting = true;
    } else if (word == "wait_click") {
        m_advance = false;
        m_waiting = true;
        m_waitForClick = true;
    } else if (word == "music") {
        // The track holds its sound itself once it plays.
        cSoundHandle music;
        music.SetByName(std::string(entry.text));
        PlayMusicOf(music);
        m_advance = true;
    } else {
        // Nothing else would let the stepping go on: the window would stay up for good.
        LOG_WARNING("Story dialog \"%s\": unknown command word \"%.*s\" skipped", GetName().c_str(),
                    static_cast<int>(word.size()), word.data());
        m_advance = true;
    }
}

void cDialogForm::StepLine(const DialogEntry& entry)
{
    cGameObject* speaker = FindChild(entry.name);
    // Two lines in a row by one speaker change only the text. A name without a child hides the
    // last speaker and still takes the line's time.
    if (speaker != m_speaker) {
        if (m_speaker)
            PlayMotionAndAnimation(*m_speaker, kHide);
        if (speaker)
            PlayMotionAndAnimation(*speaker, kShow);
    }
    if (speaker)
        SetObjectPropertyByName(speaker->FindChild(kText), kText, std::string(entry.text));
    m_speaker = speaker;
    m_lineTimer = kLineSeconds;
}
