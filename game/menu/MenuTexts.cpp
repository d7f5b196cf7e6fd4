/*
 * Gives the menu screens their text lookups and the shared name dialogs. The edit box is one
 * object used for new players and renames alike, so ShowNamePrompt sets up its extra controls on
 * each use before showing it.
 */
#include "menu/MenuTexts.h"

#include "core/TextConversion.h"
#include "framework/GameObject.h"
#include "framework/MessageBoxes.h"
#include "text/TextManager.h"

cGameObject* FindTextParent(cGameObject* menu)
{
    if (!menu)
        return nullptr;
    cGameObject* current = menu;
    // With exactly one child the search starts there; with none or several it starts at the menu.
    // If no "text_parent" follows, that starting object is returned.
    if (current->GetChildren().size() == 1)
        current = current->GetChildren().front();
    while (cGameObject* next = current->FindChild("text_parent"))
        current = next;
    return current;
}

std::string GetEditBoxText()
{
    cEditMessageBox* box = cMessageBoxes::Edit();
    return box ? WideToUtf8(box->GetText()) : std::string();
}

const WideString& MenuText(const char* id)
{
    // Both branches return a reference, so the fallback must be a lasting object and not a
    // temporary.
    return TextManager::Exists() ? TextManager::Instance()->GetText(id) : TextManager::EmptyText();
}

void ShowNamePrompt(eNamePrompt kind, const std::string& initial, const cDelegateRef& onAccept,
                    const cDelegateRef& onCancel)
{
    cEditMessageBox* box = cMessageBoxes::Edit();
    // Checked before the controls are touched, or a second request would reset choices in the open
    // prompt.
    if (!box || box->IsUp())
        return;
    const bool newPlayer = kind != eNamePrompt::RENAME;
    // What only a new player chooses: the same box serves both prompts.
    if (cGameObject* window = box->FindChild("window_profile_small_q")) {
        for (const char* name : {"male", "label_male", "logo", "label_logo"})
            if (cGameObject* control = window->FindChild(name))
                control->SetVisible(newPlayer);
        // The box is shared: what the previous player chose must not carry over.
        if (kind == eNamePrompt::NEW_PLAYER) {
            if (cGameObject* male = window->FindChild("male"))
                male->SetPropertyByName("checked", "false");
            if (cGameObject* logo = window->FindChild("logo"))
                logo->SetPropertyByName("logo", "0");
        }
    }
    cMessageBoxes::ShowEdit(MenuText(newPlayer ? "enter_title" : "rename_title"), MenuText("enter_your_name"), initial,
                            onAccept, onCancel, {});
}

void ShowNameConflict(const cDelegateRef& askAgain)
{
    cMessageBoxes::ShowOk(MenuText("name_conflict_title"), MenuText("name_conflict_text"), askAgain);
}
