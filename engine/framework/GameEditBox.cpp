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
constexpr char16_t kCaret = u'_';

// The scale along x: the length of the matrix's first row.
float ScaleX(const cMatrix4& m)
{
    return std::sqrt(m.m[0][0] * m.m[0][0] + m.m[0][1] * m.m[0][1] + m.m[0][2] * m.m[0][2]);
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
    BindWideTextMemberProperty(this, "text", this, &cGameEditBox::GetText, &cGameEditBox::SetText);
}

void cGameEditBox::SetSound(const std::string& name)
{
    m_keySound.SetByName(name);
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

void cGameEditBox::Render()
{
    if (m_caretVisible) {
        cGameObject::Render();
        return;
    }
    // Placed as if the caret were there, so that a centred text does not jump.
    Text().UpdateLayout();
    cBoundingBox& bounds = Text().GetTextBuffer()->Bounds();
    const float right = bounds.max.x;
    bounds.max.x += m_caretWidth;
    cGameObject::Render();
    bounds.max.x = right;
}

void cGameEditBox::Update(float dt)
{
    cGameObject::Update(dt);
    m_caretTimer -= dt;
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
    const sInputRecord& keys = input->GetKeyboard();
    const sInputRecord& summary = input->GetKeyboardSummary();
    if (keys.WasPressed(kBackspace) || (m_repeatTimer < 0.0f && keys.IsDown(kBackspace))) {
        if (!m_text.empty()) {
            m_text.pop_back();
            Relayout();
            m_repeatTimer = kRepeatDelay;
            FireEventById(m_changeId);
        }
        return false;
    }
    if (keys.WasReleased(kBackspace)) {
        m_repeatTimer = 0.0f;
        return false;
    }
    if (summary.WasPressed(cInputState::SUMMARY_ENTER)) {
        FireEventById(m_enterId);
        return false;
    }
    if (summary.IsDown(cInputState::SUMMARY_ENTER))
        return false;
    WideString typed;
    input->GetTypedText(typed);
    // A held key keeps reporting its characters: it types again once the pause is over.
    // A held Backspace counts as typing too (the system reports no character for it), so
    // that its own pause runs instead of being cleared.
    if (m_repeatTimer > 0.0f || keys.IsDown(kBackspace)) {
        if (typed.empty() && !keys.IsDown(kBackspace))
            m_repeatTimer = 0.0f;
        return false;
    }
    if (!typed.empty())
        TypeCharacters(typed);
    return false;
}

void cGameEditBox::TypeCharacters(const WideString& typed)
{
    for (char16_t character : typed)
        if (character != kCaret && Text().HasGlyph(character))
            m_text += character;
    const size_t maxLength = size_t(std::max(m_maxLength, 0));
    if (m_text.size() < maxLength) {
        if (m_keySound)
            cSoundPlayer::Instance()->PlaySound(m_keySound.Get(), false, 0.0f, 1.0f);
    } else {
        m_text.resize(maxLength);
    }
    Relayout();
    m_repeatTimer = kRepeatDelay;
    FireEventById(m_changeId);
}
