/*
 * Lets a level script drive a building: RunCommand picks a handler from a table, and the handlers
 * keep the buttons, their hint popups and the function of the current job. Selecting the building
 * binds the buttons to the shop and runs their check functions, and Update repeats the checks on a
 * timer while it stays selected. Clicks and finished jobs go back to the script as events through
 * the owning level. Buttons are found again by name and popups by script id, since either may go
 * between two uses.
 */
#include "sim/ScriptedBuilding.h"

#include "core/Logger.h"
#include "framework/PopupForm.h"
#include "framework/SceneResource.h"
#include "math/Matrix4.h"
#include "script/ScriptArgs.h"
#include "script/ScriptObjectTable.h"
#include "sim/BuildingCatalogue.h"
#include "sim/Level.h"
#include "sim/ScreenServices.h"
#include "sim/ScriptObjectAllowance.h"

#include <algorithm>

namespace {

// Anchor bit 2: a hint sits on the min-y side of its shop button.
constexpr int32_t kHintPopupAnchor = 2;
constexpr float kHintPopupDepth = -1500.0f;

std::string ArgText(const cScriptArgs& args, int index)
{
    // Starts empty and is returned whatever GetString reports, so callers are not told whether the
    // argument could be read.
    std::string text;
    args.GetString(index, text);
    return text;
}

// A shop button's click: reaches the building by its script id, so that a shop that
// keeps the binding after the building went calls nothing.
class cButtonClickDelegate : public cDelegate
{
public:
    cButtonClickDelegate(int32_t buildingId, std::string name) : m_buildingId(buildingId), m_name(std::move(name)) {}
    const void* Object() const override { return this; }
    cFunctionKey Function() const override { return {}; }
    DelegateWord Invoke(DelegateWord) override
    {
        // The cast also covers an id that finds nothing or an object of another type: both give
        // null and the click is dropped.
        if (auto* building = dynamic_cast<cScriptedBuilding*>(cScriptObjectTable::Get().Find(m_buildingId)))
            building->OnButtonClick(m_name);
        return 0;
    }

private:
    int32_t m_buildingId;
    std::string m_name;
};

} // namespace

std::vector<cScriptedBuilding*>& ScriptedBuildingRegistry::List()
{
    // Built on first use, so the list is ready however early the first building is constructed.
    static std::vector<cScriptedBuilding*> buildings;
    return buildings;
}

// Compares addresses only and never reads through the argument, so null or a pointer to some other
// object just gives null.
cScriptedBuilding* ScriptedBuildingRegistry::Find(const cGameObject* object)
{
    for (cScriptedBuilding* building : List())
        if (static_cast<const cGameObject*>(building) == object)
            return building;
    return nullptr;
}

cScriptedBuilding::cScriptedBuilding(const std::string& typeName, cGameObject* parent) : cBuilding(typeName, parent)
{
    if (const cSceneResource* scene = cBuildingCatalogue::Instance()->GetScene(SCENE_BUILDINGS))
        Load(scene->FindRecord("buildings/" + typeName));
    ScriptedBuildingRegistry::List().push_back(this);
}

cScriptedBuilding::~cScriptedBuilding()
{
    // Every destroyed building must leave the list, or Find and Buildings would hand out a
    // dangling pointer. The others keep their order.
    auto& list = ScriptedBuildingRegistry::List();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

cScriptedBuilding* cScriptedBuilding::Create(const std::string& typeName, cGameObject* parent)
{
    const cSceneResource* scene = cBuildingCatalogue::Instance()->GetScene(SCENE_BUILDINGS);
    // The path must stay the same as the one the constructor loads, or a building could pass this
    // test and still load nothing.
    if (!scene || !scene->FindRecord("buildings/" + typeName)) {
        LOG_WARNING("No scripted building \"%s\" is made: the building scene has no record \"buildings/%s\"",
                    typeName.c_str(), typeName.c_str());
        return nullptr;
    }
    return new cScriptedBuilding(typeName, parent);
}

const std::map<std::string, cScriptedBuilding::Command>& cScriptedBuilding::Commands()
{
    // The handlers read their own arguments from index 3 on, behind the building and the command
    // name.
    static const std::map<std::string, Command> commands = {
        {"add_button", &cScriptedBuilding::AddButton},   {"run_job", &cScriptedBuilding::RunJob},
        {"remove_button", &cScriptedBuilding::RemoveButton}, {"hint_icon", &cScriptedBuilding::HintIcon},
        {"hint_update", &cScriptedBuilding::HintUpdate},
    };
    return commands;
}

void cScriptedBuilding::RunCommand(const std::string& command, cScriptArgs& args)
{
    const auto found = Commands().find(command);
    if (found != Commands().end())
        (this->*found->second)(args);
}

void cScriptedBuilding::AddButton(cScriptArgs& args)
{
    // Arguments 3 to 6 fill the fields in the order the struct declares them. All are strings, so
    // reordering the fields would mix them up without a compile error.
    ScriptedButton button{ArgText(args, 3), ArgText(args, 4), ArgText(args, 5), ArgText(args, 6)};
    // A name already listed costs no allowance and keeps its first functions and hint; only the
    // refresh below runs.
    if (!FindButton(button.name)) {
        if (!cScriptObjectAllowance::Take(args, eScriptObject::Button))
            return;
        // Has to come before the move, which may leave button.hintScene empty.
        MakeHintPopup(button.hintScene);
        m_buttons.push_back(std::move(button));
    }
    RefreshButtonsIfSelected();
}

void cScriptedBuilding::RemoveButton(cScriptArgs& args)
{
    const std::string name = ArgText(args, 3);
    const auto found =
        std::find_if(m_buttons.begin(), m_buttons.end(), [&](const ScriptedButton& b) { return b.name == name; });
    // The hint popup stays, as other buttons may share its scene. The allowance is not given back
    // either: a script that adds and removes one button over and over still counts toward the
    // level's bound.
    if (found != m_buttons.end())
        m_buttons.erase(found);
    RefreshButtonsIfSelected();
}

void cScriptedBuilding::HintIcon(cScriptArgs& args)
{
    // The child is hidden unless GetBool turns this on. Buttons with the same hint scene share the
    // popup, so the change shows for all of them.
    bool show = false;
    args.GetBool(5, show);
    if (cPopupForm* popup = ButtonPopup(ArgText(args, 3)))
        if (cGameObject* child = popup->FindChild(ArgText(args, 4)))
            child->SetVisible(show);
}

void cScriptedBuilding::HintUpdate(cScriptArgs& args)
{
    // Argument 4 is a path here, where HintIcon takes a child's name. An unknown button, a missing
    // popup or a path that leads nowhere changes nothing.
    if (cPopupForm* popup = ButtonPopup(ArgText(args, 3)))
        if (cGameObject* target = popup->FindByPath(ArgText(args, 4)))
            target->SetPropertyByName(ArgText(args, 5), ArgText(args, 6));
}

void cScriptedBuilding::RunJob(cScriptArgs& args)
{
    // Asked first, so that a refused job leaves the running job, its function name and the
    // selection as they were.
    if (!cScriptObjectAllowance::Take(args, eScriptObject::Job))
        return;
    int workers = 0;
    float seconds = 0.0f;
    args.GetInt(4, workers);
    args.GetFloat(5, seconds);
    m_jobFunction = ArgText(args, 6);
    cSceneResourceHandle bar;
    // The job's length is the script's: no research factor applies.
    if (bar.SetByName(ArgText(args, 3)) && bar->Data()) {
        // Raised before the start, so that the flag is already up should the process end at once.
        m_jobRunning = true;
        StartProcess(bar.Get(), workers, seconds);
    }
    ClearSelection();
}

void cScriptedBuilding::OnProcessDone()
{
    cBuilding::OnProcessDone();
    // Only the end of the job calls its function: a later sale or cancel does not.
    if (!m_jobRunning || ProcessState() != STATE_WORKING)
        return;
    // Lowered before the event: the called function may start the next job with "run_job", and
    // clearing the flag afterwards would lose that job's end.
    m_jobRunning = false;
    if (cLevel* level = OwnerLevel())
        level->CallScriptEvent(m_jobFunction.c_str(), this);
}

void cScriptedBuilding::OnSelected()
{
    iBuildingShopService& shop = ScreenServices().Shop();
    const int32_t id = cScriptObjectTable::Get().IdOf(this);
    for (const ScriptedButton& button : m_buttons) {
        shop.BindButton(button.name, cDelegateRef(new cButtonClickDelegate(id, button.name)));
        // A button without a popup, such as one with an empty hint scene, is still bound.
        if (cPopupForm* popup = HintPopup(button.hintScene))
            shop.CopyButtonBox(button.name, *popup);
    }
    RefreshButtons();
}

void cScriptedBuilding::Update(float dt)
{
    cBuilding::Update(dt);
    if (Selected() != this)
        return;
    // Counts only while selected. From 2 seconds with steps of 0.5 the fourth update reaches
    // exactly 0, which is not below it, so the fifth runs the checks.
    m_menuTimer -= dt;
    if (m_menuTimer < 0.0f)
        RefreshButtons();
}

void cScriptedBuilding::RefreshButtonsIfSelected()
{
    // A button added while the menu is open is bound at once.
    if (Selected() == this)
        OnSelected();
}

void cScriptedBuilding::RefreshButtons()
{
    // Set before the early return, so that a refresh the shop turns down is tried again a full
    // period later, not on the next update.
    m_menuTimer = kMenuPeriod;
    iBuildingShopService& shop = ScreenServices().Shop();
    // A check function that adds or removes buttons asks for a refresh: the running one serves.
    if (m_refreshing || !shop.HideSections(*this))
        return;
    // Stays up during the script calls. The test above reads it before HideSections, so a nested
    // refresh cannot hide the sections this loop is filling.
    m_refreshing = true;
    cLevel* level = OwnerLevel();
    // A copy: a check function may add or remove buttons.
    const std::vector<ScriptedButton> buttons = m_buttons;
    // A button added by a check function is bound at once, but its own check waits for the next
    // refresh. Without a level every button is set as not enabled.
    for (const ScriptedButton& button : buttons) {
        const bool enabled = level && level->CallScriptCheck(button.checkFunction.c_str(), this);
        shop.SetButtonState(button.name, true, enabled);
    }
    shop.UpdatePage();
    m_refreshing = false;
}

void cScriptedBuilding::OnButtonClick(const std::string& name)
{
    // The shop may still hold the binding of a button the script has removed; such a click ends
    // here.
    const ScriptedButton* button = FindButton(name);
    if (!button)
        return;
    ScreenServices().Screen().SetFrozen(false);
    // A copy: the function may remove the button.
    const std::string function = button->function;
    if (cLevel* level = OwnerLevel())
        level->CallScriptEvent(function.c_str(), this);
}

// AddButton asks here first, which keeps names unique. The pointer leads into the vector and holds
// only until a button is added or removed.
ScriptedButton* cScriptedBuilding::FindButton(const std::string& name)
{
    const auto found =
        std::find_if(m_buttons.begin(), m_buttons.end(), [&](const ScriptedButton& b) { return b.name == name; });
    return found == m_buttons.end() ? nullptr : &*found;
}

cPopupForm* cScriptedBuilding::HintPopup(const std::string& hintScene) const
{
    const auto found = m_hintPopups.find(hintScene);
    return found == m_hintPopups.end() ? nullptr
                                       : dynamic_cast<cPopupForm*>(cScriptObjectTable::Get().Find(found->second));
}

cPopupForm* cScriptedBuilding::ButtonPopup(const std::string& name)
{
    const ScriptedButton* button = FindButton(name);
    return button ? HintPopup(button->hintScene) : nullptr;
}

void cScriptedBuilding::MakeHintPopup(const std::string& hintScene)
{
    // Only a live popup stops here. When the recorded one has gone, a new one is made and its id
    // replaces the old entry.
    if (hintScene.empty() || HintPopup(hintScene))
        return;
    cGameObject* parent = ScreenServices().Popups().HintParent();
    if (!parent)
        return;
    // Made and recorded even when the scene cannot be loaded; it is then left without content and
    // not tried again while it lives.
    auto* popup = new cPopupForm(hintScene, parent);
    cSceneResourceHandle scene;
    if (scene.SetByName(hintScene) && scene->Data())
        popup->Load(scene->Root());
    // Anchor, flip and placement are set after Load, so that values read from the scene cannot
    // override them.
    popup->anchor = kHintPopupAnchor;
    popup->verticalFlip = false;
    cMatrix4 placement = cMatrix4::Identity;
    placement.SetTranslation({0.0f, 0.0f, kHintPopupDepth});
    popup->Transform().SetLocalMatrix(placement);
    m_hintPopups[hintScene] = cScriptObjectTable::Get().IdOf(popup);
}
