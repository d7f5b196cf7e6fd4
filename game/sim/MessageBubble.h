// A quest's message bubble: a form that shows one text and whose buttons call Lua
// functions in the script that set the text. The screens build it (from a scene of
// its name); a click on a button hides it unless the quests keep it open.
#pragma once

#include "framework/GameForm.h"

#include <cstdint>
#include <string>
#include <vector>

class cScriptInterface;

class cMessageBubble : public cGameForm
{
public:
    using cGameForm::cGameForm;

    // Forgets the button callbacks, shows the text and remembers the calling script
    // (none for null).
    void SetMessage(const std::string& textKey, const cScriptInterface* caller);
    // The callback of the next button.
    void AddCallback(const std::string& function);

    const std::string& TextKey() const { return m_textKey; }
    const std::vector<std::string>& Callbacks() const { return m_callbacks; }

protected:
    // The click of the button at that position: hides the bubble unless the quests
    // keep it open, then calls the button's callback while its script still runs.
    void OnButton(size_t index);
    // Hides the bubble unless the quests keep it open ("dlg_manual_stop").
    void HideUnlessKeptOpen();
    // Calls the callback at that position while its script still runs; nothing past the list.
    void RunCallback(size_t index);

private:
    virtual void ShowText(const std::string& textKey) = 0;

    std::string m_textKey;
    std::vector<std::string> m_callbacks;
    // A script unloaded meanwhile is not called.
    uint64_t m_callerSerial = 0;
};
