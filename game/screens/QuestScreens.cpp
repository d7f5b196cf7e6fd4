/*
 * Forwards the quests' requests to whichever screen object can answer them. The panel, dialog
 * manager and level screen are looked up on each call and may be absent, in which case queries
 * give false or an empty string and most commands do nothing.
 */
#include "screens/QuestScreens.h"

#include "screens/GameApplication.h"
#include "screens/DialogManager.h"
#include "screens/GameScreen.h"
#include "screens/GlobalPanel.h"
#include "screens/QuestBubble.h"

#include "framework/HintController.h"

// The bubble comes from a plain new with no parent, so the caller must delete it or give it an
// owner.
cMessageBubble* cQuestScreens::MakeMessageBubble(const std::string& sceneName)
{
    return MakeQuestBubble(sceneName);
}

std::string cQuestScreens::CharacterSide(const std::string& character) const
{
    const cGlobalPanel* panel = m_application.GlobalPanel();
    return panel ? panel->CharacterSide(character) : std::string();
}

void cQuestScreens::ShowHelperBubble(cGameForm& form, const std::string& character)
{
    if (cGlobalPanel* panel = m_application.GlobalPanel())
        panel->ShowHelperBubble(form, character);
    else
        form.Show();
}

void cQuestScreens::ArrangeCharacters()
{
    if (cGlobalPanel* panel = m_application.GlobalPanel())
        panel->ArrangeCharacters();
}

bool cQuestScreens::IsPanelVisible() const
{
    const cGlobalPanel* panel = m_application.GlobalPanel();
    return panel && panel->IsVisible();
}

bool cQuestScreens::IsMapVisible() const
{
    return m_application.IsMapVisible();
}

bool cQuestScreens::IsStoryDialogOpen() const
{
    const cDialogManager* dialogs = cDialogManager::Get();
    return dialogs && dialogs->IsDialogOnScreen();
}

void cQuestScreens::HideHoverHint()
{
    cGameScreen* screen = cGameScreen::Current();
    // Both the screen and its hint controller may be null; either one ends the call quietly.
    if (cHintController* hints = screen ? screen->Hints() : nullptr)
        hints->HideHint();
}

void cQuestScreens::CloseScriptWindows()
{
    if (cDialogManager* dialogs = cDialogManager::Get())
        dialogs->CloseAll();
}
