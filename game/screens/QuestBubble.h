// The quest bubble the game's screens show: a scene of its name with the child "back"
// holding the text "message" and the buttons "b_1", "b_2", ...; a bubble without
// buttons closes on a fresh click anywhere and runs its first callback.
#pragma once

#include "framework/WidgetSounds.h"
#include "sim/MessageBubble.h"

#include <string>
#include <vector>

class cQuestBubble final : public cMessageBubble
{
public:
    explicit cQuestBubble(const std::string& sceneName);

    void Show() override;
    void PreInput() override;

    // Calls the first callback while its script still runs.
    void RunFirstCallback();

    size_t ButtonCount() const { return m_buttons.size(); }

private:
    void ShowText(const std::string& textKey) override;
    void OnButtonClick(cGameObject* button);
    // A bubble on its way out has answered: a second click would run the quest on twice.
    bool IsLeaving() const;

    cGameObject* m_message = nullptr;
    std::vector<cGameObject*> m_buttons;
    cSoundHandle m_showSound;
    // The click that showed the bubble does not close it.
    bool m_justShown = false;
};

// The bubble for iQuestScreenService::MakeMessageBubble: without a parent, owned by the caller.
cMessageBubble* MakeQuestBubble(const std::string& sceneName);
