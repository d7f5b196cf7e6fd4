// What the quests ask of the game's screens, answered by the screens themselves: bubbles
// of the game's look, the global panel's portraits, the map's place and the story dialogs.
#pragma once

#include "sim/ScreenServices.h"

class cGameApplication;

class cQuestScreens final : public iQuestScreenService
{
public:
    explicit cQuestScreens(cGameApplication& application) : m_application(application) {}

    cMessageBubble* MakeMessageBubble(const std::string& sceneName) override;
    std::string CharacterSide(const std::string& character) const override;
    // Without the panel the form shows where it is.
    void ShowHelperBubble(cGameForm& form, const std::string& character) override;
    void ArrangeCharacters() override;
    bool IsPanelVisible() const override;
    bool IsMapVisible() const override;
    bool IsStoryDialogOpen() const override;
    // The in-level screen's hint, when the screen is built.
    void HideHoverHint() override;
    void CloseScriptWindows() override;

private:
    cGameApplication& m_application;
};
