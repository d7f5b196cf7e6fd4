/*
 * Weighs the free places of player-owned hotels against the people not yet housed, reading both
 * registries afresh on each call.
 */
#include "sim/ShortageWarning.h"

#include "sim/Hotel.h"
#include "sim/RepairableBuilding.h"

#include <algorithm>

bool IsResortShortOfGuests(int64_t people, int64_t housedTourists)
{
    int64_t freePlaces = 0;
    for (const cHotel* hotel : HotelRegistry::All())
        if (hotel->IsPlayerOwn())
            freePlaces += hotel->FreePlaces();
    const auto& repairables = RepairableRegistry::All();
    const bool anyBroken = std::any_of(repairables.begin(), repairables.end(),
                                       [](const cRepairableBuilding* building) { return building->IsBroken(); });
    // With nothing broken, 100 people and 60 housed, 41 free places warn and 40 do not.
    return freePlaces > people - housedTourists || anyBroken;
}
