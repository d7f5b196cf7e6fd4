/*
 * Shows a text and passes button clicks back to the script that set it. That script is held by
 * serial number, not by pointer, so it may be unloaded between the two.
 */
#include "sim/MessageBubble.h"

#include "script/ScriptInterface.h"
#include "script/ScriptServer.h"
#include "sim/QuestManager.h"

void cMessageBubble::SetMessage(const std::string& textKey, const cScriptInterface* caller)
{
    m_callbacks.clear();
    m_textKey = textKey;
    ShowText(textKey);
    m_callerSerial = caller ? caller->GetSerial() : 0;
}

void cMessageBubble::AddCallback(const std::string& function)
{
    m_callbacks.push_back(function);
}

void cMessageBubble::OnButton(size_t index)
{
    HideUnlessKeptOpen();
    RunCallback(index);
}

void cMessageBubble::HideUnlessKeptOpen()
{
    const cQuestManager* quests = cQuestManager::Get();
    if (!quests || !quests->IsManualStop())
        Hide();
}

void cMessageBubble::RunCallback(size_t index)
{
    // Serial 0 stands for no script. A button without a callback of its own has an index past the
    // list and does nothing here.
    if (index >= m_callbacks.size() || !m_callerSerial || !cScriptServer::IsAlive())
        return;
    // Copied: the callback may set a new message.
    const std::string function = m_callbacks[index];
    if (cScriptInterface* caller = cScriptServer::Instance()->FindInterfaceBySerial(m_callerSerial))
        caller->CallFunction(function.c_str());
}
