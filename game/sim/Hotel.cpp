/*
 * Tracks how many tourists a hotel houses and expects, and derives its income, signs and info page
 * from those counts. Arrivals pass through InsertTourist and departures at sale or demolition
 * through DropTourists; SetTourists stores a count and brings both signs into line with it.
 * Ownership, process state and upgrade level come from the base class, so the overrides call it
 * before refreshing what depends on them. Live hotels are also listed in a shared registry whose
 * order changes on purchase.
 */
#include "sim/Hotel.h"

#include "core/StringHelpers.h"
#include "sim/BuildingCatalogue.h"
#include "sim/BuildingParams.h"
#include "sim/Level.h"
#include "sim/OptionalObjects.h"
#include "sim/OverlapArea.h"
#include "sim/ScreenServices.h"
#include "sim/TextReplace.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr int32_t kFallOrderBase = 10;

// Created on first use, so it exists before the first hotel registers. The pointers are not owned;
// the constructor adds each hotel and the destructor removes it, which keeps dangling entries out.
std::vector<cHotel*>& LiveHotels()
{
    static std::vector<cHotel*> hotels;
    return hotels;
}

// Towards zero, held within the int range; catalogue numbers may be anything. The
// incomes multiply in float, as the game always has.
int32_t IncomeToInt(double value)
{
    // NaN would pass through the clamp, and converting it to an integer is undefined.
    if (std::isnan(value))
        return 0;
    // Double holds both int32 limits exactly; a float would round the upper one up to 2147483648,
    // which no longer fits the result.
    constexpr double kLow = double(std::numeric_limits<int32_t>::min());
    constexpr double kHigh = double(std::numeric_limits<int32_t>::max());
    return int32_t(std::clamp(std::trunc(value), kLow, kHigh));
}

} // namespace

const std::vector<cHotel*>& HotelRegistry::All()
{
    return LiveHotels();
}

void HotelRegistry::Add(cHotel& hotel)
{
    std::vector<cHotel*>& hotels = LiveHotels();
    if (std::find(hotels.begin(), hotels.end(), &hotel) == hotels.end())
        hotels.push_back(&hotel);
}

void HotelRegistry::Remove(const cHotel& hotel)
{
    std::vector<cHotel*>& hotels = LiveHotels();
    const auto found = std::find(hotels.begin(), hotels.end(), &hotel);
    if (found != hotels.end())
        hotels.erase(found);
}

// The other hotels keep their relative order, and a hotel that is not registered is not added.
void HotelRegistry::MoveToEnd(cHotel& hotel)
{
    std::vector<cHotel*>& hotels = LiveHotels();
    const auto found = std::find(hotels.begin(), hotels.end(), &hotel);
    if (found == hotels.end())
        return;
    hotels.erase(found);
    hotels.push_back(&hotel);
}

cHotel::cHotel(const std::string& typeName, cGameObject* parent) : cUpgradableBuilding(typeName, parent)
{
    m_infoPopup = ScreenServices().Popups().MakeHotelInfoPopup("hotel_popup", *this);
    if (m_infoPopup)
        AttachInfoPopup(*m_infoPopup);
    const BuildingConfig* config = GetConfig();
    m_capacity = GetParamInt(config, "max_people", 1);
    for (size_t level = 0; level < m_incomePerTourist.size(); ++level)
        m_incomePerTourist[level] = GetParamInt(config, "income_" + std::to_string(level), 1);
    HotelRegistry::Add(*this);
    SetClickSound("hotel_click");
}

cHotel::~cHotel()
{
    HotelRegistry::Remove(*this);
}

void cHotel::OnLoaded()
{
    cUpgradableBuilding::OnLoaded();
    m_freePlaces = FindChild("no_tourist");
    m_rangeMarker = FindByPath("parent/area");
    SetVisibleIfAny(m_rangeMarker, false);
    // Comes after the lookups, because SetTourists skips the free-places sign while its pointer is
    // null.
    SetTourists(m_tourists);
}

void cHotel::SetTourists(int32_t count)
{
    m_tourists = count;
    if (m_freePlaces) {
        // A full hotel shows no sign; with capacity 10 and 7 tourists the sign reads 3.
        const bool show = IsPlayerOwn() && ProcessState() == STATE_WORKING && count < m_capacity;
        if (show)
            m_freePlaces->SetPropertyByName("tourists", IntToText(m_capacity - count));
        m_freePlaces->SetVisible(show);
    }
    RefreshIncomeSign();
}

void cHotel::RefreshIncomeSign()
{
    ShowIncomeSign(IsPlayerOwn() && m_tourists > 0 && !IsBroken());
}

// The arrival trades its reservation for a place, so the sum HasRoom tests stays level: 3 housed
// and 2 coming become 4 and 1. The script event fires after the count is updated.
void cHotel::InsertTourist()
{
    RemoveOnTheWay();
    SetTourists(m_tourists + 1);
    if (cLevel* level = OwnerLevel()) {
        level->CallScriptEvent("OnInsertTourist", this);
        level->PlaySound("insert_tourist");
    }
}

void cHotel::RemoveOnTheWay()
{
    // Held at zero so that an arrival nobody announced cannot create a spare place.
    m_onTheWay = std::max(m_onTheWay - 1, 0);
}

bool cHotel::HasRoom() const
{
    // Tourists on their way already take up places: with capacity 5, 3 housed and 2 coming leave
    // no room.
    return IsPlayerOwn() && ProcessState() == STATE_WORKING && m_tourists + m_onTheWay < m_capacity;
}

int32_t cHotel::IncomeAtLevel(int32_t level) const
{
    // Levels outside the table use its nearest end, so asking for the level above the last is
    // harmless.
    return m_incomePerTourist[size_t(std::clamp(level, 0, int32_t(m_incomePerTourist.size()) - 1))];
}

int32_t cHotel::TouristIncome(int32_t level) const
{
    return IncomeToInt(float(IncomeAtLevel(level)) * float(m_tourists) * (1.0f + ImprovementFactor()));
}

int32_t cHotel::GetIncome() const
{
    return IsBroken() ? 0 : TouristIncome(UpgradeLevel());
}

// Unlike GetIncome, this does not drop to zero for a broken hotel. The bonus is truncated
// separately before it is added: 5 per tourist, 3 tourists and a factor of 0.25 give 15 plus 3
// (from 3.75), 18.
int32_t cHotel::GetCurrentIncome() const
{
    const int32_t earned = IncomeToInt(double(IncomeAtLevel(UpgradeLevel())) * double(m_tourists));
    return IncomeToInt(double(earned) + double(IncomeToInt(ImprovementFactor() * float(earned))));
}

// Income of a full house at the current level, whether or not the hotel is broken.
int32_t cHotel::ComputeIncome() const
{
    return IncomeToInt(float(IncomeAtLevel(UpgradeLevel())) * float(m_capacity) * (1.0f + ImprovementFactor()));
}

int32_t cHotel::CountTouristsInArea(const cGameObject& area, bool mark)
{
    return CountTouristsInArea(cOverlapArea(area), mark);
}

int32_t cHotel::CountTouristsInArea(const cOverlapArea& area, bool mark)
{
    if (ProcessState() != STATE_WORKING || !Overlaps(area))
        return 0;
    // The marker stays on until HideRangeMarker, and it lights up even when the hotel is empty.
    if (mark)
        SetVisibleIfAny(m_rangeMarker, true);
    return m_tourists;
}

void cHotel::HideRangeMarker()
{
    SetVisibleIfAny(m_rangeMarker, false);
}

// A name that leaves no leading digits after the prefix is removed counts as 0 and yields 10; one
// that leaves "3" yields 13.
int32_t cHotel::GetFallOrder() const
{
    std::string number = GetName();
    ReplaceAll(number, kTypePrefix, "");
    return std::atoi(number.c_str()) + kFallOrderBase;
}

void cHotel::Update(float dt)
{
    cUpgradableBuilding::Update(dt);
    // Repeated each update, since state or ownership can change without a call to SetTourists.
    if (ProcessState() == STATE_BUILDING || !IsPlayerOwn())
        SetVisibleIfAny(m_freePlaces, false);
}

void cHotel::UpdateMenu()
{
    if (IsBroken())
        return;
    cUpgradableBuilding::UpdateMenu();
    if (m_infoPopup)
        ScreenServices().Popups().FillHotelInfoPopup(*m_infoPopup, *this);
}

void cHotel::SetPlayerOwn(bool own)
{
    cUpgradableBuilding::SetPlayerOwn(own);
    RefreshIncomeSign();
}

void cHotel::Buy()
{
    cUpgradableBuilding::Buy();
    // Puts the newest purchase last in the registry.
    HotelRegistry::MoveToEnd(*this);
    SetVisibleIfAny(m_freePlaces, true);
    SetTourists(m_tourists);
}

void cHotel::OnDemolished()
{
    cUpgradableBuilding::OnDemolished();
    SetVisibleIfAny(FindChild("lux"), false);
    SetVisibleIfAny(m_freePlaces, false);
}

void cHotel::DropTourists()
{
    // The HUD total must be reduced before the count is cleared. A second call then subtracts
    // zero.
    ScreenServices().Hud().AddHousedTourists(-m_tourists);
    m_tourists = 0;
}

void cHotel::OnProcessDone()
{
    // Tested before the base call, which may move the process to another state; the demolition
    // test below reads the state afterwards.
    if (ProcessState() == STATE_SALE)
        DropTourists();
    cUpgradableBuilding::OnProcessDone();
    // The dying hotel counts as empty for departures and free places until it goes.
    if (ProcessState() == STATE_DEMOLITION)
        DropTourists();
    SetVisibleIfAny(m_freePlaces, true);
    // Makes the final decision on the sign shown just above, and refreshes the income sign that
    // DropTourists left alone.
    SetTourists(m_tourists);
}

void cHotel::FillInfoPage()
{
    iGameScreenService& screen = ScreenServices().Screen();
    screen.ShowInfoPage("hotel");
    screen.SetInfoPageProperty("hotel", "name", "text_id", GetName());
    // A full hotel shows one number, otherwise housed and capacity: "10" against "4/10".
    screen.SetInfoPageProperty("hotel", "tourists", "text",
                               m_tourists >= m_capacity ? IntToText(m_tourists)
                                                        : IntToText(m_tourists) + "/" + IntToText(m_capacity));
    const int32_t income = GetIncome();
    const int32_t full = ComputeIncome();
    screen.SetInfoPageProperty("hotel", "cur_income", "text",
                               income == full ? IntToText(income) : IntToText(income) + "/" + IntToText(full));
    const cBuildingCatalogue* catalogue = cBuildingCatalogue::Get();
    // Without a catalogue no upgrade is offered. The preview uses the present tourists at the next
    // level and ignores any breakdown.
    const bool upgradeAllowed = catalogue && UpgradeLevel() < catalogue->GetUpgradeLevel(GetName());
    screen.ShowInfoPageChild("hotel", "upg_income", upgradeAllowed);
    if (upgradeAllowed)
        screen.SetInfoPageProperty("hotel", "upg_income", "text", IntToText(TouristIncome(UpgradeLevel() + 1)));
}
