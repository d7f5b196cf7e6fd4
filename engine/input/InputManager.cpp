/*
 * Connects the input state to the application shell and runs the mouse thread beside it. Init
 * installs the callbacks and starts the thread, and the destructor undoes this, thread first. In
 * between, each queued mouse event wakes the thread, which drains the same latch that the frame
 * reads.
 */
#include "input/InputManager.h"

#include "input/InputHost.h"
#include "input/MouseThread.h"
#include "platform/Joysticks.h"

cInputManager* cInputManager::Instance()
{
    cInputHost::Get();
    return cSingleton<cInputManager>::Instance();
}

cInputManager::cInputManager() = default;

cInputManager::~cInputManager()
{
    // The thread works on m_latch and m_mouseEvent by reference, so it is ended before anything
    // else is taken apart.
    m_mouseThread.reset();
    if (!m_initialised)
        return;
    if (GetInputEventListener() == this)
        SetInputEventListener(nullptr);
    if (cInputHost* host = cInputHost::Existing()) {
        for (int index = 0; index < 3; ++index)
            host->SetDoubleClickCallback(index, cDelegateRef());
        host->RemoveListener(m_activationListener);
    }
    // The count is set only when Init was asked for joysticks, so without that request nothing is
    // closed.
    if (GetJoystickCount() > 0)
        CloseJoysticks();
}

bool cInputManager::Init(bool joysticks)
{
    // A second call changes nothing, even when it asks for joysticks and the first did not.
    if (m_initialised)
        return true;
    m_initialised = true;
    // Without a shell (a program that has none) there are no window callbacks to take.
    cInputHost* host = cInputHost::Get();
    const cDelegateRef doubleClick = MakeDelegate(this, &cInputManager::OnDoubleClick);
    for (int index = 0; host && index < 3; ++index)
        host->SetDoubleClickCallback(index, doubleClick);
    SetInputEventListener(this);
    if (joysticks)
        SetJoystickCount(OpenJoysticks(kJoystickSlots));
    m_mouseThread = std::make_unique<cMouseThread>(m_latch, m_mouseEvent);
    m_mouseThread->Resume();
    m_activationListener = MakeDelegate(this, &cInputManager::OnActivation);
    if (host)
        host->AddListener(m_activationListener);
    UpdateCursor();
    return true;
}

void cInputManager::OnMouseQueued()
{
    // The listener is attached before the thread is created and outlives it at destruction. An
    // event arriving then just stays in the latch until the next TakeFrame drains it.
    if (m_mouseThread)
        m_mouseThread->Notify();
}
