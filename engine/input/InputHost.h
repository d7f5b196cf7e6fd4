// What the input manager needs of the application shell above it: the window's
// double-click callbacks, the cursor position and word of activation. The shell
// registers itself (see cRegisteredHost).
#pragma once

#include "core/ActivationSource.h"
#include "core/RegisteredHost.h"

#include <cstdint>

struct sMousePosition
{
    int32_t x = 0;
    int32_t y = 0;
};

class cInputHost : public cActivationSource, public cRegisteredHost<cInputHost>
{
public:
    // Index 0 left, 1 right, 2 middle button; the callback gets the sMousePosition.
    virtual void SetDoubleClickCallback(int index, const cDelegateRef& callback) = 0;
    // In window pixels.
    virtual const sMousePosition& GetMousePosition() const = 0;

protected:
    ~cInputHost() = default;
};
