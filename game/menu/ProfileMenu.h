// The profile screen: the name list over the profile manager's profiles. Built hidden
// (also on the loading thread) from the scene "profile_menu"; tells its owner about a
// chosen profile with "on_back" and a created one with "on_create_new".
#pragma once

#include "menu/ProfileListForm.h"

class cProfileMenu : public cProfileListForm
{
public:
    // The name is always "Profile Menu"; the window joins the scene root through the
    // re-parent queue.
    cProfileMenu(const std::string& name, cGameObject* parent);

    // Shows the manager's names, the current profile selected.
    void Show() override;

protected:
    bool CanCreate(const WideString& name) override;
    bool CanRename(const WideString& oldName, const WideString& newName) override;
    bool CreateName(const WideString& name) override;
    bool RenameName(const WideString& oldName, const WideString& newName) override;
    void SelectName(const WideString& name) override;
    bool DeleteName(const WideString& name) override;
    void DecorateRow(const WideString& name, cGameObject* row) override;
};
