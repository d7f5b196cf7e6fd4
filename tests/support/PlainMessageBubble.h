// The bubble of the plain screen services: built from the scene of its name when there is
// one (its message is the child "message" of "back", its buttons the children "b_1",
// "b_2", ... of "back"), else a text with one "b_1" button. Its buttons are also pressed
// by name.
#pragma once

#include "sim/MessageBubble.h"

#include <string>
#include <vector>

class cPlainMessageBubble final : public cMessageBubble
{
public:
    explicit cPlainMessageBubble(const std::string& sceneName);

    // What a click on the button of that name does; false when the bubble has none.
    bool Press(const std::string& button);

private:
    void ShowText(const std::string& textKey) override;
    void OnButtonClick(cGameObject* button);

    cGameObject* m_message = nullptr;
    std::vector<cGameObject*> m_buttons;
};
