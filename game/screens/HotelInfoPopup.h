// The hover popup of a hotel ("hotel_popup"): its name, its upgrade level as up to three
// marks, what it earns and its tourists out of its places. The hotel makes it, watches it
// with its hint controller and refills it while it is not broken; showing it refills it too.
#pragma once

#include "screens/BuildingInfoPopup.h"

#include <string>

class cHotel;

class cHotelInfoPopup : public cInfoPopup
{
public:
    // The hotel is not owned.
    cHotelInfoPopup(const std::string& sceneName, cGameObject* parent, cHotel* building);

    // The hotel's name, its marks, its income and "tourists / places".
    void Fill() override;

private:
    cHotel* m_building;
    cGameObject* m_tourists = nullptr;
};
