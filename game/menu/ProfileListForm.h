// The modal window of a name list: the list's rows and buttons live in the window's
// scene; a subclass loads the scene, hands the container to Init and fills the hooks.
#pragma once

#include "framework/ModalForm.h"
#include "menu/NameList.h"

class cProfileListForm : public cModalForm, public cNameList
{
public:
    cProfileListForm(const std::string& name, cGameObject* parent) : cModalForm(name, parent), cNameList(this) {}
};
