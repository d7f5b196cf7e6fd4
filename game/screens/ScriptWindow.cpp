/*
 * Ties a window to the script that opened it through a serial number and a function name, never a
 * pointer. MarkOnScreen arms a one-shot callback, CallBack spends it and looks the caller up
 * afresh, and Dismiss disarms it before the deferred deletion. The free functions at the end are
 * small helpers for playing motions with animations and for mouse picking.
 */
#include "screens/ScriptWindow.h"

#include "framework/MessageBoxes.h"
#include "framework/SceneResource.h"
#include "input/InputManager.h"
#include "screens/DialogManager.h"
#include "screens/GameApplication.h"
#include "screens/LeaveQuestion.h"
#include "script/ScriptInterface.h"
#include "script/ScriptServer.h"

// Serial 0 stands for no caller; CallBack tests for it and then calls nothing.
cScriptWindow::cScriptWindow(const std::string& name, cGameObject* parent, const cScriptInterface* caller,
                             const std::string& callback)
    : cModalForm(name, parent), m_callerSerial(caller ? caller->GetSerial() : 0), m_callback(callback)
{
    // The player, not a working animation, decides when a script's window is done.
    untrackedWorking = true;
}

cScriptWindow::~cScriptWindow()
{
    if (cDialogManager* manager = cDialogManager::Get())
        manager->ForgetWindow(this);
}

void cScriptWindow::Show()
{
    cMessageBoxes::HideAll();
    cModalForm::Show();
}

bool cScriptWindow::LoadLayout()
{
    cSceneResourceHandle description;
    if (description.SetByName(GetName()) && description->Data()) {
        Load(description->Root());
        m_hasScene = true;
    }
    description.Release();
    return m_hasScene;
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
    // The callback stays armed, so a window may leave the screen first and call its script
    // afterwards.
    m_onScreen = false;
}

void cScriptWindow::CallBack()
{
    if (!m_callbackArmed)
        return;
    // Disarmed before the script runs: if the called function leads back here, the second call
    // ends at the test above.
    m_callbackArmed = false;
    if (m_callback.empty() || !m_callerSerial || !cScriptServer::IsAlive())
        return;
    if (cScriptInterface* caller = cScriptServer::Instance()->FindInterfaceBySerial(m_callerSerial))
        caller->CallFunction(m_callback.c_str());
}

namespace {

// Bound to no window: the question's answer may come after the windows have gone.
void LeaveForMainMenu(cGameObject* sender)
{
    if (cDialogManager* manager = cDialogManager::Get())
        manager->CloseAll();
    if (gameApplication)
        gameApplication->OnMainMenu(sender);
}

} // namespace

void cScriptWindow::AskToGoToMainMenu(cGameObject*)
{
    AskToLeaveLevel(MakeDelegate(&LeaveForMainMenu));
}

void PlayMotionAndAnimation(cGameObject& object, const std::string& name)
{
    object.Motion().PlayMotion(name);
    object.VisualTree().PlayAnimation(name);
}

bool IsMotionOrAnimationPlaying(cGameObject& object, const std::string& name)
{
    // One of the two is enough, so a caller waiting for false waits for the longer of them.
    return object.Motion().IsMotionPlaying(name) || object.VisualTree().IsAnimationPlaying(name);
}

bool IsOwnShapeUnderMouse(cGameObject& object)
{
    return object.Transform().CollisionShape().HitTest(object.GetLocalMouseRay());
}

bool LeftButtonWentDown()
{
    return cInputManager::Exists() && cInputManager::Instance()->GetMouse().WasPressed(0);
}
