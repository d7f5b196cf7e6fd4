// The card minigame a script opens: a pairs game. The cards "card_1N", "card_2N" and
// "card_3N" lie face down; their faces are the property "card" of the child bearing the
// card's name. The player turns two ("turn_1"); a pair leaves the table ("hide"), others
// turn back ("turn_2"). Once no card is left the window plays "win" and hides; "skip" hides
// it at once. The script is called back once the window has closed.
#pragma once

#include "screens/ScriptWindow.h"

#include <vector>

class cCardGame : public cScriptWindow
{
public:
    // Builds itself from the scene resource of the layout's name; hidden until shown.
    // A card whose face cannot be read is left out of the game (logged and hidden).
    cCardGame(const std::string& layout, const cScriptInterface* caller, const std::string& callback,
              cGameObject* parent);

    bool HandleInput() override;
    void Update(float dt) override;
    void Show() override;
    void Hide() override;
    void SelectState(uint32_t state) override;

    const std::vector<cGameObject*>& Cards() const { return m_cards; }
    cGameObject* FirstCard() const { return m_first; }
    cGameObject* SecondCard() const { return m_second; }
    bool IsFinished() const { return m_finished; }

private:
    void CollectCards(const std::string& layout);
    void Turn(cGameObject* card);
    void Compare();
    void OnSkip(cGameObject*) { m_finished = true; }

    std::vector<cGameObject*> m_cards;
    cGameObject* m_first = nullptr;
    cGameObject* m_second = nullptr;
    bool m_comparing = false;
    bool m_finished = false;
};
