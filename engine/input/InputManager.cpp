#include "input/InputManager.h"

#include "app/Win32Application.h"
#include "input/MouseThread.h"
#include "platform/Joysticks.h"

cInputManager* cInputManager::Instance()
{
    cWin32Application::Instance();
    return cSingleton<cInputManager>::Instance();
}

cInputManager::cInputManager() = default;

cInputManager::~cInputManager()
{
    m_mouseThread.reset();
    if (!m_initialised)
        return;
    if (GetInputEventListener() == this)
        SetInputEventListener(nullptr);
    if (cWin32Application::Exists()) {
        cWin32Application* application = cWin32Application::Instance();
        for (int index = 0; index < 3; ++index)
            application->SetDoubleClickCallback(index, cDelegateRef());
        application->RemoveListener(m_activationListener);
    }
    if (GetJoystickCount() > 0)
        CloseJoysticks();
}

bool cInputManager::Init(bool joysticks)
{
    if (m_initialised)
        return true;
    m_initialised = true;
    cWin32Application* application = cWin32Application::Instance();
    const cDelegateRef doubleClick = MakeDelegate(this, &cInputManager::OnDoubleClick);
    for (int index = 0; index < 3; ++index)
        application->SetDoubleClickCallback(index, doubleClick);
    SetInputEventListener(this);
    if (joysticks)
        SetJoystickCount(OpenJoysticks(kJoystickSlots));
    m_mouseThread = std::make_unique<cMouseThread>(m_latch, m_mouseEvent);
    m_mouseThread->Resume();
    m_activationListener = MakeDelegate(this, &cInputManager::OnActivation);
    application->AddListener(m_activationListener);
    UpdateCursor();
    return true;
}

void cInputManager::OnMouseQueued()
{
    if (m_mouseThread)
        m_mouseThread->Notify();
}
