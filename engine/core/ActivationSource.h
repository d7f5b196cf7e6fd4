// Who tells of the application's activation: each listener is invoked with 1 when the
// application becomes active and 0 when it stops being active.
#pragma once

#include "core/Delegate.h"

class cActivationSource
{
public:
    virtual void AddListener(const cDelegateRef& listener) = 0;
    virtual void RemoveListener(const cDelegateRef& listener) = 0;

protected:
    ~cActivationSource() = default;
};
