#include "menu/ProfileMenu.h"

#include "framework/SceneManager.h"
#include "framework/SceneResource.h"
#include "profile/ProfileFile.h"
#include "profile/ProfileManager.h"

namespace {

std::vector<WideString> ProfileNames()
{
    std::vector<WideString> names;
    cProfileManager::Instance()->GetProfileNames(names);
    return names;
}

} // namespace

cProfileMenu::cProfileMenu(const std::string&, cGameObject* parent) : cProfileListForm("Profile Menu", parent)
{
    SetEventHandler("on_back", {});
    SetEventHandler("on_create_new", {});
    cSceneResourceHandle description;
    if (description.SetByName("profile_menu") && description->Data())
        Load(description->Root());
    description.Release();
    VisualTree().SetAnimationOption("working", 1);
    if (cGameObject* container = FindDescendant("window_users")) {
        cProfileManager* manager = cProfileManager::Instance();
        Init(container, ProfileNames(), manager->GetCurrentProfileName(), true);
        for (cGameObject* row : GetRows())
            row->SetPropertyByName("replaceMissingCharacters", "true");
    }
    if (cSceneManager* scenes = cSceneManager::Get())
        scenes->QueueReparent(this, scenes->GetRoot(), {});
}

void cProfileMenu::Show()
{
    cProfileListForm::Show();
    SetNames(ProfileNames(), cProfileManager::Instance()->GetCurrentProfileName());
}

// A name the manager would refuse (one whose file name another name shares) is turned
// down here, with the conflict box, rather than listed as a profile that is none.
bool cProfileMenu::CanCreate(const WideString& name)
{
    return HasOwnProfileFileName(name) && !cProfileManager::Instance()->HasProfile(name);
}

bool cProfileMenu::CanRename(const WideString& oldName, const WideString& newName)
{
    return cProfileManager::Instance()->HasProfile(oldName) && CanCreate(newName);
}

// A creation the manager refused was told by it; the list takes the name back.
bool cProfileMenu::CreateName(const WideString& name)
{
    if (!cProfileManager::Instance()->CreateProfile(name))
        return false;
    // The game makes the new player current: the rows' pictures follow.
    RefreshRows();
    FireEvent("on_create_new", this);
    return true;
}

bool cProfileMenu::RenameName(const WideString& oldName, const WideString& newName)
{
    return cProfileManager::Instance()->RenameProfile(oldName, newName);
}

void cProfileMenu::SelectName(const WideString& name)
{
    cProfileManager* manager = cProfileManager::Instance();
    manager->SelectProfile(name);
    manager->CheckCurrentProfile();
    Hide();
    FireEvent("on_back", this);
}

bool cProfileMenu::DeleteName(const WideString& name)
{
    return cProfileManager::Instance()->DeleteProfile(name);
}

// The picture hangs beside its row where the scene has it so ("user_text_0_picture"):
// under the row it would take the row's dark text colour.
void cProfileMenu::DecorateRow(const WideString& name, cGameObject* row)
{
    cGameObject* holder = row->GetParent() ? row->GetParent()->FindChild(row->GetName() + "_picture") : nullptr;
    cProfileManager::Instance()->NotifyProfile(name, reinterpret_cast<DelegateWord>(holder ? holder : row));
}
