// The name list on a paged window: the list's rows may stand on several pages of the
// strip, while its buttons stay on the window.
#pragma once

#include "menu/NameList.h"
#include "menu/PagedForm.h"

class cPagedListForm : public cPagedForm, public cNameList
{
public:
    cPagedListForm(const std::string& name, cGameObject* parent) : cPagedForm(name, parent), cNameList(this) {}
};
