/*
 * Fills a level's record from two XML sources: the shared levels description gives the research
 * per result, and the level's own description gives the income, the availability conditions and
 * the building types. Records are made on first request and kept by name, so a later request
 * reaches the same one. An absent section or attribute gives a default instead of an error.
 */
#include "sim/LevelInfo.h"

#include "core/StringHelpers.h"
#include "xml/XmlNode.h"

namespace {

// A null element counts as one without the attribute, so callers can pass on what Section returns
// unchecked. The default stands in only for an absent attribute; one that is present goes through
// StringToInt.
int32_t IntAttribute(const XmlNode* element, std::string_view name, int32_t missing)
{
    const XmlNode* attribute = element ? element->FindAttribute(name) : nullptr;
    return attribute ? StringToInt(attribute->GetValue()) : missing;
}

// The four medal values of an element into indexes 1 to 4.
void ReadMedalTable(const XmlNode* element, const std::array<std::string_view, 4>& names,
                    std::array<int32_t, cLevelInfo::kMedalCount>& table)
{
    // Names shift up by one: "silver_money", third in its list, lands at index 3, and index 0
    // stays 0.
    table[0] = 0;
    for (size_t i = 0; i < names.size(); ++i)
        table[i + 1] = IntAttribute(element, names[i], 0);
}

// Looks at direct children only, and the first one with the name wins.
const XmlNode* Section(const XmlNode& root, std::string_view name)
{
    for (const XmlNode* section = root.GetFirstChild(); section; section = section->GetNextSibling())
        if (section->GetName() == name)
            return section;
    return nullptr;
}

} // namespace

cLevelInfo& cLevelInfoMap::Get(const std::string& name)
{
    // An existing record comes back with its contents untouched; only a new one is given its name
    // here.
    auto [found, inserted] = m_records.try_emplace(name);
    if (inserted)
        found->second.name = name;
    return found->second;
}

const cLevelInfo* cLevelInfoMap::Find(const std::string& name) const
{
    // Unlike Get, this adds no record for an unknown name.
    const auto found = m_records.find(name);
    return found == m_records.end() ? nullptr : &found->second;
}

void LoadLevelInfo(cLevelInfoMap& records, const std::string& name, const XmlNode* levelsDescRoot)
{
    cLevelInfo& record = records.Get(name);
    record.description.SetByName(name);
    // Cleared before the check below, so a level without a description is left with no income.
    record.incomeByMedal.fill(0);
    if (!record.description)
        return;

    const XmlNode* locations = levelsDescRoot ? Section(*levelsDescRoot, "locations_desc") : nullptr;
    ReadMedalTable(locations ? Section(*locations, name) : nullptr, {"common", "bronze", "silver", "gold"},
                   record.researchByMedal);

    const XmlNode& root = record.description->Document().GetRoot();
    ReadMedalTable(Section(root, "settings"), {"none_money", "bronze_money", "silver_money", "gold_money"},
                   record.incomeByMedal);

    const XmlNode* availability = Section(root, "availability");
    record.island = IntAttribute(availability, "island", 0);
    record.requiredMoney = IntAttribute(availability, "money", 0);
    record.requiredTourists = IntAttribute(availability, "tourist", 0);
    record.requiredIncome = IntAttribute(availability, "income", 0);
    // An absent level or quest reads as -1, which keeps it apart from a written 0.
    record.requiredLevel = IntAttribute(availability, "level", -1);
    record.quest = IntAttribute(availability, "quest", -1);

    if (const XmlNode* types = Section(root, "available_building_types"))
        for (const XmlNode* element = types->GetFirstChild(); element; element = element->GetNextSibling())
            record.availableBuildingTypes.push_back(GetXmlAttribute(element, "name"));
}
