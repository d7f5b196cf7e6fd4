#include "sim/LevelEventKinds.h"

#include "core/Random.h"
#include "sim/Building.h"
#include "sim/BuildingConfig.h"
#include "sim/Hotel.h"
#include "sim/Level.h"
#include "sim/RepairableBuilding.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

namespace {

// The building covering the cell whose index is the whole text in decimal; none for
// any other text (the empty one too), so that a damaged target never lands on cell 0.
cBuilding* BuildingAtIndexText(const cField& field, const std::string& text)
{
    int32_t index = -1;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, index);
    if (error != std::errc() || stop != end)
        return nullptr;
    return dynamic_cast<cBuilding*>(field.BuildingAtCell(index));
}

// The buildings of the field's list that can be offered and have no catalogue record or
// the type, in list order.
std::vector<cBuilding*> OfferableOfType(const cField& field, const std::string& typeName)
{
    std::vector<cBuilding*> found;
    for (iFieldBuilding* entry : field.Buildings()) {
        auto* building = dynamic_cast<cBuilding*>(entry);
        if (!building || !building->CanBeOffered())
            continue;
        const BuildingConfig* config = building->GetConfig();
        if (!config || config->name == typeName)
            found.push_back(building);
    }
    return found;
}

// Whole, working and the player's: the repairable buildings a breakdown looks at.
bool IsWholeAndOwned(const cRepairableBuilding& building)
{
    return !building.IsBroken() && building.ProcessState() == cBuilding::STATE_WORKING && building.IsPlayerOwn();
}

} // namespace

cLevelEvent* cDrownTouristEvent::Create(cLevel& level) { return new cDrownTouristEvent(level); }

void cDrownTouristEvent::Apply(const std::string&) { level.DrownTourist(); }

bool cDrownTouristEvent::Condition(const std::string&) { return true; }

cLevelEvent* cRunOutOfStockEvent::Create(cLevel& level) { return new cRunOutOfStockEvent(level); }

// Firing is kept without an effect on the hotel.
void cRunOutOfStockEvent::Apply(const std::string&) {}

bool cRunOutOfStockEvent::Condition(const std::string& target)
{
    const std::vector<cHotel*>& hotels = HotelRegistry::All();
    return std::any_of(hotels.begin(), hotels.end(), [&](const cHotel* hotel) {
        return hotel->GetName() == target && hotel->IsPlayerOwn() && !hotel->IsBroken();
    });
}

cLevelEvent* cBuildingSaleEvent::Create(cLevel& level) { return new cBuildingSaleEvent(level); }

void cBuildingSaleEvent::Apply(const std::string& target)
{
    if (cBuilding* building = BuildingAtIndexText(level.GetField(), target))
        building->OnForSale(duration);
}

bool cBuildingSaleEvent::Condition(const std::string& target)
{
    const cBuilding* building = BuildingAtIndexText(level.GetField(), target);
    return building && building->CanBeOffered();
}

cLevelEvent* cSaleByTypeEvent::Create(cLevel& level) { return new cSaleByTypeEvent(level); }

void cSaleByTypeEvent::Apply(const std::string& target)
{
    const std::vector<cBuilding*> offerable = OfferableOfType(level.GetField(), target);
    if (offerable.empty())
        return;
    // An offer by type always runs for the same time, whatever the event's duration.
    offerable[size_t(Random()) % offerable.size()]->OnForSale(20.0f);
}

bool cSaleByTypeEvent::Condition(const std::string& target)
{
    return !OfferableOfType(level.GetField(), target).empty();
}

cLevelEvent* cBreakdownEvent::Create(cLevel& level) { return new cBreakdownEvent(level); }

// One building of the type breaks, and only while the player has at least two
// buildings that count: those under a process, those that earn and those that count
// without earning.
void cBreakdownEvent::Apply(const std::string& target)
{
    int32_t count = 0;
    std::vector<cRepairableBuilding*> candidates;
    for (cRepairableBuilding* building : RepairableRegistry::All()) {
        if (!IsWholeAndOwned(*building))
            continue;
        if (building->ProgressObject()) {
            ++count;
            continue;
        }
        if (building->CountsWithoutIncome() || building->GetIncome() > 0)
            ++count;
        if (building->CanBreak() && building->GetName() == target)
            candidates.push_back(building);
    }
    if (!candidates.empty() && count >= 2)
        candidates[size_t(Random()) % candidates.size()]->Break();
}

bool cBreakdownEvent::Condition(const std::string& target)
{
    for (const cRepairableBuilding* building : RepairableRegistry::All())
        if (IsWholeAndOwned(*building) && !building->ProgressObject() && building->CanBreak() &&
            building->GetName() == target)
            return true;
    return false;
}
