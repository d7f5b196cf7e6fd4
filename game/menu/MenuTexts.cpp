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
    return TextManager::Exists() ? TextManager::Instance()->GetText(id) : TextManager::EmptyText();
}

void ShowNameConflict(const cDelegateRef& askAgain)
{
    cMessageBoxes::ShowOk(MenuText("name_conflict_title"), MenuText("name_conflict_text"), askAgain);
}
