// The window of the profile manager's save slots, on the profile menu's scene: rename,
// delete, and "ok" to load the chosen slot into the current profile. Slots are never
// created here. A long list is paged.
#pragma once

#include "framework/SceneResource.h"
#include "menu/PagedNameListForm.h"

class cSaveSlotsMenu : public cPagedNameListForm
{
public:
    // Built hidden and queued under the scene root; the pages follow the slots of this moment.
    cSaveSlotsMenu(const std::string& name, cGameObject* parent);

    // The slots again, the first one selected.
    void Show() override;

protected:
    bool RenameName(const WideString& oldName, const WideString& newName) override;
    void SelectName(const WideString& name) override;
    bool DeleteName(const WideString& name) override;

private:
    // Holds the page template's record.
    cSceneResourceHandle m_scene;
};
