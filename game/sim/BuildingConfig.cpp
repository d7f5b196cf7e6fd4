/*
 * Fills catalogue records from XML attributes. For a building, each attribute is looked up in one
 * table whose entry knows how to store the text, and names outside the table are kept as text in
 * extras. The same table then tells which required attributes the element lacks. Footprints go
 * through a scanner of their own, while research records are read directly, attribute by
 * attribute.
 */
#include "sim/BuildingConfig.h"

#include "core/StringHelpers.h"
#include "xml/XmlNode.h"

#include <cctype>
#include <charconv>
#include <cstdint>

namespace {

// One integer as "%i" reads it: blanks, a sign, then hexadecimal after "0x", octal after
// "0", else decimal; values past 32 bits stop at the ends. The bytes taken, 0 for none.
size_t ReadScannedInt(std::string_view text, int32_t& value)
{
    // For " -0x1F, 2" the blank and the sign are skipped, "0x" selects base 16 and "1F" gives 31:
    // value becomes -31 and 6 is returned, the position of the comma.
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    int base = 10;
    if (at < text.size() && text[at] == '0') {
        base = 8;
        // The prefix counts only with a hexadecimal digit after it. Otherwise "0x" is read in base
        // 8 as the single digit 0, leaving the "x" untaken.
        if (at + 2 < text.size() && (text[at + 1] == 'x' || text[at + 1] == 'X') &&
            std::isxdigit(static_cast<unsigned char>(text[at + 2]))) {
            base = 16;
            at += 2;
        }
    }
    // Unsigned on purpose: from_chars then accepts no minus of its own, so a second sign as in
    // "+-5" reads as no number.
    uint64_t magnitude = 0;
    const char* const end = text.data() + text.size();
    const auto result = std::from_chars(text.data() + at, end, magnitude, base);
    if (result.ptr == text.data() + at)
        return 0;
    // The negative side reaches one further: 2147483648 is allowed after a minus, 2147483647
    // otherwise.
    const uint64_t limit = negative ? uint64_t(INT32_MAX) + 1 : uint64_t(INT32_MAX);
    // When the digits overflow even 64 bits, from_chars leaves magnitude at 0, so the error code
    // must be tested as well as the size.
    if (result.ec == std::errc::result_out_of_range || magnitude > limit)
        magnitude = limit;
    value = int32_t(negative ? -int64_t(magnitude) : int64_t(magnitude));
    return size_t(result.ptr - text.data());
}

// "x, y" as "%i, %i" reads it: y only when a comma follows x at once.
void ReadFootprintSize(BuildingConfig& config, std::string_view text)
{
    int32_t value = 0;
    const size_t taken = ReadScannedInt(text, value);
    // Text without a leading number leaves both sides as they were.
    if (taken == 0)
        return;
    config.sizeX = value;
    // "2, 3" sets both sides, since blanks after the comma are skipped. "2 ,3" sets only sizeX,
    // because the blank stands where the comma must be.
    if (taken < text.size() && text[taken] == ',' && ReadScannedInt(text.substr(taken + 1), value) != 0)
        config.sizeY = value;
}

struct sBuildingAttribute
{
    std::string_view name;
    bool required;
    void (*apply)(BuildingConfig& config, std::string_view text);
};

// The order here is also the order in which missing attributes are reported. The lambdas capture
// nothing, which lets them convert to the plain function pointer in apply.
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

// PAD_ANY is never returned: a record keeps it only when its element has no "pad_type" at all.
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
    // Presence alone counts, so a required attribute with empty text is not reported. The returned
    // views point at the table's literals and outlive the XML document.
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
    // Gaps in the numbering are allowed: "building_0" and "building_3" alone give two
    // prerequisites.
    for (int digit = 0; digit <= 9; ++digit) {
        std::string name = GetXmlAttribute(&element, "building_" + std::to_string(digit));
        if (!name.empty())
            research.prerequisites.push_back(std::move(name));
    }
}
