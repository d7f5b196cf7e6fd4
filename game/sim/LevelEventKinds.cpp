#include "sim/LevelEventKinds.h"

#include "core/Random.h"
#include "sim/Building.h"
#include "sim/BuildingConfig.h"
#include "sim/Level.h"

#include <charconv>
#include <cstdint>

namespace {

// The building covering the cell whose index is the whole text in decimal; none for
// any other text, so that a damaged target never lands on cell 0.
cBuilding* BuildingAtIndexText(cField& field, const std::string& text)
{
    int32_t index = -1;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, index);
    if (text.empty() || error != std::errc() || stop != end)
        return nullptr;
    return dynamic_cast<cBuilding*>(field.BuildingAtCell(index));
}

bool IsOfferableOfType(const cBuilding& building, const std::string& typeName)
{
    if (!building.CanBeOffered())
        return false;
    const BuildingConfig* config = building.GetConfig();
    return !config || config->name == typeName;
}

} // namespace

cLevelEvent* cDrownTouristEvent::Create(cLevel& level) { return new cDrownTouristEvent(level); }

void cDrownTouristEvent::Apply(const std::string&) { level.DrownTourist(); }

bool cDrownTouristEvent::Condition(const std::string&) { return true; }

cLevelEvent* cRunOutOfStockEvent::Create(cLevel& level) { return new cRunOutOfStockEvent(level); }

// Firing is kept without an effect on the hotel.
void cRunOutOfStockEvent::Apply(const std::string&) {}

// No hotel qualifies until the level keeps a hotel registry.
bool cRunOutOfStockEvent::Condition(const std::string&) { return false; }

cLevelEvent* cBuildingSaleEvent::Create(cLevel& level) { return new cBuildingSaleEvent(level); }

void cBuildingSaleEvent::Apply(const std::string& target)
{
    if (target.empty())
        return;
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
    std::vector<cBuilding*> offerable;
    for (iFieldBuilding* entry : level.GetField().Buildings())
        if (cBuilding* building = dynamic_cast<cBuilding*>(entry); building && IsOfferableOfType(*building, target))
            offerable.push_back(building);
    if (offerable.empty())
        return;
    // An offer by type always runs for the same time, whatever the event's duration.
    offerable[size_t(Random()) % offerable.size()]->OnForSale(20.0f);
}

bool cSaleByTypeEvent::Condition(const std::string& target)
{
    for (iFieldBuilding* entry : level.GetField().Buildings())
        if (const cBuilding* building = dynamic_cast<const cBuilding*>(entry); building && IsOfferableOfType(*building, target))
            return true;
    return false;
}

cLevelEvent* cBreakdownEvent::Create(cLevel& level) { return new cBreakdownEvent(level); }

// Nothing breaks until the level keeps a registry of repairable buildings.
void cBreakdownEvent::Apply(const std::string&) {}

bool cBreakdownEvent::Condition(const std::string&) { return false; }
