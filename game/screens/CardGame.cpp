/*
 * Runs a pairs game in a script window. HandleInput turns up to two cards, Update waits for the
 * turning to end and calls Compare, and Compare takes a matching pair out or turns both back. When
 * no card is left in play, Update waits for the "win" motion and hides the window, and reaching
 * the closed state calls back to the script. A card's enabled flag doubles as its being in play,
 * and m_comparing is true only while both picks are set.
 */
#include "screens/CardGame.h"

#include "core/Logger.h"
#include "framework/SceneResource.h"

#include <algorithm>

namespace {

const std::string kTurnUp = "turn_1";
const std::string kTurnBack = "turn_2";
const std::string kLeave = "hide";
const std::string kWin = "win";

// The card's face: the property "card" of its child bearing its name; empty when unreadable.
std::string FaceOf(const cGameObject& card)
{
    cGameObject* face = card.FindChild(card.GetName());
    return face ? face->GetPropertyByName("card") : std::string();
}

} // namespace

cCardGame::cCardGame(const std::string& layout, const cScriptInterface* caller, const std::string& callback,
                     cGameObject* parent)
    : cScriptWindow(layout, parent, caller, callback)
{
    if (!LoadLayout())
        return;
    CollectCards(layout);
    SetHandlerAtPath("back/interface/skip", "on_click", MakeDelegate(this, &cCardGame::OnSkip));
    SetHandlerAtPath("back/interface/menu", "on_click", MakeDelegate(this, &cScriptWindow::AskToGoToMainMenu));
}

void cCardGame::CollectCards(const std::string& layout)
{
    std::vector<cGameObject*> found;
    for (const char* prefix : {"card_1", "card_2", "card_3"})
        FindNumberedChildren(found, prefix, 1);
    cSceneResourceHandle effectScene;
    if (!found.empty() && (!effectScene.SetByName("minigame_1_sfx") || !effectScene->Data()))
        LOG_WARNING("The scene \"minigame_1_sfx\" is missing: the cards turn without their effect");
    for (cGameObject* card : found) {
        if (FaceOf(*card).empty()) {
            // Never matched, it would keep the game from being won.
            LOG_WARNING("Card game \"%s\": card \"%s\" has no face and is left out", layout.c_str(),
                        card->GetName().c_str());
            card->SetVisible(false);
            continue;
        }
        auto* effect = new cGameObject("sfx", card);
        if (effectScene && effectScene->Data())
            effect->Load(effectScene->Root());
        m_cards.push_back(card);
    }
    effectScene.Release();
}

void cCardGame::Show()
{
    cScriptWindow::Show();
    PlayMotionAndAnimation(*this, "start");
    // Matched cards were disabled, so another showing needs them enabled again; cards without a
    // face aren't in m_cards.
    for (cGameObject* card : m_cards)
        card->SetEnabled(true);
    m_first = nullptr;
    m_second = nullptr;
    m_comparing = false;
    m_finished = false;
    MarkOnScreen();
}

void cCardGame::Hide()
{
    cScriptWindow::Hide();
    MarkOffScreen();
}

void cCardGame::SelectState(uint32_t state)
{
    cScriptWindow::SelectState(state);
    if (state == STATE_CLOSED)
        CallBack();
}

bool cCardGame::HandleInput()
{
    // Clicks turn nothing while a pair is being compared or after the win, so no third card joins
    // the pair.
    if (!m_comparing && !m_finished && LeftButtonWentDown())
        // Every card under the mouse, so that overlapping cards turn together.
        for (cGameObject* card : m_cards)
            if (card != m_first && card->IsEnabled() && IsOwnShapeUnderMouse(*card))
                Turn(card);
    return cScriptWindow::HandleInput();
}

void cCardGame::Turn(cGameObject* card)
{
    if (!m_first) {
        m_first = card;
    } else if (!m_second) {
        m_second = card;
        m_comparing = true;
    } else {
        // Both places are taken: turned now, it would never be turned back.
        return;
    }
    PlayMotionAndAnimation(*card, kTurnUp);
}

void cCardGame::Update(float dt)
{
    cScriptWindow::Update(dt);
    // Comparing waits for the turn-up to end; earlier, a wrong pair would be turned back before
    // the player had seen it.
    if (m_comparing && !m_finished && !IsMotionOrAnimationPlaying(*this, kTurnUp))
        Compare();
    // Closes only from the working state, so Hide isn't called again once the window has left it.
    if (m_finished && GetState() == STATE_WORKING && !IsMotionOrAnimationPlaying(*this, kWin))
        Hide();
}

void cCardGame::Compare()
{
    if (FaceOf(*m_first) == FaceOf(*m_second)) {
        for (cGameObject* card : {m_first, m_second}) {
            card->SetEnabled(false);
            PlayMotionAndAnimation(*card, kLeave);
        }
        // With six cards, the third matching pair disables the last two and ends the game.
        m_finished = std::none_of(m_cards.begin(), m_cards.end(), [](cGameObject* card) { return card->IsEnabled(); });
        if (m_finished)
            PlayMotionAndAnimation(*this, kWin);
    } else {
        // A wrong pair stays enabled, so both cards can be picked again.
        PlayMotionAndAnimation(*m_first, kTurnBack);
        PlayMotionAndAnimation(*m_second, kTurnBack);
    }
    // Cleared last, after both branches have used the pointers; from here new clicks are taken
    // unless the game is won.
    m_first = nullptr;
    m_second = nullptr;
    m_comparing = false;
}
