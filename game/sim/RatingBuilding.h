// A building that draws people to the resort: while the player owns it and it works,
// its people count towards the tourists the arrival point brings.
#pragma once

#include "sim/Building.h"

#include <cstdint>
#include <string>

class cRatingBuilding : public cBuilding
{
public:
    cRatingBuilding(const std::string& typeName, cGameObject* parent);

    // Counts the people once the building is the player's and works.
    void Update(float dt) override;
    // Sell and remove; remove only while the level does not allow demolition elsewhere.
    void OnSelected() override;
    // The number after "raiting_button_", plus 20.
    int32_t GetFallOrder() const override;
    void FillInfoPage() override;

    int32_t People() const { return m_people; }
    bool IsCounted() const { return !m_notCounted; }

protected:
    // A sale takes the people off the count; a demolition only when they were on it.
    void OnProcessDone() override;

private:
    int32_t m_people = 1;
    bool m_notCounted = true;
};
