/*
 * Shows the price hint for one research, looked up by key in the building catalogue at every
 * showing, so a changed key needs no other reset. ShowNear returns early unless the research can
 * be bought, lets the base form show the popup, and then writes price and time. The loaded layout
 * picks the price: with a time text it is moneyTime, without one moneyFast.
 */
#include "screens/ResearchPopup.h"

#include "screens/LevelHud.h"

#include "core/StringHelpers.h"
#include "framework/SceneLoading.h"
#include "sim/BuildingCatalogue.h"
#include "sim/PlayerProgress.h"
#include "sim/UnlockFlags.h"

#include <algorithm>

namespace {

const char* const kFontAffordable = "29";
const char* const kFontWarning = "31";

} // namespace

bool PrerequisitesUnlocked(const ResearchConfig& research)
{
    // An empty prerequisite list counts as unlocked, because all_of is true for no elements.
    return std::all_of(research.prerequisites.begin(), research.prerequisites.end(),
                       [](const std::string& name) { return IsUnlocked(name); });
}

const ResearchConfig* FindResearch(const std::string& name)
{
    const cBuildingCatalogue* catalogue = cBuildingCatalogue::Get();
    if (!catalogue)
        return nullptr;
    const auto found = catalogue->Researches().find(name);
    // The pointer leads into the catalogue's own map, so it must not outlive that entry.
    return found == catalogue->Researches().end() ? nullptr : &found->second;
}

cResearchPopup::cResearchPopup(const std::string& name, const std::string& researchKey, cGameObject* parent)
    : cPopupForm(name, parent), m_researchKey(researchKey)
{
    LoadSceneInto(*this, name);
    m_timeText = FindByPath("research/time");
    m_moneyText = FindByPath("research/money");
    m_noMoneySign = FindByPath("research/no_money");
}

int32_t cResearchPopup::Cost(const ResearchConfig& research) const
{
    return m_timeText ? research.moneyTime : research.moneyFast;
}

void cResearchPopup::ShowNear(cGameObject* target)
{
    if (IsUnlocked(m_researchKey))
        return;
    const ResearchConfig* research = FindResearch(m_researchKey);
    if (!research || !PrerequisitesUnlocked(*research))
        return;
    cPopupForm::ShowNear(target);
    const int32_t cost = Cost(*research);
    // Researches are paid in research points.
    const cPlayerProgress* record = cPlayerProgress::Current();
    // Without a player record the price counts as too dear. A price equal to the points is
    // affordable: 50 points cover 50.
    const bool tooDear = !record || cost > record->researchPoints;
    SetObjectPropertyByName(m_moneyText, "font_id", tooDear ? kFontWarning : kFontAffordable);
    if (m_noMoneySign)
        m_noMoneySign->SetVisible(tooDear);
    SetObjectPropertyByName(m_moneyText, "text", IntToText(cost));
    if (m_timeText)
        SetClockText(m_timeText, research->time, false);
}
