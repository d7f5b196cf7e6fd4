// "editbox": the one-line text entry. Every edit box the input pass reaches takes
// the keyboard (there is no focus): the characters typed since the last frame are
// appended in order up to max_length, each once; one the font cannot draw is refused
// with the refused sound. Backspace deletes and repeats while held, Enter fires
// "on_enter", every change fires "on_change". A "_" caret blinks after the text; a
// centred box moves by half the caret's width so that its text stays in place.
#pragma once

#include "core/TextConversion.h"
#include "framework/EmbeddedVisual.h"
#include "framework/GameObject.h"
#include "framework/TextVisual.h"
#include "resource/ResourceHandle.h"
#include "sound/SoundResource.h"

class cGameEditBox : public cGameObject
{
public:
    // Backspace's pause before it repeats.
    static constexpr float kRepeatDelay = 0.25f;
    static constexpr float kCaretBlink = 0.5f;
    static constexpr int32_t kDefaultMaxLength = 22;

    cGameEditBox(const std::string& name, cGameObject* parent);

    const char* TypeName() const override { return "editbox"; }
    void OnLoaded() override;
    // Never consumes input.
    bool HandleInput() override;
    void Update(float dt) override;

    // Fires "on_change" with the text in place, then shows it.
    void SetText(const WideString& text);
    WideString GetText() const { return m_text; }
    void SetSound(const std::string& name);
    void SetRefusedSound(const std::string& name);
    // Shows the text in visual order with the caret when it is on.
    void Relayout();

    bool IsCaretVisible() const { return m_caretVisible; }
    float GetCaretWidth() const { return m_caretWidth; }
    cTextVisual& Text() { return m_textVisual.Visual(); }

private:
    void TypeCharacters(const WideString& typed);
    // Also restarts Backspace's pause; false when there was nothing to delete.
    bool DeleteLast();

    cResourceHandleOf<cSoundResource> m_keySound;
    cResourceHandleOf<cSoundResource> m_refusedSound;
    int32_t m_enterId;
    int32_t m_changeId;
    float m_caretTimer = 0.0f;
    float m_repeatTimer = 0.0f;
    // Set by this frame's input pass: its update leaves the new pause whole.
    bool m_repeatStarted = false;
    int32_t m_maxLength = kDefaultMaxLength;
    cEmbeddedVisual<cTextVisual> m_textVisual{*this};
    WideString m_text;
    bool m_caretVisible = false;
    cMatrix4 m_baseTransform = cMatrix4::Identity;
    bool m_loaded = false;
    float m_caretWidth = -1.0f;
};
