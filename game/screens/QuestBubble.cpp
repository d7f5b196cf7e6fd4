#include "screens/QuestBubble.h"

#include "framework/SceneLoading.h"
#include "input/InputManager.h"
#include "sim/ScreenServices.h"

#include <algorithm>

namespace {

constexpr int kLeftButton = 0;

} // namespace

cQuestBubble::cQuestBubble(const std::string& sceneName) : cMessageBubble(sceneName, nullptr)
{
    LoadSceneInto(*this, sceneName);
    if (cGameObject* back = FindChild("back")) {
        back->FindNumberedChildren(m_buttons, "b_", 1);
        m_message = back->FindChild("message");
    }
    for (cGameObject* button : m_buttons)
        button->SetEventHandler("on_click", MakeDelegate(this, &cQuestBubble::OnButtonClick));
    m_showSound.SetByName("show_bubble");
}

void cQuestBubble::Show()
{
    cMessageBubble::Show();
    PlayEffect(m_showSound);
    m_justShown = true;
}

void cQuestBubble::PreInput()
{
    // Clicks in the options window belong to it, and the bubble waits for them to end.
    if (ScreenServices().Screen().IsOptionsVisible())
        return;
    const cInputManager* input = cInputManager::Instance();
    if (!m_justShown && m_buttons.empty() && !IsLeaving() && input && input->GetMouse().WasPressed(kLeftButton)) {
        HideUnlessKeptOpen();
        RunFirstCallback();
    }
    m_justShown = false;
}

void cQuestBubble::RunFirstCallback()
{
    RunCallback(0);
}

void cQuestBubble::ShowText(const std::string& textKey)
{
    // A line said on the bubble already shown, by the click the player just made (on a
    // locked location, say), waits for the next click as a freshly shown bubble does.
    m_justShown = true;
    if (m_message)
        m_message->SetPropertyByName("text_id", textKey);
}

bool cQuestBubble::IsLeaving() const
{
    return GetState() == STATE_DISAPPEARING;
}

void cQuestBubble::OnButtonClick(cGameObject* button)
{
    if (IsLeaving())
        return;
    const auto found = std::find(m_buttons.begin(), m_buttons.end(), button);
    if (found != m_buttons.end())
        OnButton(size_t(found - m_buttons.begin()));
}

cMessageBubble* MakeQuestBubble(const std::string& sceneName)
{
    return new cQuestBubble(sceneName);
}
