// What the sound manager needs of the application shell above it: the clock and word
// of activation. The shell registers itself (see cRegisteredHost).
#pragma once

#include "core/ActivationSource.h"
#include "core/RegisteredHost.h"

class cSoundHost : public cActivationSource, public cRegisteredHost<cSoundHost>
{
public:
    // Seconds from a monotonic clock.
    virtual double Now() = 0;

protected:
    ~cSoundHost() = default;
};
