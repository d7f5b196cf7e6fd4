/*
 * Keeps a list of names on screen and carries its create, rename and delete dialogs through to the
 * hooks that a derived window overrides. Init finds the buttons and rows; from then on RefreshRows
 * redraws them from the names and the selection, so handlers change those two and then refresh. A
 * prompt's accept handler reads the shared edit box, checks the name and calls a hook, and a hook
 * that returns false has the change undone or not made. A refused name leads through a conflict
 * notice back to the same prompt.
 */
#include "menu/NameList.h"

#include "app/Win32Application.h"
#include "framework/GameObject.h"
#include "framework/MessageBoxes.h"
#include "menu/MenuTexts.h"
#include "text/ReorderRtlText.h"

#include <algorithm>

namespace {

// The typed text of the shared edit box, as the list keeps names.
WideString TypedName()
{
    return Utf8ToWide(GetEditBoxText());
}

} // namespace

cNameList::cNameList(cGameObject* owner) : m_owner(owner) {}

void cNameList::Init(cGameObject* container, const std::vector<WideString>& names, const WideString& selected,
                     bool createAllowed)
{
    // The stored container marks a finished Init, so a call with null leaves the way open for a
    // later one with a real container.
    if (m_container)
        return;
    m_container = container;
    m_createAllowed = createAllowed;
    if (!container)
        return;
    // Buttons and rows must be known before SetNames, because its refresh writes to both.
    WireButtons();
    CollectRows(names.size());
    SetNames(names, selected);
    for (cGameObject* row : m_rows)
        row->SetEventHandler("on_click", MakeDelegate(this, &cNameList::OnRowClicked));
}

void cNameList::WireButtons()
{
    m_createButton = m_container->FindChild("create");
    m_renameButton = m_container->FindChild("rename");
    m_deleteButton = m_container->FindChild("delete");
    cGameObject* ok = m_container->FindChild("ok");
    if (m_createAllowed) {
        // A scene without a create button simply offers no creation.
        if (m_createButton) {
            m_createButton->SetEventHandler("on_click", MakeDelegate(this, &cNameList::PromptCreate));
            m_createButton->Restore();
        }
    } else if (!m_renameButton && m_createButton) {
        // With creation ruled out and no rename button in the scene, the create button takes over
        // renaming and its first child's text id follows. Both pointers then name one object.
        m_renameButton = m_createButton;
        if (!m_createButton->GetChildren().empty())
            SetObjectPropertyByName(m_createButton->GetChildren().front(), "text_id", "rename");
    }
    if (m_renameButton)
        m_renameButton->SetEventHandler("on_click", MakeDelegate(this, &cNameList::PromptRename));
    if (m_deleteButton)
        m_deleteButton->SetEventHandler("on_click", MakeDelegate(this, &cNameList::OnDelete));
    if (ok)
        ok->SetEventHandler("on_click", MakeDelegate(this, &cNameList::OnOk));
}

void cNameList::CollectRows(size_t)
{
    m_rows.clear();
    m_container->FindNumberedChildren(m_rows, "user_text_", 0);
}

void cNameList::SetNames(const std::vector<WideString>& names, const WideString& selected)
{
    m_names = names;
    m_selected = selected;
    RefreshRows();
}

// The first loop fills one row per name; the second goes on from the same index and blanks the
// rest. Names beyond the last row stay in the list without being shown: with 5 rows and 7 names,
// the last two have no row.
void cNameList::RefreshRows()
{
    size_t i = 0;
    for (; i < m_names.size() && i < m_rows.size(); ++i) {
        cGameObject* row = m_rows[i];
        DecorateRow(m_names[i], row);
        row->SetPropertyByName("text", WideToUtf8(ReorderRtlText(m_names[i])));
        row->SetEnabled(true);
        const bool checked = !m_selected.empty() && m_selected == m_names[i];
        row->SetPropertyByName("checked", checked ? "true" : "false");
    }
    for (; i < m_rows.size(); ++i) {
        cGameObject* row = m_rows[i];
        DecorateRow(WideString(), row);
        row->SetPropertyByName("text", "");
        row->SetEnabled(false);
    }
    // With 5 rows, the fifth name turns creation off. The flag test keeps this rule away from a
    // create button that serves as the rename button, which the loop below enables by another
    // rule.
    if (m_createButton && m_createAllowed)
        m_createButton->SetEnabled(m_names.size() < m_rows.size());
    for (cGameObject* button : {m_deleteButton, m_renameButton})
        if (button)
            button->SetEnabled(!m_names.empty());
}

bool cNameList::CanCreate(const WideString& name)
{
    return !name.empty() && std::find(m_names.begin(), m_names.end(), name) == m_names.end();
}

bool cNameList::CanRename(const WideString& oldName, const WideString& newName)
{
    return std::find(m_names.begin(), m_names.end(), oldName) != m_names.end() && CanCreate(newName);
}

void cNameList::OnRowClicked(cGameObject* row)
{
    // An object that is not a row gives end(), so that is tested before the index is used. A click
    // on a row past the names is ignored too.
    const auto found = std::find(m_rows.begin(), m_rows.end(), row);
    const size_t index = static_cast<size_t>(found - m_rows.begin());
    if (found == m_rows.end() || index >= m_names.size())
        return;
    m_selected = m_names[index];
    RefreshRows();
}

void cNameList::OnOk(cGameObject*)
{
    SelectName(m_selected);
}

void cNameList::PromptCreate(cGameObject* firing)
{
    const std::string initial = firing ? std::string() : GetEditBoxText();
    ShowNamePrompt(firing ? eNamePrompt::NEW_PLAYER : eNamePrompt::NEW_PLAYER_AGAIN, initial,
                   MakeDelegate(this, &cNameList::OnCreateAccepted), MakeDelegate(this, &cNameList::OnCreateCancelled));
}

void cNameList::OnCreateAccepted(cGameObject*)
{
    WideString name = TypedName();
    // An empty entry is dropped silently while there are names. With none, a default name takes
    // its place.
    if (name.empty()) {
        if (!m_names.empty())
            return;
        name = MenuText("player");
        if (name.empty())
            name = u"Player";
    }
    if (!CanCreate(name)) {
        ShowConflict(&cNameList::PromptCreate);
        return;
    }
    // The name joins the list before the hook runs, so CreateName finds it listed and selected. On
    // refusal pop_back removes whatever stands last, so a refusing override must leave the list as
    // it found it.
    const WideString before = m_selected;
    m_selected = name;
    m_names.push_back(name);
    RefreshRows();
    if (CreateName(name))
        return;
    m_names.pop_back();
    m_selected = before;
    RefreshRows();
}

void cNameList::OnCreateCancelled(cGameObject*)
{
    // Without any name in the list, cancelling turns into a question about quitting, and answering
    // no leads back to the prompt.
    if (!m_names.empty())
        return;
    cMessageBoxes::ShowYesNo(MenuText("exit_title"), MenuText("quit_game"),
                             MakeDelegate(this, &cNameList::OnQuitConfirmed),
                             MakeDelegate(this, &cNameList::PromptCreate));
}

void cNameList::OnQuitConfirmed(cGameObject*)
{
    QuitApplication();
}

void cNameList::PromptRename(cGameObject* firing)
{
    const std::string initial = firing ? WideToUtf8(m_selected) : GetEditBoxText();
    ShowNamePrompt(eNamePrompt::RENAME, initial, MakeDelegate(this, &cNameList::OnRenameAccepted), {});
}

void cNameList::OnRenameAccepted(cGameObject*)
{
    const WideString newName = TypedName();
    // Tested before CanRename, which by default would find the unchanged name in the list and
    // report a conflict.
    if (newName == m_selected)
        return;
    if (!CanRename(m_selected, newName)) {
        ShowConflict(&cNameList::PromptRename);
        return;
    }
    const auto found = std::find(m_names.begin(), m_names.end(), m_selected);
    if (found == m_names.end())
        return;
    const WideString oldName = m_selected;
    *found = newName;
    // The entry already holds the new name while m_selected holds the old one. A refusing override
    // must not resize or replace the list, since the old name is put back through the same
    // iterator.
    if (RenameName(oldName, newName))
        m_selected = newName;
    else
        *found = oldName;
    RefreshRows();
}

void cNameList::ShowConflict(void (cNameList::*reopen)(cGameObject*))
{
    ShowNameConflict(MakeDelegate(this, reopen));
}

void cNameList::OnDelete(cGameObject*)
{
    const WideString text =
        MenuText("delete_profile_text_0") + ReorderRtlText(m_selected) + MenuText("delete_profile_text_1");
    cMessageBoxes::ShowYesNo(MenuText("delete_profile_title"), text,
                             MakeDelegate(this, &cNameList::OnDeleteConfirmed), {});
}

void cNameList::OnDeleteConfirmed(cGameObject*)
{
    const auto found = std::find(m_names.begin(), m_names.end(), m_selected);
    if (found == m_names.end())
        return;
    const size_t index = static_cast<size_t>(found - m_names.begin());
    // A copy, so the hook's argument stays the same even if the hook changes the selection.
    const WideString deleted = m_selected;
    if (!DeleteName(deleted)) {
        RefreshRows();
        return;
    }
    // The neighbour is picked before the erase, while index still counts the deleted name. Of A, B
    // and C, deleting B selects C and deleting C selects B; deleting a sole name leaves the
    // selection empty.
    m_selected.clear();
    if (index + 1 < m_names.size())
        m_selected = m_names[index + 1];
    else if (m_names.size() > 1)
        m_selected = m_names[index - 1];
    m_names.erase(m_names.begin() + static_cast<std::ptrdiff_t>(index));
    if (m_names.empty() && m_createAllowed)
        PromptCreate(m_owner);
    RefreshRows();
}
