// The list behind the profile and save-slot windows: names in fixed text rows
// "user_text_N" of a container object, one selected name, and the "create", "rename",
// "delete" and "ok" buttons with their message-box dialogs. A window derives from its
// form base and from this; the hooks give the names their meaning. Main thread only.
//
// The handlers serve widget events (the firing object is given) and message-box
// answers (no object): a prompt reopened by an answer offers the text typed before.
#pragma once

#include "core/TextConversion.h"

#include <cstddef>
#include <vector>

class cGameObject;

class cNameList
{
public:
    // The owner (the window) stands in as the firing object when the list opens the
    // create prompt by itself, after its last name was deleted.
    explicit cNameList(cGameObject* owner);
    virtual ~cNameList() = default;
    cNameList(const cNameList&) = delete;
    cNameList& operator=(const cNameList&) = delete;

    // Once: wires the buttons, collects the rows, shows the names and wires the rows.
    // Later calls do nothing; a null container leaves the list without rows or buttons.
    void Init(cGameObject* container, const std::vector<WideString>& names, const WideString& selected,
              bool createAllowed);
    // The selection need not be one of the names.
    void SetNames(const std::vector<WideString>& names, const WideString& selected);
    // Row texts, checks and enabling, and the buttons' enabling, from names and selection.
    void RefreshRows();

    void OnRowClicked(cGameObject* row);
    void OnOk(cGameObject* firing);
    void PromptCreate(cGameObject* firing);
    void OnCreateAccepted(cGameObject* unused);
    void OnCreateCancelled(cGameObject* unused);
    void PromptRename(cGameObject* firing);
    void OnRenameAccepted(cGameObject* unused);
    void OnDelete(cGameObject* firing);
    void OnDeleteConfirmed(cGameObject* unused);
    void OnQuitConfirmed(cGameObject* unused);

    cGameObject* GetContainer() const { return m_container; }
    const std::vector<cGameObject*>& GetRows() const { return m_rows; }
    const std::vector<WideString>& GetNames() const { return m_names; }
    const WideString& GetSelected() const { return m_selected; }
    cGameObject* GetCreateButton() const { return m_createButton; }
    cGameObject* GetRenameButton() const { return m_renameButton; }
    cGameObject* GetDeleteButton() const { return m_deleteButton; }

protected:
    // Not empty and not listed (exact, case-sensitive).
    virtual bool CanCreate(const WideString& name);
    // The old name is listed and the new one could be created.
    virtual bool CanRename(const WideString& oldName, const WideString& newName);
    // Called once by Init with the number of names; here the container's rows
    // "user_text_0", "user_text_1", ... up to the first missing number.
    virtual void CollectRows(size_t needed);
    // After the new name was appended and selected. False when the owner refused it (and
    // told the player): the list and its selection are then as they were.
    virtual bool CreateName(const WideString&) { return true; }
    // After the entry took the new name, before the selection follows it. False when the
    // owner kept the old name: the entry then takes it back.
    virtual bool RenameName(const WideString&, const WideString&) { return true; }
    // The ok button's action on the selection, empty or not.
    virtual void SelectName(const WideString&) {}
    // Before the name leaves the list. False when the owner kept it: it then stays.
    virtual bool DeleteName(const WideString&) { return true; }
    // Every row on every refresh; rows past the names get an empty name.
    virtual void DecorateRow(const WideString&, cGameObject*) {}

    std::vector<cGameObject*>& Rows() { return m_rows; }

private:
    void WireButtons();
    void ShowConflict(void (cNameList::*reopen)(cGameObject*));

    cGameObject* m_owner;
    cGameObject* m_container = nullptr;
    std::vector<cGameObject*> m_rows;
    cGameObject* m_renameButton = nullptr;
    cGameObject* m_deleteButton = nullptr;
    bool m_createAllowed = true;
    cGameObject* m_createButton = nullptr;
    std::vector<WideString> m_names;
    WideString m_selected;
};
