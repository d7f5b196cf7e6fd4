/*
 * Turns the tourists of the player's hotels within range into income. Update stores their number
 * in m_touristsInRange, and the income methods multiply that stored number instead of walking the
 * hotels again. The same number switches the income sign. OnLoaded must have found the ranges
 * first, since without a range the count is 0.
 */
#include "sim/IncomeBuilding.h"

#include "core/Logger.h"
#include "core/StringHelpers.h"
#include "framework/PopupForm.h"
#include "sim/BuildingCatalogue.h"
#include "sim/FallOrder.h"
#include "sim/Hotel.h"
#include "sim/Level.h"
#include "sim/LevelSession.h"
#include "sim/OverlapArea.h"
#include "sim/ScreenServices.h"

#include <algorithm>
#include <limits>

namespace {

// Values beyond 32 bits stop at the limit instead of wrapping: 3000000000 becomes 2147483647.
int32_t SaturatedInt(int64_t value)
{
    return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

cIncomeBuilding::cIncomeBuilding(const std::string& typeName, cGameObject* parent)
    : cUpgradableBuilding(typeName, parent)
{
    m_infoPopup = ScreenServices().Popups().MakeBuildingInfoPopup("income_popup", *this);
    if (m_infoPopup)
        AttachInfoPopup(*m_infoPopup);
    SetClickSound("income_click");
}

void cIncomeBuilding::OnLoaded()
{
    cUpgradableBuilding::OnLoaded();
    for (int32_t level = 0; level <= kMaxLevel; ++level) {
        const std::string name = "range_" + std::to_string(level);
        m_ranges[size_t(level)] = FindChild(name);
        if (m_ranges[size_t(level)])
            m_ranges[size_t(level)]->SetVisible(false);
        else
            LOG_WARNING("Income building \"%s\" has no \"%s\": it reaches no hotel at level %i", GetName().c_str(),
                        name.c_str(), level);
    }
}

cGameObject* cIncomeBuilding::Range(int32_t level) const
{
    // Callers take a null range as "reaches nothing", so a level out of bounds needs no check of
    // its own.
    return level >= 0 && level <= kMaxLevel ? m_ranges[size_t(level)] : nullptr;
}

void cIncomeBuilding::Update(float dt)
{
    cUpgradableBuilding::Update(dt);
    // While the level is being left the last count stays, and the sign with it.
    if (!cLevelSession::LeavingLevel())
        m_touristsInRange = CountTouristsInRange();
    const bool on = m_touristsInRange > 0 && IsPlayerOwn() && !IsBroken();
    // The sign is touched only when its state changes. The flag starts as true, so the first
    // update of a building without tourists hides it.
    if (on != m_incomeSignShown) {
        m_incomeSignShown = on;
        ShowIncomeSign(on);
    }
}

int32_t cIncomeBuilding::CountTouristsInRange()
{
    cGameObject* range = Range(UpgradeLevel());
    if (!range)
        return 0;
    const bool mark = Selected() == this;
    // The range's boxes once for every hotel.
    const cOverlapArea area(*range);
    // Summed in 64 bits, so that many hotels cannot overflow before the result is limited.
    int64_t tourists = 0;
    for (cHotel* hotel : HotelRegistry::All())
        if (hotel->IsPlayerOwn())
            tourists += hotel->CountTouristsInArea(area, mark);
    return SaturatedInt(tourists);
}

int32_t cIncomeBuilding::GetIncome() const
{
    // A broken building reports 0 here, while GetCurrentIncome still tells what its tourists would
    // bring.
    return IsBroken() || !IsPlayerOwn() ? 0 : GetCurrentIncome();
}

int32_t cIncomeBuilding::GetCurrentIncome() const
{
    const int64_t income = GetConfig() ? GetConfig()->income : 0;
    // With an income of 30 and 12 tourists this gives 360; the product is 64 bits wide until it is
    // limited.
    return SaturatedInt(income * m_touristsInRange);
}

void cIncomeBuilding::OnSelected()
{
    if (!IsBroken())
        ShowRange();
    cUpgradableBuilding::OnSelected();
}

void cIncomeBuilding::UpdateMenu()
{
    cUpgradableBuilding::UpdateMenu();
    if (m_infoPopup)
        ScreenServices().Popups().FillBuildingInfoPopup(*m_infoPopup, GetName(), UpgradeLevel(), GetIncome(),
                                                        GetCurrentIncome());
}

int32_t cIncomeBuilding::GetFallOrder() const
{
    return FallOrderOf(GetName(), "income_button_", 10);
}

void cIncomeBuilding::ShowRange()
{
    cGameObject* range = Range(UpgradeLevel());
    if (!range)
        return;
    range->SetVisible(true);
    cTransformNode& transform = range->Transform();
    cVector3 position = transform.GetLocalMatrix().GetTranslation();
    // Only the depth changes; x and y stay as the scene placed them.
    position.z = kRangeDepth;
    transform.LocalMatrix().SetTranslation(position);
    // The matrix was edited in place, so the node has to be told that it changed.
    transform.MarkMatrixDirty();
}

void cIncomeBuilding::HideRange()
{
    // This acts on the range of the present level, so a range shown at another level has to be
    // hidden before the level changes.
    if (cGameObject* range = Range(UpgradeLevel()))
        range->SetVisible(false);
}

void cIncomeBuilding::FillInfoPage()
{
    iGameScreenService& screen = ScreenServices().Screen();
    screen.ShowInfoPage("income");
    screen.SetInfoPageProperty("income", "name", "text_id", GetName());
    const int32_t income = GetIncome();
    const int32_t current = GetCurrentIncome();
    // A broken building whose tourists would bring 360 shows "0/360"; equal figures are shown
    // once.
    screen.SetInfoPageProperty("income", "income", "text",
                               income == current ? IntToText(income) : IntToText(income) + "/" + IntToText(current));
    // Counted afresh, whereas the income above rests on the count stored by the last update.
    screen.SetInfoPageProperty("income", "cur_tourists", "text", IntToText(CountTouristsInRange()));
    const cBuildingCatalogue* catalogue = cBuildingCatalogue::Get();
    const int32_t allowed = catalogue ? catalogue->GetUpgradeLevel(GetName()) : 0;
    // Without a catalogue the allowed level is 0, so the upgrade text stays hidden.
    screen.ShowInfoPageChild("income", "upg_txt", UpgradeLevel() < allowed);
}
