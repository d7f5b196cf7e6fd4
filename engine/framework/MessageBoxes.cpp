/*
 * Keeps three shared message boxes that are made once and reused for each question. A Show call
 * fills in the texts, hooks the caller's handlers to the box's answer events by position and
 * presents the box; a request for a box that is already up is dropped, not queued. Answer fires
 * the event of the given index and then hides the box, while Dismiss unhooks the handlers and
 * hides it without an answer. A box that is destroyed clears its shared pointer, and the Show
 * calls then do nothing until Create makes a new one.
 */
#include "framework/MessageBoxes.h"

#include "core/Lock.h"
#include "core/NameRegistry.h"
#include "framework/GameFocusGroup.h"
#include "framework/SceneManager.h"
#include "framework/SceneResource.h"
#include "input/InputManager.h"
#include "text/TextManager.h"

#include <algorithm>

namespace {

constexpr int kEscape = 0x01;

// UTF-16 units of 32 or less (blanks and control characters) off both ends.
WideString TrimWhitespace(const WideString& text)
{
    // Text of blanks alone ends with begin equal to end and gives an empty string.
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && text[begin] <= 32)
        ++begin;
    while (end > begin && text[end - 1] <= 32)
        --end;
    return text.substr(begin, end - begin);
}

// Without a text manager the text is empty, so a box can still be shown.
const WideString& TextOf(const std::string& id)
{
    return TextManager::Exists() ? TextManager::Instance()->GetText(id) : TextManager::EmptyText();
}

} // namespace

// ---- Common part ----

cMessageBox::cMessageBox(const std::string& name, const std::string& scene, std::initializer_list<const char*> answers)
    : cModalForm(name, nullptr), m_answers(answers.begin(), answers.end())
{
    // Each answer starts with an empty handler, until SetAnswerHandlers puts a caller's in its
    // place.
    for (const std::string& answer : m_answers)
        SetEventHandler(answer, {});
    cSceneResourceHandle description;
    // If the scene cannot be had, the box stays without its controls, and SetControlText then
    // finds nothing to fill.
    if (description.SetByName(scene) && description->Data())
        Load(description->Root());
    description.Release();
    VisualTree().SetAnimationOption("working", 1);
    SetSortKeyRecursive(kSortKey);
}

bool cMessageBox::IsUp() const
{
    // A disappearing box does not count as up: it takes no more answers, but a new question may
    // already be shown in it.
    return GetState() == STATE_APPEARING || GetState() == STATE_WORKING;
}

// Handlers match answers by position and surplus ones are ignored. The Show methods pass one for
// each answer, empty where the caller gave none, so that no hook of the previous question
// survives.
void cMessageBox::SetAnswerHandlers(std::initializer_list<cDelegateRef> handlers)
{
    m_handlers.clear();
    for (const cDelegateRef& handler : handlers)
        if (m_handlers.size() < m_answers.size()) {
            SetEventHandler(m_answers[m_handlers.size()], handler);
            m_handlers.push_back(handler);
        }
}

void cMessageBox::SetControlText(const std::string& path, const std::string& text)
{
    static const std::string kTextProperty = "text";
    if (cGameObject* control = FindByPath(path))
        control->SetPropertyByName(kTextProperty, text);
}

void cMessageBox::Answer(size_t index)
{
    if (!IsUp() || index >= m_answers.size())
        return;
    // The event goes out while the box is still up. Its handler may hide the box itself, which is
    // why IsUp is asked again before Hide.
    FireEventWithoutArgument(cNameRegistry::Instance()->GetId(m_answers[index]));
    if (IsUp())
        Hide();
}

// An empty handler matches nothing, so it cannot take down a box that was shown without handlers.
bool cMessageBox::HasAnswer(const cDelegateRef& handler) const
{
    return handler && std::any_of(m_handlers.begin(), m_handlers.end(),
                                  [&](const cDelegateRef& given) { return DelegatesEqual(given, handler); });
}

void cMessageBox::Dismiss()
{
    if (!IsVisible())
        return;
    // The answers are unhooked before the hide, so nothing that happens while the box closes can
    // reach the one who asked.
    for (const std::string& answer : m_answers)
        SetEventHandler(answer, {});
    m_handlers.clear();
    Hide();
}

// Looks at direct children only and takes the first group. A null result counts as no focus held.
cGameFocusGroup* cMessageBox::FocusGroup() const
{
    for (cGameObject* child : GetChildren())
        if (auto* group = dynamic_cast<cGameFocusGroup*>(child))
            return group;
    return nullptr;
}

bool cMessageBox::KeyboardFocusHeld() const
{
    cGameFocusGroup* group = FocusGroup();
    return group && group->GetFocus();
}

void cMessageBox::ClearKeyboardFocus()
{
    cGameFocusGroup* group = FocusGroup();
    cGameObject* focused = group ? group->GetFocus() : nullptr;
    if (!focused)
        return;
    // Dropping the focus leaves the button's look alone: it is put back here.
    focused->VisualTree().PlayAnimation("normal");
    focused->Motion().PlayMotion("normal");
    group->SetFocus(nullptr);
}

bool cMessageBox::EnterPressed()
{
    return cInputManager::Instance()->GetKeyboardSummary().WasPressed(cInputState::SUMMARY_ENTER);
}

bool cMessageBox::EscapePressed()
{
    return cInputManager::Instance()->GetKeyboard().WasPressed(kEscape);
}

// ---- The three boxes ----

cOkMessageBox::cOkMessageBox() : cMessageBox("Message Box ( Ok )", "mb_ok", {"on_ok"})
{
    SetHandlerAtPath(kOk, "on_click", MakeDelegate(this, &cOkMessageBox::OnOkClick));
}

// The pointer is cleared only if it still names this box, so destroying another instance does not
// lose the shared one.
cOkMessageBox::~cOkMessageBox()
{
    if (cMessageBoxes::s_ok == this)
        cMessageBoxes::s_ok = nullptr;
}

// Enter is left alone while a control of the box holds the keyboard focus. Whether the box is up
// need not be tested here, as Answer does so.
bool cOkMessageBox::HandleInput()
{
    if (EnterPressed() && !KeyboardFocusHeld())
        Answer(0);
    return false;
}

cYesNoMessageBox::cYesNoMessageBox() : cMessageBox("Message Box (Yes/No )", "mb_yn", {"on_yes", "on_no"})
{
    SetHandlerAtPath(kYes, "on_click", MakeDelegate(this, &cYesNoMessageBox::OnYesClick));
    SetHandlerAtPath(kNo, "on_click", MakeDelegate(this, &cYesNoMessageBox::OnNoClick));
}

cYesNoMessageBox::~cYesNoMessageBox()
{
    if (cMessageBoxes::s_yesNo == this)
        cMessageBoxes::s_yesNo = nullptr;
}

bool cYesNoMessageBox::HandleInput()
{
    // Enter answers yes, index 0, and Escape no, index 1. With both pressed in one frame Enter
    // wins.
    const bool enter = EnterPressed() && !KeyboardFocusHeld();
    const bool escape = EscapePressed();
    if (enter)
        Answer(0);
    else if (escape)
        Answer(1);
    return enter || escape;
}

cEditMessageBox::cEditMessageBox()
    : cMessageBox("Edit Box", "edit_box", {"on_accept", "on_cancel", "on_edit"})
{
    SetHandlerAtPath(kOk, "on_click", MakeDelegate(this, &cEditMessageBox::OnAcceptClick));
    SetHandlerAtPath(kCancel, "on_click", MakeDelegate(this, &cEditMessageBox::OnCancelClick));
    SetHandlerAtPath(kField, "on_change", MakeDelegate(this, &cEditMessageBox::OnEditChanged));
    SetHandlerAtPath(kField, "on_enter", MakeDelegate(this, &cEditMessageBox::OnFieldEnter));
}

cEditMessageBox::~cEditMessageBox()
{
    if (cMessageBoxes::s_edit == this)
        cMessageBoxes::s_edit = nullptr;
}

bool cEditMessageBox::HandleInput()
{
    // The field may come after the box in the input pass: a name typed in Enter's own
    // frame would not be there yet.
    if (!FindByPath(kField) && EnterPressed() && m_acceptEnabled && !KeyboardFocusHeld())
        Answer(0);
    else if (EscapePressed())
        Answer(1);
    return false;
}

// Stands in for the Enter test of HandleInput when the box has a field, under the same two
// conditions.
void cEditMessageBox::OnFieldEnter(cGameObject*)
{
    if (m_acceptEnabled && !KeyboardFocusHeld())
        Answer(0);
}

WideString cEditMessageBox::GetText()
{
    cGameObject* field = FindByPath(kField);
    return field ? TrimWhitespace(Utf8ToWide(field->GetPropertyByName("text"))) : WideString();
}

void cEditMessageBox::OnEditChanged(cGameObject*)
{
    // The text is trimmed first, so blanks alone disable the accept button, and through the same
    // flag Enter as well.
    m_acceptEnabled = !GetText().empty();
    if (cGameObject* accept = FindByPath(kOk))
        accept->SetEnabled(m_acceptEnabled);
    FireEventWithoutArgument(cNameRegistry::Instance()->GetId("on_edit"));
}

// ---- Service ----

void cMessageBoxes::Create()
{
    cSceneManager* manager = cSceneManager::Instance();
    // The loading form calls Create from its loading thread, so the scene's queue is touched only
    // under the scene lock. The box itself is built before the lock is taken, which keeps the lock
    // short. Boxes that exist already are left as they are.
    auto queue = [manager](cMessageBox* box) {
        cCriticalSectionLock lock(&manager->SceneLock());
        manager->QueueReparent(box, manager->GetDefaultCamera(), {});
    };
    if (!s_ok)
        queue(s_ok = new cOkMessageBox());
    if (!s_yesNo)
        queue(s_yesNo = new cYesNoMessageBox());
    if (!s_edit)
        queue(s_edit = new cEditMessageBox());
}

void cMessageBoxes::Present(cMessageBox* box)
{
    box->MoveInParent(false);
    // A button still focused from the last question would make KeyboardFocusHeld true and block
    // Enter in the new one.
    box->ClearKeyboardFocus();
    box->Show();
}

void cMessageBoxes::ShowOk(const WideString& title, const WideString& text, const cDelegateRef& onOk)
{
    cOkMessageBox* box = s_ok;
    // Tested before anything is written, so a question on show keeps its texts and its handlers.
    if (!box || box->IsUp())
        return;
    box->SetControlText(cOkMessageBox::kTitle, WideToUtf8(title));
    box->SetControlText(cOkMessageBox::kText, WideToUtf8(text));
    box->SetAnswerHandlers({onOk});
    Present(box);
}

void cMessageBoxes::ShowOkPlain(const WideString& title, const WideString& text)
{
    ShowOk(title, text, {});
}

void cMessageBoxes::ShowOkByTextIds(const std::string& titleId, const std::string& textId)
{
    ShowOkPlain(TextOf(titleId), TextOf(textId));
}

void cMessageBoxes::ShowYesNo(const WideString& title, const WideString& text, const cDelegateRef& onYes,
                              const cDelegateRef& onNo)
{
    cYesNoMessageBox* box = s_yesNo;
    if (!box || box->IsUp())
        return;
    // The paths are those of the OK box, so this box's scene must keep its title and text under
    // the same ones.
    box->SetControlText(cOkMessageBox::kTitle, WideToUtf8(title));
    box->SetControlText(cOkMessageBox::kText, WideToUtf8(text));
    box->SetAnswerHandlers({onYes, onNo});
    Present(box);
}

void cMessageBoxes::ShowEdit(const WideString& title, const WideString& text, const std::string& content,
                             const cDelegateRef& onAccept, const cDelegateRef& onCancel, const cDelegateRef& onEdit)
{
    cEditMessageBox* box = s_edit;
    if (!box || box->IsUp())
        return;
    box->SetControlText(cEditMessageBox::kTitle, WideToUtf8(title));
    box->SetControlText(cEditMessageBox::kText, WideToUtf8(text));
    box->SetControlText(cEditMessageBox::kField, content);
    // The order must follow the constructor's list: accept 0, cancel 1, edit 2. The third is no
    // real answer: OnEditChanged fires it directly and the box stays up.
    box->SetAnswerHandlers({onAccept, onCancel, onEdit});
    Present(box);
}

void cMessageBoxes::HideAll()
{
    // A box's pointer is null before Create and after its destruction.
    for (cMessageBox* box : Boxes())
        if (box)
            box->Dismiss();
}

// One matching handler is enough: given the yes handler of a question, the whole box goes and its
// no handler is dropped too. Boxes asked with other handlers stay.
void cMessageBoxes::Dismiss(const cDelegateRef& answer)
{
    for (cMessageBox* box : Boxes())
        if (box && box->IsUp() && box->HasAnswer(answer))
            box->Dismiss();
}
