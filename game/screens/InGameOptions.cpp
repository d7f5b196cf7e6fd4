/*
 * Binds the buttons of the in-level menu to handlers that fire an event for the owner or open the
 * options window. The map and main menu handlers serve two calls: the button's click only asks,
 * and the confirmed question calls the same method again to leave. The options window hangs under
 * the camera and not under this one, so each side has to learn of the other's end: its deletion
 * clears m_options, and the destructor here takes the delete handler away.
 */
#include "screens/InGameOptions.h"

#include "config/Config.h"
#include "core/Logger.h"
#include "framework/SceneLoading.h"
#include "framework/SceneManager.h"
#include "menu/OptionsMenu.h"
#include "screens/LeaveQuestion.h"
#include "sim/QuestManager.h"

namespace {

const char* const kSystemCursorKey = "system_cursor";
const std::string kOnDelete = "on_delete";

void HideQuestForms()
{
    if (cQuestManager* quests = cQuestManager::Get())
        quests->HideAllForms();
}

} // namespace

cInGameOptions::cInGameOptions(const std::string& name, cGameObject* parent) : cModalForm(name, parent)
{
    for (const char* event : {"on_restart", "on_map", "on_main_menu"})
        SetEventHandler(event, {});
    m_mapConfirmed = MakeDelegate(this, &cInGameOptions::OnMap);
    m_mainMenuConfirmed = MakeDelegate(this, &cInGameOptions::OnToMainMenu);
    if (!LoadSceneInto(*this, kScene)) {
        LOG_ERROR("In-game options: no scene \"%s\"", kScene);
        return;
    }
    cGameObject* window = FindChild("window_options");
    if (!window) {
        LOG_ERROR("In-game options: no \"window_options\" in \"%s\"", kScene);
        return;
    }
    static const struct
    {
        const char* name;
        void (cInGameOptions::*handler)(cGameObject*);
    } kButtons[] = {
        {"restart", &cInGameOptions::OnRestart},         {"map", &cInGameOptions::OnMap},
        {"to_main_menu", &cInGameOptions::OnToMainMenu}, {"options", &cInGameOptions::OnOptions},
        {"close", &cInGameOptions::OnClose},
    };
    for (const auto& button : kButtons) {
        cGameObject* object = window->FindChild(button.name);
        if (!object) {
            LOG_ERROR("In-game options: no button \"window_options/%s\"", button.name);
            // One missing button does not keep the others from being bound.
            continue;
        }
        object->SetEventHandler("on_click", MakeDelegate(this, button.handler));
    }
    // Kept to tell a click on the button from the confirmed question, which reaches the same
    // handler.
    m_mapButton = window->FindChild("map");
    m_mainMenuButton = window->FindChild("to_main_menu");

    cSceneManager* manager = cSceneManager::Instance();
    m_options = new cOptionsMenu(kOptionsScene, manager->GetDefaultCamera());
    m_options->SetName(kOptionsScene);
    // The scene tree may delete the options window first; the handler then clears m_options, so
    // that no later call uses it.
    m_options->SetEventHandler(kOnDelete, MakeDelegate(this, &cInGameOptions::OnOptionsDeleted));
}

cInGameOptions::~cInGameOptions()
{
    // The options window outlives this one under the camera: it must not call back here.
    if (m_options)
        m_options->SetEventHandler(kOnDelete, {});
}

void cInGameOptions::OnOptionsDeleted(cGameObject*)
{
    m_options = nullptr;
}

void cInGameOptions::Show()
{
    cModalForm::Show();
    // The cursor box is filled at each show, so it follows a setting changed elsewhere in the
    // meantime.
    if (!m_options || !cConfig::Exists())
        return;
    if (cGameObject* box = m_options->FindByPath(kSystemCursorBox))
        box->SetPropertyByName("checked", cConfig::Instance()->GetValue(kSystemCursorKey));
}

void cInGameOptions::OnRestart(cGameObject* argument)
{
    FireEvent("on_restart", argument);
    Hide();
}

void cInGameOptions::OnMap(cGameObject* source)
{
    // The null test matters: a confirmation has no source, and a button the scene lacks is null
    // too, so comparing alone would ask the question again.
    if (source && source == m_mapButton) {
        AskToLeaveLevel(m_mapConfirmed);
        return;
    }
    HideQuestForms();
    FireEvent("on_map", this);
    Hide();
}

void cInGameOptions::OnToMainMenu(cGameObject* source)
{
    if (source && source == m_mainMenuButton) {
        AskToLeaveLevel(m_mainMenuConfirmed);
        return;
    }
    HideQuestForms();
    Hide();
    FireEvent("on_main_menu", this);
}

void cInGameOptions::OnOptions(cGameObject*)
{
    if (m_options)
        m_options->Show();
}

void cInGameOptions::OnClose(cGameObject*)
{
    Hide();
}
