// Product-wide state. For now the two counters that the profile list stores: the
// rate-prompt counter and a second one that nothing in the game changes.
#pragma once

#include "core/Singleton.h"

#include <cstdint>

class cProductInfo : public SingletoneBase, public cSingleton<cProductInfo>
{
public:
    int32_t rateCounter = 2;
    int32_t secondCounter = 0;
};
