// The engine's input singleton: the input state wired to the application (window
// input events, double clicks, activation), with the mouse thread latching mouse
// input between frames.
#pragma once

#include "core/Delegate.h"
#include "core/Singleton.h"
#include "input/InputState.h"

#include <memory>

class cMouseThread;

class cInputManager : public SingletoneBase, public cSingleton<cInputManager>, public cInputState
{
public:
    // Makes the application first: singletons go newest first, and the manager
    // leaves the application's callbacks at destruction.
    static cInputManager* Instance();

    cInputManager();
    ~cInputManager() override;

    // Attaches to the application's window events, opens up to four joysticks when
    // asked and starts the mouse thread.
    bool Init(bool joysticks);

protected:
    void OnMouseQueued() override;

private:
    std::unique_ptr<cMouseThread> m_mouseThread;
    cDelegateRef m_activationListener;
    bool m_initialised = false;
};
