/*
 * Runs the paged name list over the profile manager's save slots in the profile window's scene.
 * The constructor loads the scene, hands the list its names and page record, and queues the window
 * under the scene root. Show reads the slots again, and the list's rename, select and delete hooks
 * pass the work to the manager.
 */
#include "menu/SaveSlotsMenu.h"

#include "core/Logger.h"
#include "framework/SceneManager.h"
#include "profile/ProfileManager.h"

#include <vector>

namespace {

const char* const kSceneName = "profile_menu";

std::vector<WideString> SlotNames()
{
    std::vector<WideString> names;
    cProfileManager::Instance()->GetSaveSlotNames(names);
    return names;
}

WideString FirstOf(const std::vector<WideString>& names)
{
    // With no slots the selection is an empty name, which SelectName takes as nothing to load.
    return names.empty() ? WideString() : names.front();
}

} // namespace

cSaveSlotsMenu::cSaveSlotsMenu(const std::string& name, cGameObject* parent) : cPagedNameListForm(name, parent)
{
    if (m_scene.SetByName(kSceneName) && m_scene->Data())
        Load(m_scene->Root());
    else
        LOG_ERROR("Scene %s is missing or cannot be read: the save slots have no window", kSceneName);
    VisualTree().SetAnimationOption("working", 1);
    if (cGameObject* container = FindDescendant("window_users")) {
        const std::vector<WideString> names = SlotNames();
        // The record is that of the container itself, so an added page is a copy of the same
        // window part. It belongs to m_scene, which is a member because the scene must stay loaded
        // as long as the form. A container is found only if the scene was loaded, so m_scene can
        // be followed here.
        SetTemplateAndInit(container, names, FirstOf(names), m_scene->FindRecord("profile_menu/window_users"));
        // The players' scene serves here: no slot is made in this window, and it lists games.
        if (cGameObject* create = GetCreateButton(); create && create != GetRenameButton())
            create->SetVisible(false);
        if (cGameObject* title = FindChild("title"))
            title->SetPropertyByName("text_id", "save_slots_title");
    }
    cSceneManager* scene = cSceneManager::Instance();
    scene->QueueReparent(this, scene->GetRoot(), {});
}

void cSaveSlotsMenu::Show()
{
    const std::vector<WideString> names = SlotNames();
    // The names are replaced before the base shows the window, so it opens with the present slots.
    SetNames(names, FirstOf(names));
    cPagedNameListForm::Show();
}

bool cSaveSlotsMenu::RenameName(const WideString& oldName, const WideString& newName)
{
    return cProfileManager::Instance()->RenameSaveSlot(oldName, newName);
}

void cSaveSlotsMenu::SelectName(const WideString& name)
{
    // An empty name only closes the window.
    if (!name.empty())
        cProfileManager::Instance()->LoadSaveSlot(name);
    Hide();
}

// The slot's file goes first, so its name goes from the list whatever the manager answers.
bool cSaveSlotsMenu::DeleteName(const WideString& name)
{
    cProfileManager::Instance()->DeleteSaveSlot(name);
    return true;
}
