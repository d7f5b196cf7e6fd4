// The global data of the profile list: the two counters of the product information,
// rate-prompt counter first, each a 32-bit value.
#pragma once

#include "profile/GlobalProfileData.h"

class cProductInfoData : public cGlobalProfileData
{
public:
    void SaveGameData(cStream& stream) override;
    // A counter that cannot be read keeps its value.
    bool LoadGameData(cStream& stream, int32_t gameDataVersion) override;
};

// The one object handed to the profile manager.
cProductInfoData& ProductInfoData();
