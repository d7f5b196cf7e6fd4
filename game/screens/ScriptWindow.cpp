#include "screens/ScriptWindow.h"

#include "screens/DialogManager.h"
#include "script/ScriptInterface.h"
#include "script/ScriptServer.h"

cScriptWindow::cScriptWindow(const std::string& name, cGameObject* parent, const cScriptInterface* caller,
                             const std::string& callback)
    : cModalForm(name, parent), m_callerSerial(caller ? caller->GetSerial() : 0), m_callback(callback)
{
}

cScriptWindow::~cScriptWindow()
{
    if (cDialogManager* manager = cDialogManager::Get())
        manager->ForgetWindow(this);
}

void cScriptWindow::Dismiss()
{
    m_onScreen = false;
    m_callbackArmed = false;
    DeleteLater();
}

void cScriptWindow::MarkOnScreen()
{
    m_onScreen = true;
    m_callbackArmed = true;
}

void cScriptWindow::MarkOffScreen()
{
    m_onScreen = false;
}

void cScriptWindow::CallBack()
{
    if (!m_callbackArmed)
        return;
    m_callbackArmed = false;
    if (m_callback.empty() || !m_callerSerial || !cScriptServer::IsAlive())
        return;
    if (cScriptInterface* caller = cScriptServer::Instance()->FindInterfaceBySerial(m_callerSerial))
        caller->CallFunction(m_callback.c_str());
}
