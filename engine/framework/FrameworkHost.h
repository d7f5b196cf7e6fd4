// What the framework's cursor and loading form need of the application shell above
// them: the window's cursor and close callback, quitting and word of activation. The
// shell registers itself (see cRegisteredHost).
#pragma once

#include "core/ActivationSource.h"
#include "core/RegisteredHost.h"

class cPlatformCursor;

class cFrameworkHost : public cActivationSource, public cRegisteredHost<cFrameworkHost>
{
public:
    // The window's cursor (nullptr hides it); returns the previous one.
    virtual cPlatformCursor* SetCursor(cPlatformCursor* cursor) = 0;
    // Invoked when the player closes the window.
    virtual void SetCloseCallback(const cDelegateRef& callback) = 0;
    virtual const cDelegateRef& GetCloseCallback() const = 0;
    virtual bool Quit() = 0;

protected:
    ~cFrameworkHost() = default;
};
