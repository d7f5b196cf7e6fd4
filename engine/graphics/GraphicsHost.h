// What the graphics object needs of the application shell above it: the window to draw
// in, its mode, the screen orientation and word of activation. The shell registers
// itself (see cRegisteredHost).
#pragma once

#include "core/ActivationSource.h"
#include "core/RegisteredHost.h"

class cPlatformWindow;

class cGraphicsHost : public cActivationSource, public cRegisteredHost<cGraphicsHost>
{
public:
    // nullptr before the main window is made.
    virtual cPlatformWindow* GetWindow() const = 0;
    virtual bool SetWindowMode(int x, int y, int width, int height, bool fullscreen) = 0;
    virtual void SetDwmComposition(bool enable) = 0;
    // The orientation code of the screen (0 upright).
    virtual int GetOrientation() const = 0;

protected:
    ~cGraphicsHost() = default;
};
