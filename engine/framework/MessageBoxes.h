// The game's three shared modal message boxes (Ok, Yes/No, Edit): made once by the
// loading thread and hung under the default camera through the re-parent queue, then
// shown again and again through cMessageBoxes with the caller's texts and one delegate
// per answer. A box answers only while it is up (appearing or working): it fires the
// answer's event with no argument, then hides. A request while the box is up is dropped.
// Where the box's window is a focus group, Tab and the arrows pick a button; while one is
// picked Enter presses it instead of giving the box's default answer.
#pragma once

#include <array>
#include <atomic>

#include "core/Delegate.h"
#include "core/TextConversion.h"
#include "framework/ModalForm.h"

class cGameFocusGroup;

#include <initializer_list>
#include <string>
#include <vector>

class cMessageBox : public cModalForm
{
public:
    // Above every window's and screen's: a box takes all input, so it is drawn after
    // whatever it blocks, however near that window was put.
    static constexpr int32_t kSortKey = 1000;

    // Appearing or working.
    bool IsUp() const;
    // Registers the caller's delegates for the answers, in the box's answer order.
    void SetAnswerHandlers(std::initializer_list<cDelegateRef> handlers);
    // The control's "text" (UTF-8); nothing when the box has no such control.
    void SetControlText(const std::string& path, const std::string& text);
    // Every showing starts with no button picked, so that Enter gives the default answer.
    void ClearKeyboardFocus();
    // Whether one of the answers is that delegate (the same object and function).
    bool HasAnswer(const cDelegateRef& handler) const;
    // Hides a visible box without answering and lets go of its answers, which may act
    // on an object that is going.
    void Dismiss();

protected:
    // Loads the scene of that name into the box (a missing one leaves it empty); the
    // answers' event names in order.
    cMessageBox(const std::string& name, const std::string& scene, std::initializer_list<const char*> answers);
    // Fires the answer's event with no argument, then hides the box unless the answer
    // already closed it; only while it is up.
    void Answer(size_t index);
    static bool EnterPressed();
    static bool EscapePressed();
    // A button of the window is picked by the keyboard: Enter is the focus group's.
    bool KeyboardFocusHeld() const;

private:
    cGameFocusGroup* FocusGroup() const;

    std::vector<std::string> m_answers;
    // The delegates the caller gave for this showing, in the answers' order.
    std::vector<cDelegateRef> m_handlers;
};

class cOkMessageBox : public cMessageBox
{
public:
    static constexpr const char* kTitle = "window_profile_small/text_title";
    static constexpr const char* kText = "window_profile_small/text_window";
    static constexpr const char* kOk = "window_profile_small/ok";

    cOkMessageBox();
    ~cOkMessageBox() override;
    // Enter answers "on_ok" (unless a picked button takes it); input is never consumed.
    bool HandleInput() override;
    void OnOkClick(cGameObject*) { Answer(0); }
};

class cYesNoMessageBox : public cMessageBox
{
public:
    static constexpr const char* kYes = "window_profile_small/yes";
    static constexpr const char* kNo = "window_profile_small/no";

    cYesNoMessageBox();
    ~cYesNoMessageBox() override;
    // Enter answers "on_yes" (unless a picked button takes it), Escape "on_no"; the keys
    // answered are consumed in any state.
    bool HandleInput() override;
    void OnYesClick(cGameObject*) { Answer(0); }
    void OnNoClick(cGameObject*) { Answer(1); }
};

class cEditMessageBox : public cMessageBox
{
public:
    static constexpr const char* kTitle = "window_profile_small_q/text_title";
    static constexpr const char* kText = "window_profile_small_q/text_window";
    static constexpr const char* kOk = "window_profile_small_q/ok";
    static constexpr const char* kCancel = "window_profile_small_q/cancel";
    static constexpr const char* kField = "window_profile_small_q/edit_box";

    cEditMessageBox();
    ~cEditMessageBox() override;
    // Enter accepts once the field holds more than blanks (unless a picked button takes
    // it); Escape cancels. With a field, its "on_enter" tells of Enter, after the
    // characters typed in the same frame.
    bool HandleInput() override;
    void OnFieldEnter(cGameObject*);
    void OnAcceptClick(cGameObject*) { Answer(0); }
    void OnCancelClick(cGameObject*) { Answer(1); }
    // Accept follows the field: enabled once it holds more than blanks; then "on_edit".
    void OnEditChanged(cGameObject*);
    // The field's text without the blanks and control characters at both ends.
    WideString GetText();
    bool IsAcceptEnabled() const { return m_acceptEnabled; }

private:
    bool m_acceptEnabled = false;
};

class cMessageBoxes
{
public:
    // Makes the boxes that do not exist yet and queues them under the default camera.
    static void Create();
    static void ShowOk(const WideString& title, const WideString& text, const cDelegateRef& onOk);
    static void ShowOkPlain(const WideString& title, const WideString& text);
    static void ShowOkByTextIds(const std::string& titleId, const std::string& textId);
    static void ShowYesNo(const WideString& title, const WideString& text, const cDelegateRef& onYes,
                          const cDelegateRef& onNo);
    static void ShowEdit(const WideString& title, const WideString& text, const std::string& content,
                         const cDelegateRef& onAccept, const cDelegateRef& onCancel, const cDelegateRef& onEdit);
    // Dismisses the visible boxes: a window that opens for the player must not lie under
    // a box that holds the input.
    static void HideAll();
    // Dismisses each box that is up with that answer: a question must not outlive what
    // its answer acts on.
    static void Dismiss(const cDelegateRef& answer);

    // None before Create and once the scene tree has destroyed the box.
    static cOkMessageBox* Ok() { return s_ok; }
    static cYesNoMessageBox* YesNo() { return s_yesNo; }
    static cEditMessageBox* Edit() { return s_edit; }

private:
    friend class cOkMessageBox;
    friend class cYesNoMessageBox;
    friend class cEditMessageBox;

    // To the end of its siblings, then shown.
    static void Present(cMessageBox* box);
    // The three boxes, each none before Create.
    static std::array<cMessageBox*, 3> Boxes() { return {s_ok.load(), s_yesNo.load(), s_edit.load()}; }

    // Made on the loading thread, used on the main thread.
    static inline std::atomic<cOkMessageBox*> s_ok{nullptr};
    static inline std::atomic<cYesNoMessageBox*> s_yesNo{nullptr};
    static inline std::atomic<cEditMessageBox*> s_edit{nullptr};
};
