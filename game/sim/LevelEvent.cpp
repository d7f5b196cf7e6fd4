/*
 * Decides when a level event is due and makes events from the names of their kinds. A kind must be
 * added before IndexOf can find it; Create takes that index, and -1 yields no event. Once an event
 * is due, Step asks the kind's Condition about each target in order and calls Apply for the first
 * that passes.
 */
#include "sim/LevelEvent.h"

#include "sim/LevelEventKinds.h"

bool cLevelEvent::Step(float x)
{
    if (!repeat) {
        // With period 30, a clock of 29.5 is too early and 30 is due. Nothing records the firing,
        // so later calls would fire again unless the caller drops the event.
        if (x < period)
            return false;
    } else {
        elapsed += x;
        if (elapsed < period)
            return false;
        // The excess is dropped: the next period starts from nothing.
        elapsed = 0.0f;
    }
    for (const std::string& target : targets)
        if (Condition(target)) {
            Apply(target);
            break;
        }
    return true;
}

void DeleteLevelEvents(std::vector<std::unique_ptr<cLevelEvent>>& events)
{
    events.clear();
}

int cLevelEventTypes::IndexOf(const std::string& name) const
{
    const auto found = m_indices.find(name);
    return found == m_indices.end() ? -1 : found->second;
}

std::unique_ptr<cLevelEvent> cLevelEventTypes::Create(int index, cLevel& level) const
{
    if (index < 0 || size_t(index) >= m_creators.size())
        return nullptr;
    return std::unique_ptr<cLevelEvent>(m_creators[size_t(index)](level));
}

void cLevelEventTypes::Add(const std::string& name, Creator creator)
{
    m_creators.push_back(creator);
    m_indices[name] = int(m_creators.size()) - 1;
}

void cLevelEventTypes::AddBreakdown() { Add("breakdown", &cBreakdownEvent::Create); }
void cLevelEventTypes::AddDrownTourist() { Add("drown_tourist", &cDrownTouristEvent::Create); }
void cLevelEventTypes::AddRunOutOfStock() { Add("run_out_of_stock", &cRunOutOfStockEvent::Create); }
void cLevelEventTypes::AddBuildingSale() { Add("building_sale", &cBuildingSaleEvent::Create); }
void cLevelEventTypes::AddSaleByType() { Add("sale_by_type", &cSaleByTypeEvent::Create); }

void cLevelEventTypes::AddStandardKinds()
{
    AddBreakdown();
    AddDrownTourist();
    AddRunOutOfStock();
    AddBuildingSale();
    AddSaleByType();
}
