#include "sim/BuildingConfig.h"

#include "core/StringHelpers.h"
#include "xml/XmlNode.h"

#include <cctype>

namespace {

// "x, y" as "%i, %i" reads it: y only when a comma follows x at once.
void ReadFootprintSize(BuildingConfig& config, std::string_view text)
{
    size_t end = 0;
    while (end < text.size() && std::isspace(static_cast<unsigned char>(text[end])))
        ++end;
    if (end < text.size() && (text[end] == '+' || text[end] == '-'))
        ++end;
    const size_t digitsStart = end;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
        ++end;
    if (end == digitsStart)
        return;
    config.sizeX = StringToInt(text.substr(0, end));
    if (end < text.size() && text[end] == ',')
        config.sizeY = StringToInt(text.substr(end + 1));
}

struct sBuildingAttribute
{
    std::string_view name;
    bool required;
    void (*apply)(BuildingConfig& config, std::string_view text);
};

const sBuildingAttribute kBuildingAttributes[] = {
    {"name", false, [](BuildingConfig& c, std::string_view t) { c.name = t; }},
    {"pad_type", false, [](BuildingConfig& c, std::string_view t) { c.padType = PadTypeOf(t); }},
    {"size", true, &ReadFootprintSize},
    {"income", true, [](BuildingConfig& c, std::string_view t) { c.income = StringToInt(t); }},
    {"materials", true, [](BuildingConfig& c, std::string_view t) { c.materials = StringToInt(t); }},
    {"worker", true, [](BuildingConfig& c, std::string_view t) { c.worker = StringToInt(t); }},
    {"raiting_0", false, [](BuildingConfig& c, std::string_view t) { c.rating = StringToInt(t); }},
    {"building_time", false, [](BuildingConfig& c, std::string_view t) { c.buildingTime = StringToFloat(t); }},
    {"demolish_time", false, [](BuildingConfig& c, std::string_view t) { c.demolishTime = StringToFloat(t); }},
    {"periodicity_buy_time", true,
     [](BuildingConfig& c, std::string_view t) { c.periodicityBuyTime = StringToFloat(t); }},
    {"demolish_worker", false, [](BuildingConfig& c, std::string_view t) { c.demolishWorkers = StringToInt(t); }},
    {"upgrade_cost_0", false, [](BuildingConfig& c, std::string_view t) { c.upgradeCost[0] = StringToInt(t); }},
    {"upgrade_cost_1", false, [](BuildingConfig& c, std::string_view t) { c.upgradeCost[1] = StringToInt(t); }},
    {"upgrade_cost_2", false, [](BuildingConfig& c, std::string_view t) { c.upgradeCost[2] = StringToInt(t); }},
    {"upgrade_cost_3", false, [](BuildingConfig& c, std::string_view t) { c.upgradeCost[3] = StringToInt(t); }},
};

const sBuildingAttribute* FindBuildingAttribute(std::string_view name)
{
    for (const sBuildingAttribute& attribute : kBuildingAttributes)
        if (attribute.name == name)
            return &attribute;
    return nullptr;
}

} // namespace

int32_t PadTypeOf(std::string_view text)
{
    if (text == "land")
        return PAD_LAND;
    if (text == "water")
        return PAD_WATER;
    return PAD_SHORE;
}

std::vector<std::string_view> ReadBuildingConfig(const XmlNode& element, BuildingConfig& config)
{
    for (const XmlNode* attribute = element.GetFirstAttribute(); attribute; attribute = attribute->GetNextSibling()) {
        if (const sBuildingAttribute* known = FindBuildingAttribute(attribute->GetName()))
            known->apply(config, attribute->GetValue());
        else
            config.extras[std::string(attribute->GetName())] = attribute->GetValue();
    }
    std::vector<std::string_view> missing;
    for (const sBuildingAttribute& attribute : kBuildingAttributes)
        if (attribute.required && !element.FindAttribute(attribute.name))
            missing.push_back(attribute.name);
    return missing;
}

void ReadResearchConfig(const XmlNode& element, ResearchConfig& research)
{
    research.time = StringToFloat(GetXmlAttribute(&element, "time"));
    research.moneyTime = StringToInt(GetXmlAttribute(&element, "money_time"));
    research.moneyFast = StringToInt(GetXmlAttribute(&element, "money_fast"));
    research.prerequisites.clear();
    for (int digit = 0; digit <= 9; ++digit) {
        std::string name = GetXmlAttribute(&element, "building_" + std::to_string(digit));
        if (!name.empty())
            research.prerequisites.push_back(std::move(name));
    }
}
