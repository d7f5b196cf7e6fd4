/*
 * Writes the hotel's current figures into the popup each time Fill runs.
 */
#include "screens/HotelInfoPopup.h"

#include "core/StringHelpers.h"
#include "sim/Hotel.h"

cHotelInfoPopup::cHotelInfoPopup(const std::string& sceneName, cGameObject* parent, cHotel* building)
    : cInfoPopup(sceneName, parent, "cur_income"), m_building(building)
{
    // Without the "tourist" child the tourist line is left out and the rest still fills.
    if (m_back)
        m_tourists = m_back->FindChild("tourist");
}

void cHotelInfoPopup::Fill()
{
    if (!m_building)
        return;
    // The income now (0 while broken or empty) against the income with every place taken.
    ShowCommon(m_building->GetName(), m_building->UpgradeLevel(),
               InfoPopupIncomeText(m_building->GetIncome(), m_building->ComputeIncome()));
    // With 3 tourists in 10 places the text reads "3 / 10".
    if (m_tourists)
        m_tourists->SetPropertyByName("text",
                                      IntToText(m_building->Tourists()) + " / " + IntToText(m_building->Capacity()));
}
