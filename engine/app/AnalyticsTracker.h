// Usage tracking has no destination here: Track accepts an event and does nothing.
#pragma once

#include "core/Singleton.h"

class cAnalyticsTracker : public SingletoneBase, public cSingleton<cAnalyticsTracker>
{
public:
    void Track(int) {}
};
