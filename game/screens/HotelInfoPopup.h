// The hover popup of a hotel ("hotel_popup"): its name, its upgrade level as up to three
// marks, what it earns and its tourists out of its places. The hotel makes it, watches it
// with its hint controller and refills it while it is not broken; showing it refills it too.
#pragma once

#include "framework/PopupForm.h"

#include <array>
#include <string>

class cHotel;

class cHotelInfoPopup : public cPopupForm
{
public:
    // Built from the scene of that name; the hotel is not owned. A scene or text that is
    // missing is logged and left out.
    cHotelInfoPopup(const std::string& sceneName, cGameObject* parent, cHotel* building);

    void ShowNear(cGameObject* target) override;
    // The hotel's name, its marks, its income and "tourists / places".
    void Fill();

private:
    cHotel* m_building;
    cGameObject* m_name = nullptr;
    std::array<cGameObject*, 3> m_marks{};
    cGameObject* m_income = nullptr;
    cGameObject* m_tourists = nullptr;
};
