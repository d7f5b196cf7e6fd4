// The level description: an XML resource whose root's sections lay out a level (settings,
// available building types, buildings, cells and timed events).
#include "sim/Level.h"

#include "core/Logger.h"
#include "core/PropertyKey.h"
#include "core/StringHelpers.h"
#include "resource/XmlResource.h"
#include "sim/Building.h"
#include "sim/BuildingCatalogue.h"
#include "sim/LevelEvent.h"
#include "sim/PlayerProgress.h"
#include "sim/ScreenServices.h"
#include "xml/XmlNode.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

namespace {

// The building properties a description sets, for every building it lays out: their ids are
// found once.
struct sDescribedBuildingKeys
{
    cPropertyKey minCost{"min_cost"};
    cPropertyKey maxCost{"max_cost"};
    cPropertyKey upgrade{"upgrade"};
};

const sDescribedBuildingKeys& BuildingKeys()
{
    // Built on the first call, not at program start, so the names are turned into ids only once a
    // building with a cost or an upgrade is laid out.
    static const sDescribedBuildingKeys keys;
    return keys;
}

// Flags of a description are true only for this exact text.
bool IsDescriptionTrue(std::string_view value)
{
    // "true", "TRUE" and "1" therefore all read as false.
    return value == "True";
}

// One element of an events section. The type and target are views of the document's text, so a
// record must not outlive the XML resource it was read from; LoadEvents copies both into strings
// where they are kept.
struct DescribedEvent
{
    float time = 0.0f;
    float duration = 0.0f;
    std::string_view type;
    std::string_view target;
};

// The section's elements as records in document order, with the defaults for what they lack.
void ReadDescribedEvents(const cLevel& level, const XmlNode& section, std::vector<DescribedEvent>& records)
{
    for (const XmlNode* element = section.GetFirstChild(); element; element = element->GetNextSibling()) {
        // The element's own name is not tested: each child of the section becomes a record, and
        // unknown attributes are passed over.
        DescribedEvent record;
        for (const XmlNode* attribute = element->GetFirstAttribute(); attribute;
             attribute = attribute->GetNextSibling()) {
            const std::string_view name = attribute->GetName();
            if (name == "time")
                record.time = StringToFloat(attribute->GetValue());
            else if (name == "duration")
                record.duration = StringToFloat(attribute->GetValue());
            else if (name == "type")
                record.type = attribute->GetValue();
            else if (name == "target")
                record.target = attribute->GetValue();
        }
        // A NaN compares false with everything, which would break the ordering the sort in
        // LoadEvents depends on, so such a record must not get through.
        if (!std::isfinite(record.time) || !std::isfinite(record.duration)) {
            LOG_WARNING("The level \"%s\" drops a \"%.*s\" event: its time or duration is not a number",
                        level.GetName().c_str(), int(record.type.size()), record.type.data());
            continue;
        }
        records.push_back(record);
    }
}

void ApplyDescriptionSettings(cLevel& level, const XmlNode& section)
{
    // Applied in document order, so of two settings sections naming the same property the later
    // one wins. HasMedalTime counts on the same rule.
    for (const XmlNode* attribute = section.GetFirstAttribute(); attribute; attribute = attribute->GetNextSibling())
        level.SetPropertyByName(std::string(attribute->GetName()), std::string(attribute->GetValue()));
}

void MarkDescribedTypesAvailable(const XmlNode& section)
{
    cBuildingCatalogue* catalogue = cBuildingCatalogue::Instance();
    for (const XmlNode* element = section.GetFirstChild(); element; element = element->GetNextSibling()) {
        // Marks only add to the catalogue, so several sections add up; LoadXml has cleared the old
        // marks before.
        if (element->GetName() != "building")
            continue;
        catalogue->MarkAvailable(GetXmlAttribute(element, "name"));
        ScreenServices().Screen().RefreshPages();
    }
}

// The counters show what the settings may have changed; adding nothing redraws them.
void ShowDescribedCounters()
{
    iLevelHudService& hud = ScreenServices().Hud();
    hud.AddMoney(0, true);
    hud.AddMaterials(0);
    hud.AddWorkers(0);
}

} // namespace

// Lays out a level from the named description, section by section in document order. True means
// the description was found, even if single buildings, cells or events in it were refused.
bool cLevel::LoadXml(const std::string& name)
{
    // The pending events go with the timed ones. After the load they are the new events,
    // so that a description loaded in play fires without a restart; Init restarts the
    // timed events again after its script's Initialize, which agrees.
    m_events.ClearTimed();
    // Cleared before the lookup, so a name that is not found also leaves the level without
    // available types and timed events.
    cBuildingCatalogue::Instance()->ClearAvailable();

    cResourceHandleOf<cXmlResource> resource;
    const bool found = resource.SetByName(name);
    if (!found)
        LOG_WARNING("The level \"%s\" has no description \"%s\": nothing is laid out", GetName().c_str(),
                    name.c_str());
    else {
        const XmlNode& root = resource->Document().GetRoot();
        // A description may hold several events sections: their events are sorted together.
        std::vector<const XmlNode*> eventSections;
        // Shared by all cells sections of this load, so a type name the catalogue has confirmed
        // once is not asked for again.
        KnownCellTypes cellTypes;
        for (const XmlNode* section = root.GetFirstChild(); section; section = section->GetNextSibling()) {
            const std::string_view kind = section->GetName();
            if (kind == "settings")
                ApplyDescriptionSettings(*this, *section);
            else if (kind == "available_building_types")
                MarkDescribedTypesAvailable(*section);
            else if (kind == "buildings" || kind == "cells") {
                const bool buildings = kind == "buildings";
                // The results are not looked at: a refused building or cell does not stop the ones
                // after it.
                for (const XmlNode* element = section->GetFirstChild(); element; element = element->GetNextSibling()) {
                    if (buildings && element->GetName() == "building")
                        LoadBuilding(*element);
                    else if (!buildings && element->GetName() == "cell")
                        LoadCell(*element, cellTypes);
                }
            } else if (kind == "events")
                eventSections.push_back(section);
        }
        // Done while the resource is still held, because the records LoadEvents works on point
        // into its document.
        m_events.SetTimed(LoadEvents(eventSections));
    }
    ShowDescribedCounters();
    // Once for the whole description, after the last road cell is placed. It runs for a missing
    // description too.
    m_ground.Field().RefreshRoads();
    return found;
}

bool cLevel::LoadBuilding(const XmlNode& element)
{
    const int32_t index = StringToInt(GetXmlAttribute(&element, "index", "0"));
    const std::string type = GetXmlAttribute(&element, "type");
    if (!m_ground.Field().IsCell(index)) {
        LOG_WARNING("The level \"%s\" refuses building \"%s\" at cell %d: the cell lies outside the field",
                    GetName().c_str(), type.c_str(), index);
        return false;
    }
    // Tested before placing, so an unknown type is refused with a message and the field is left as
    // it was.
    if (!cBuildingCatalogue::Instance()->GetConfig(type)) {
        LOG_WARNING("The level \"%s\" refuses building \"%s\" at cell %d: the catalogue has no such type",
                    GetName().c_str(), type.c_str(), index);
        return false;
    }
    // Null when nothing was placed and also when what was placed is no cBuilding; either way there
    // is nothing to set attributes on.
    auto* building = dynamic_cast<cBuilding*>(m_ground.Field().PlaceBuilding(index, type, true));
    if (!building)
        return false;
    for (const XmlNode* attribute = element.GetFirstAttribute(); attribute; attribute = attribute->GetNextSibling()) {
        const std::string_view name = attribute->GetName();
        const std::string value(attribute->GetValue());
        if (name == "player_own")
            building->SetPlayerOwn(IsDescriptionTrue(value));
        else if (name == "cost") {
            // One cost sets both bounds: cost="500" writes 500 to min_cost and to max_cost, so the
            // two are equal.
            building->SetPropertyById(BuildingKeys().minCost.Id(), value);
            building->SetPropertyById(BuildingKeys().maxCost.Id(), value);
        } else if (name == "upgrade")
            building->SetPropertyById(BuildingKeys().upgrade.Id(), value);
    }
    return true;
}

bool cLevel::LoadCell(const XmlNode& element, KnownCellTypes& cellTypes)
{
    // Looks through the names already confirmed, then asks the catalogue. Only hits are
    // remembered, so an unknown name is asked for again at each cell that sets it.
    const auto isCellType = [&cellTypes](std::string_view name) {
        if (std::find(cellTypes.begin(), cellTypes.end(), name) != cellTypes.end())
            return true;
        if (!cBuildingCatalogue::Instance()->GetCellTypeValue(std::string(name)))
            return false;
        cellTypes.push_back(name);
        return true;
    };
    // Attributes are gathered first and applied after the loop, so the index may stand anywhere
    // among them and a refused cell changes nothing in the field.
    int32_t index = 0;
    bool unavailable = false, water = false, road = false, work = false;
    // The last type set to true wins. With types a and b, a="True" b="True" leaves b; a="False"
    // after that changes nothing, since a is no longer the one held.
    std::string cellType;
    for (const XmlNode* attribute = element.GetFirstAttribute(); attribute; attribute = attribute->GetNextSibling()) {
        const std::string_view name = attribute->GetName();
        const bool on = IsDescriptionTrue(attribute->GetValue());
        if (name == "index") {
            index = StringToInt(attribute->GetValue());
            // A negative index ends the cell here without a message; one past the end goes on to
            // the check after the loop, which logs it.
            if (index < 0)
                return false;
        } else if (name == "unavailable")
            unavailable = on;
        else if (name == "water")
            water = on;
        else if (name == "road")
            road = on;
        else if (name == "work")
            work = on;
        else if (on && isCellType(name))
            cellType = name;
        else if (!on && cellType == name)
            // The type's own flag given again, now false.
            cellType.clear();
    }
    if (!m_ground.Field().IsCell(index)) {
        LOG_WARNING("The level \"%s\" ignores cell %d: it lies outside the field", GetName().c_str(), index);
        return false;
    }
    // Availability and water are written for every cell, so a cell listed without these flags
    // becomes available and dry. Type, road and work are only ever added: leaving them out keeps
    // what the cell had.
    m_ground.Field().SetCellAvailable(index, !unavailable);
    if (!cellType.empty())
        m_ground.Field().SetCellType(index, cellType);
    m_ground.Field().SetCellWater(index, water);
    if (road)
        m_ground.Field().PlaceRoad(index);
    // The index runs along the rows: with a width of 10, cell 37 becomes column 37 % 10 = 7 and
    // row 37 / 10 = 3.
    if (work)
        AddWorkCell(index % m_ground.Field().Width(), index / m_ground.Field().Width());
    return true;
}

// Turns the records of all sections into one-shot events in time order. Breakdown records at 10
// for a, at 5 for c and at 10 for b give two events: one at 5 with c, and one at 10 with a and b.
cLevelEventSchedule::Owned cLevel::LoadEvents(const std::vector<const XmlNode*>& sections)
{
    std::vector<DescribedEvent> records;
    for (const XmlNode* section : sections)
        ReadDescribedEvents(*this, *section, records);
    // Stable, because records of equal time must keep document order: it becomes the order of the
    // targets, and an event acts on the first that qualifies.
    std::stable_sort(records.begin(), records.end(),
                     [](const DescribedEvent& a, const DescribedEvent& b) { return a.time < b.time; });

    // Records of one time and one type make one event with all their targets, in order.
    const cLevelEventTypes* types = cLevelEventTypes::Instance();
    cLevelEventSchedule::Owned events;
    // The events made for the current time, by type. The pointers stay good while the list grows,
    // since that moves the owning pointers and not the events.
    std::map<std::string_view, cLevelEvent*> eventOfType;
    for (size_t i = 0; i < records.size(); ++i) {
        const DescribedEvent& record = records[i];
        if (i > 0 && records[i - 1].time != record.time)
            eventOfType.clear();
        // The slot is entered as null before the event is made, so a type that makes nothing is
        // tried once per time and its later records find the null and are skipped.
        const auto [slot, isNew] = eventOfType.try_emplace(record.type, nullptr);
        if (isNew) {
            // An unregistered type makes nothing, and its records of this time stay dropped.
            std::unique_ptr<cLevelEvent> event = types->Create(types->IndexOf(std::string(record.type)), *this);
            if (!event)
                continue;
            // Time and duration come from the first record of the group; a later record with
            // another duration adds only its target.
            event->period = record.time;
            event->duration = record.duration;
            event->repeat = false;
            slot->second = event.get();
            events.push_back(std::move(event));
        }
        if (slot->second)
            slot->second->targets.emplace_back(record.target);
    }
    return events;
}
