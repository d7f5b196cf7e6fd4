/*
 * Decides whether a route's price hint may appear and fills it in. ShowNear leaves the popup
 * unshown if the route is unlocked, unknown or still lacks a prerequisite.
 */
#include "screens/MoneyPopup.h"

#include "core/StringHelpers.h"
#include "framework/SceneLoading.h"
#include "sim/BuildingCatalogue.h"
#include "sim/PlayerProgress.h"
#include "sim/UnlockFlags.h"

#include <algorithm>

cMoneyPopup::cMoneyPopup(const std::string& layout, const std::string& routeName, cGameObject* parent)
    : cPopupForm(layout, parent), m_routeName(routeName)
{
    LoadSceneInto(*this, layout);
    m_priceText = FindByPath("window/money");
    m_noMoneySign = FindByPath("window/no_money");
}

void cMoneyPopup::ShowNear(cGameObject* target)
{
    const cBuildingCatalogue* catalogue = cBuildingCatalogue::Get();
    if (IsUnlocked(m_routeName) || !catalogue)
        return;
    const auto research = catalogue->Researches().find(m_routeName);
    if (research == catalogue->Researches().end())
        return;
    const auto& needs = research->second.prerequisites;
    // An empty prerequisite list passes, since all_of is true for an empty range.
    if (!std::all_of(needs.begin(), needs.end(), [](const std::string& name) { return IsUnlocked(name); }))
        return;
    cPopupForm::ShowNear(target);
    const cPlayerProgress* progress = cPlayerProgress::Current();
    const int32_t price = research->second.moneyFast;
    // The sign also shows when there is no player record. At a price of 500, wealth 499 shows it
    // and 500 hides it.
    if (m_noMoneySign)
        m_noMoneySign->SetVisible(!progress || progress->wealth < price);
    if (m_priceText)
        m_priceText->SetPropertyByName("text", IntToText(price));
}
