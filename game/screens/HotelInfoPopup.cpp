#include "screens/HotelInfoPopup.h"

#include "core/Logger.h"
#include "core/StringHelpers.h"
#include "framework/SceneLoading.h"
#include "screens/BuildingInfoPopup.h"
#include "sim/Hotel.h"

cHotelInfoPopup::cHotelInfoPopup(const std::string& sceneName, cGameObject* parent, cHotel* building)
    : cPopupForm(sceneName, parent), m_building(building)
{
    if (!LoadSceneInto(*this, sceneName))
        LOG_ERROR("The info popup has no scene \"%s\"", sceneName.c_str());
    cGameObject* back = FindChild("back");
    if (!back)
        return;
    m_name = back->FindChild("name");
    m_marks = FindUpgradeMarks(back);
    m_income = back->FindChild("cur_income");
    m_tourists = back->FindChild("tourist");
}

void cHotelInfoPopup::ShowNear(cGameObject* target)
{
    cPopupForm::ShowNear(target);
    Fill();
}

void cHotelInfoPopup::Fill()
{
    if (!m_building)
        return;
    if (m_name)
        m_name->SetPropertyByName("text_id", m_building->GetName());
    ShowUpgradeMarks(m_marks, m_building->UpgradeLevel());
    // The income now (0 while broken or empty) against the income with every place taken.
    if (m_income)
        m_income->SetPropertyByName("text", InfoPopupIncomeText(m_building->GetIncome(), m_building->ComputeIncome()));
    if (m_tourists)
        m_tourists->SetPropertyByName("text",
                                      IntToText(m_building->Tourists()) + " / " + IntToText(m_building->Capacity()));
}
