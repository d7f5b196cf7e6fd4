#include "framework/GameEditBox.h"

#include "core/NameRegistry.h"
#include "framework/MemberBinders.h"
#include "graphics/text/DirectXGraphicsText.h"
#include "input/InputManager.h"
#include "sound/SoundPlayer.h"
#include "text/ReorderRtlText.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kBackspace = 0x0E;
// Where the typed text has a Backspace press.
constexpr char16_t kBackspaceCharacter = u'\b';
constexpr char16_t kCaret = u'_';

// The scale along x: the length of the matrix's first row.
float ScaleX(const cMatrix4& m)
{
    return std::sqrt(m.m[0][0] * m.m[0][0] + m.m[0][1] * m.m[0][1] + m.m[0][2] * m.m[0][2]);
}

void PlayKeySound(const cResourceHandleOf<cSoundResource>& sound)
{
    if (sound)
        cSoundPlayer::Instance()->PlaySound(sound.Get(), false, 0.0f, 1.0f);
}

} // namespace

cGameEditBox::cGameEditBox(const std::string& name, cGameObject* parent)
    : cGameObject(name, parent),
      m_enterId(cNameRegistry::Instance()->GetId("on_enter")),
      m_changeId(cNameRegistry::Instance()->GetId("on_change"))
{
    Text().BindLayoutProperties(this);
    Properties().BindInt("max_length", &m_maxLength);
    BindTextMemberProperty(this, "sound", this, nullptr, &cGameEditBox::SetSound);
    BindTextMemberProperty(this, "refused_sound", this, nullptr, &cGameEditBox::SetRefusedSound);
    BindWideTextMemberProperty(this, "text", this, &cGameEditBox::GetText, &cGameEditBox::SetText);
}

void cGameEditBox::SetSound(const std::string& name)
{
    m_keySound.SetByName(name);
}

void cGameEditBox::SetRefusedSound(const std::string& name)
{
    m_refusedSound.SetByName(name);
}

void cGameEditBox::SetText(const WideString& text)
{
    m_text = text;
    FireEventById(m_changeId);
    Relayout();
}

void cGameEditBox::OnLoaded()
{
    m_baseTransform = Transform().GetLocalMatrix();
    m_loaded = true;
    cTextBuffer caret;
    caret.SetFont(Text().GetTextBuffer()->GetFont());
    const sGfxRect rect{0, 0, Text().LayoutWidth(), Text().LayoutHeight()};
    cDirectXGraphicsText::Instance()->LayoutText(rect, caret, std::u16string_view(&kCaret, 1), 0);
    const cBoundingBox& bounds = caret.Bounds();
    m_caretWidth = bounds.IsEmpty() ? 0.0f : bounds.max.x - bounds.min.x;
    if ((Text().GetAlignment() & TEXT_ALIGN_HORIZONTAL) == 0)
        m_caretWidth = 0.0f;
}

void cGameEditBox::Relayout()
{
    cMatrix4 m = m_baseTransform;
    WideString display = ReorderRtlText(m_text);
    if (m_caretVisible) {
        display += kCaret;
        m.m[3][0] += m_caretWidth * 0.5f * ScaleX(m);
    }
    // A text given while loading comes before the base place is known: the record's stays.
    if (m_loaded)
        Transform().SetLocalMatrix(m);
    Text().SetText(display);
}

void cGameEditBox::Update(float dt)
{
    cGameObject::Update(dt);
    m_caretTimer -= dt;
    // The step of the frame that read the press went by before it: Backspace's pause
    // starts with the next one, or a short tap after a slow frame would repeat.
    if (m_repeatStarted)
        m_repeatStarted = false;
    else
        m_repeatTimer -= dt;
    if (m_caretTimer < 0.0f) {
        m_caretTimer = kCaretBlink;
        m_caretVisible = !m_caretVisible;
        Relayout();
    }
}

bool cGameEditBox::HandleInput()
{
    const cInputManager* input = cInputManager::Instance();
    const sInputRecord& summary = input->GetKeyboardSummary();
    // Characters typed while Enter is held are not part of the name it confirmed.
    if (!summary.IsDown(cInputState::SUMMARY_ENTER) || summary.WasPressed(cInputState::SUMMARY_ENTER)) {
        WideString typed;
        if (input->GetTypedText(typed))
            TypeCharacters(typed);
    }
    if (m_repeatTimer < 0.0f && input->GetKeyboard().IsDown(kBackspace) && DeleteLast())
        FireEventById(m_changeId);
    if (summary.WasPressed(cInputState::SUMMARY_ENTER))
        FireEventById(m_enterId);
    return false;
}

bool cGameEditBox::DeleteLast()
{
    m_repeatTimer = kRepeatDelay;
    m_repeatStarted = true;
    if (m_text.empty())
        return false;
    m_text.pop_back();
    Relayout();
    return true;
}

void cGameEditBox::TypeCharacters(const WideString& typed)
{
    const size_t maxLength = size_t(std::max(m_maxLength, 0));
    bool changed = false;
    bool accepted = false;
    bool refused = false;
    for (char16_t character : typed) {
        if (character == kBackspaceCharacter) {
            changed = DeleteLast() || changed;
        } else if (character == kCaret || !Text().HasGlyph(character)) {
            refused = true;
        } else if (m_text.size() < maxLength) {
            m_text += character;
            changed = accepted = true;
        }
    }
    // The last character that fits goes in without a sound.
    if (accepted && m_text.size() < maxLength)
        PlayKeySound(m_keySound);
    if (refused)
        PlayKeySound(m_refusedSound);
    if (!changed)
        return;
    Relayout();
    FireEventById(m_changeId);
}
