// The level's tourist arrival point: it brings the tourists present up to the people
// count. While the level opens frozen it puts them straight into the hotels; later it
// sends one walking tourist every 0.2 s to the first hotel with room, calls walkers
// back and lets tourists leave the hotels when the people count drops.
#pragma once

#include "sim/Building.h"

#include <cstdint>
#include <vector>

class cSuitcase;

class cTouristWait : public cBuilding
{
public:
    static constexpr float kArrivalInterval = 0.2f; // seconds between two walking tourists
    // The first update always shows the difference.
    static constexpr int32_t kNoDifferenceShown = -100;

    // Without a model.
    cTouristWait(const std::string& name, cGameObject* parent);

    void Update(float dt) override;
    bool CanBeOffered() const override { return false; }
    bool CanBeDemolished() const override { return false; }
    const char* TypeName() const override { return "tourist_wait"; }

    // Deletes every walker on its way at once.
    void ClearWaiting();
    // Walker events: the walker leaves the list and goes; a walker whose hotel is
    // being demolished also takes its tourist off the level's count and its
    // reservation off the hotel.
    void OnTouristArrived(cGameObject* walker);
    void OnHotelDemolished(cGameObject* walker);

    const std::vector<cSuitcase*>& Waiting() const { return m_waiting; }
    int32_t ShownDifference() const { return m_shownDifference; }
    float ArrivalTimer() const { return m_arrivalTimer; }

private:
    // The opening tourists go into the hotels, the last listed first, without walking.
    void PlaceOpeningTourists();
    // The surplus of tourists present over the people count leaves: walkers still on
    // their way first, then hotels from the last listed. The new difference.
    int32_t SendAway(int32_t difference);
    // A walking tourist for the first hotel with room.
    void SendTourist();
    // Takes the walker off the list; false when it was not listed.
    bool Forget(cGameObject* walker);

    int32_t m_shownDifference = kNoDifferenceShown;
    // Not owned: the walkers are children of the arrival point.
    std::vector<cSuitcase*> m_waiting;
    float m_arrivalTimer = 0.0f; // seconds
};
