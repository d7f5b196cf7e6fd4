/*
 * Drives a small building site through a fixed sequence without a player. Start makes the level,
 * shows it and has LayOut fill the field with water, roads and buildings; Update then moves
 * through the phases in order, at most one per call. Each phase waits for the buildings to reach a
 * state before it starts the next action, and the last one does nothing.
 */
#include "support/YardDemo.h"

#include "core/Logger.h"
#include "sim/Building.h"
#include "sim/Level.h"
#include "sim/PlayerProgress.h"
#include "support/PlainScreenServices.h"

#include <algorithm>

namespace {

constexpr int32_t kRoadRow = 6;
// This side road leads down from the main road, so that the site at column 13, row 9 has a road
// beside it.
constexpr int32_t kShoreRoadColumn = 12;
constexpr int32_t kWorkers = 6;

// Column, row of the top left cell, and type: every type of the yard's catalogue,
// each beside the road. A plot of ground is never built: it stands there for sale.
struct sYardSite
{
    int32_t column;
    int32_t row;
    const char* type;
    bool standing;
};
constexpr sYardSite kYardSites[] = {
    {1, 4, "hq", false},
    {4, 4, "hotel_button_0", false},
    {8, 5, "raiting_button_0", false},
    {10, 5, "income_button_0", false},
    {12, 5, "help_button_0", false},
    {5, 7, "ground_1", true},
    {13, 9, "help_button_2", false},
};
// The sites sold and demolished once everything stands.
constexpr const char* kSoldType = "income_button_0";
constexpr const char* kDemolishedType = "help_button_0";

} // namespace

cYardDemo* cYardDemo::Start(cGameObject& parent)
{
    auto* level = new cLevel("yard");
    // A field of zero width means there is nothing to build on; the level has no parent yet, so it
    // is deleted here.
    if (level->GetField().Width() == 0) {
        LOG_ERROR("The yard has no field: the demo does not run");
        delete level;
        return nullptr;
    }
    level->SetParent(&parent, false);
    auto* demo = new cYardDemo(*level);
    // Showing starts play: its initialisation empties the field and freezes the screen
    // until the player acts, so the layout comes after it.
    level->Show();
    demo->LayOut();
    return demo;
}

// The services are declared before m_installed, so they are made first and outlive it on
// destruction.
cYardDemo::cYardDemo(cLevel& level)
    : cGameObject("yard_demo", &level), m_level(level), m_services(std::make_unique<cPlainScreenServices>(level)),
      m_installed(m_services.get())
{
}

void cYardDemo::LayOut()
{
    if (cPlayerProgress* record = cPlayerProgress::Current()) {
        record->levelMoney = 5000;
        record->levelMaterials = 120;
        record->levelWorkers = kWorkers;
        record->busyWorkers = 0;
    }
    // Lifts the freeze that showing the level set, as no player is there to act.
    m_services->SetFrozen(false);
    m_services->SetCounterText(m_level.FindChild("counters"));
    m_services->SetWorkerTotals(kWorkers, kWorkers);

    cField& field = m_level.GetField();
    const int32_t width = field.Width();
    m_level.SetRoadSet("roads_yard");
    // The work cell is the left end of the main road, column 0 of row 6.
    m_level.AddWorkCell(0, kRoadRow);
    // The two bottom rows become water, and the side road stops above them: with a height of 12,
    // water fills rows 10 and 11 and the side road covers rows 7 to 9.
    for (int32_t row = field.Height() - 2; row < field.Height(); ++row)
        for (int32_t column = 0; column < width; ++column)
            field.SetCellWater(row * width + column, true);
    for (int32_t column = 0; column < width; ++column)
        field.PlaceRoad(kRoadRow * width + column);
    for (int32_t row = kRoadRow + 1; row < field.Height() - 2; ++row)
        field.PlaceRoad(row * width + kShoreRoadColumn);
    // Sites that could not be placed are left out, so m_buildings holds no null pointers.
    for (const sYardSite& site : kYardSites)
        if (cBuilding* building = Place(site.column, site.row, site.type, site.standing))
            m_buildings.push_back(building);
}

cBuilding* cYardDemo::Place(int32_t column, int32_t row, const std::string& type, bool standing)
{
    cField& field = m_level.GetField();
    // Cells are numbered row by row: column 8 of row 5 is 5 * width + 8. The cast also gives null
    // when the placed object is not a cBuilding.
    auto* building = dynamic_cast<cBuilding*>(field.PlaceBuilding(row * field.Width() + column, type, standing));
    if (!building)
        LOG_WARNING("The yard could not place a building of type \"%s\"", type.c_str());
    return building;
}

bool cYardDemo::AllBuilt() const
{
    // True for an empty list as well, so a yard without buildings does not hold up the phases.
    return std::all_of(m_buildings.begin(), m_buildings.end(),
                       [](const cBuilding* b) { return b->ProcessState() == cBuilding::STATE_WORKING; });
}

void cYardDemo::Update(float dt)
{
    cGameObject::Update(dt);
    switch (m_phase) {
    case PHASE_BUILDING:
        if (!AllBuilt())
            return;
        // Buildings are found by name, which is compared with the type they were placed as.
        // Without a match m_sold stays null and the sale is passed over.
        for (cBuilding* building : m_buildings)
            if (building->GetName() == kSoldType)
                m_sold = building;
        if (m_sold)
            m_sold->StartSale();
        m_phase = PHASE_SELLING;
        return;
    case PHASE_SELLING:
        // The sale takes the building out of its working state; the demolition waits until it is
        // working again.
        if (m_sold && m_sold->ProcessState() != cBuilding::STATE_WORKING)
            return;
        for (cBuilding* building : m_buildings)
            if (building->GetName() == kDemolishedType)
                m_demolished = building;
        if (m_demolished) {
            m_demolishedSite = m_demolished;
            m_demolished->StartDemolish();
        }
        m_phase = PHASE_DEMOLISHING;
        return;
    case PHASE_DEMOLISHING: {
        // The demolished building leaves the field before it is deleted.
        const auto& standing = m_level.GetField().Buildings();
        // Only the address is compared. When nothing was demolished it is null, is not found among
        // the buildings, and the phase ends at once.
        if (std::find(standing.begin(), standing.end(), m_demolishedSite) != standing.end())
            return;
        // Drops the pointer from the list by value, without touching the building, which may
        // already be deleted.
        std::erase(m_buildings, m_demolished);
        m_demolished = nullptr;
        m_phase = PHASE_DONE;
        LOG_MESSAGE("The yard demo has built, sold and demolished: %s", m_services->CounterLine().c_str());
        return;
    }
    case PHASE_DONE:
        return;
    }
}
