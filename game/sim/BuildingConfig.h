// The records of the building catalogue: one per building type and one per research, read
// from the attributes of their XML elements.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class XmlNode;

// How the cells under a footprint must be: see the field's placement rule.
enum ePadType : int32_t
{
    PAD_ANY = 0,
    PAD_LAND = 1,
    PAD_WATER = 2,
    // Bottom row on water, the other rows dry.
    PAD_SHORE = 3,
};

// Every field has an initialiser: a record written with designated initialisers names only
// what it sets.
struct BuildingConfig
{
    std::string name{};
    int32_t padType = PAD_ANY;
    int32_t sizeX = 0;
    int32_t sizeY = 0;
    int32_t income = 0;
    int32_t materials = 0;
    int32_t worker = 0;
    int32_t rating = 0;
    float buildingTime = 5.0f;
    float demolishTime = 5.0f;
    float periodicityBuyTime = 0.0f;
    int32_t demolishWorkers = 1;
    // By upgrade level 0 to 3; level 0 is the sale value and the buy-back price.
    std::array<int32_t, 4> upgradeCost{};
    // Every attribute the fields above do not take, by name, as text.
    std::map<std::string, std::string> extras{};

    bool operator==(const BuildingConfig&) const = default;
};

struct ResearchConfig
{
    float time = 0.0f;
    int32_t moneyTime = 0;
    int32_t moneyFast = 0;
    // Names that must all be unlocked before the research can be bought.
    std::vector<std::string> prerequisites;
};

// "land" 1, "water" 2, any other text 3 (the words are case-sensitive).
int32_t PadTypeOf(std::string_view text);

// Fills a fresh record from a "building" element, attribute by attribute in document order
// (a repeated attribute: the last wins). Returns the required attributes the element
// lacks; they read 0.
std::vector<std::string_view> ReadBuildingConfig(const XmlNode& element, BuildingConfig& config);

// Sets the timings and prices from a "research" element and replaces the prerequisites with
// its non-empty "building_0" to "building_9", in digit order.
void ReadResearchConfig(const XmlNode& element, ResearchConfig& research);
