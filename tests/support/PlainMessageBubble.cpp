/*
 * Finds the message and the buttons in the loaded scene, makes the parts that are missing and
 * hands each press to OnButton as an index into m_buttons. Clicks and presses by name meet in that
 * call.
 */
#include "support/PlainMessageBubble.h"

#include "framework/GameText.h"
#include "framework/GameTextButton.h"
#include "framework/SceneLoading.h"

#include <algorithm>

cPlainMessageBubble::cPlainMessageBubble(const std::string& sceneName) : cMessageBubble(sceneName, nullptr)
{
    LoadSceneInto(*this, sceneName);
    cGameObject* back = FindChild("back");
    if (!back)
        back = new cGameObject("back", this);
    m_message = back->FindChild("message");
    if (!m_message)
        m_message = new cGameText("message", back);
    back->FindNumberedChildren(m_buttons, "b_", 1);
    // Each part falls back on its own: a scene with a message but no buttons keeps its message and
    // gets this one, at index 0.
    if (m_buttons.empty()) {
        auto* button = new cGameTextButton("b_1", back);
        button->SetPropertyByName("text", "OK");
        m_buttons.push_back(button);
    }
    for (cGameObject* button : m_buttons)
        button->SetEventHandler("on_click", MakeDelegate(this, &cPlainMessageBubble::OnButtonClick));
}

bool cPlainMessageBubble::Press(const std::string& button)
{
    const auto found =
        std::find_if(m_buttons.begin(), m_buttons.end(), [&](cGameObject* b) { return b->GetName() == button; });
    if (found == m_buttons.end())
        return false;
    OnButton(size_t(found - m_buttons.begin()));
    return true;
}

void cPlainMessageBubble::ShowText(const std::string& textKey)
{
    m_message->SetPropertyByName("text_id", textKey);
}

void cPlainMessageBubble::OnButtonClick(cGameObject* button)
{
    // The sender is looked up, not trusted to be listed: an unknown object does nothing.
    const auto found = std::find(m_buttons.begin(), m_buttons.end(), button);
    if (found != m_buttons.end())
        OnButton(size_t(found - m_buttons.begin()));
}
