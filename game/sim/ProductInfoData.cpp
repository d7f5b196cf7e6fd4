/*
 * Moves the two counters straight between the stream and the cProductInfo singleton and keeps no
 * copy.
 */
#include "sim/ProductInfoData.h"

#include "sim/ProductInfo.h"

#include "io/StreamHelpers.h"

void cProductInfoData::SaveGameData(cStream& stream)
{
    const cProductInfo* info = cProductInfo::Instance();
    StreamWriteInt32(stream, &info->rateCounter);
    StreamWriteInt32(stream, &info->secondCounter);
}

bool cProductInfoData::LoadGameData(cStream& stream, int32_t /*gameDataVersion*/)
{
    cProductInfo* info = cProductInfo::Instance();
    // The second counter is tried only after the first was read, which keeps the stored order.
    return StreamReadInt32(stream, info->rateCounter) && StreamReadInt32(stream, info->secondCounter);
}

cProductInfoData& ProductInfoData()
{
    static cProductInfoData data;
    return data;
}
