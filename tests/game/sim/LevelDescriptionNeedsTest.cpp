// What a level description must hold for its level to start: the three medal times, the
// shop's building types and the buildings the level starts with.
#include "sim/LevelDescriptionNeeds.h"

#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Missing(const std::string& text)
{
    XmlDocument document;
    EXPECT_TRUE(document.Parse(text.data(), text.size())) << text;
    return MissingLevelNeeds(document.GetRoot());
}

const char* const kTimes = R"(<settings money="3000" gold_time="120" silver_time="180" bronze_time="240"/>)";
const char* const kTypes = R"(<available_building_types><building name="hotel_button_0"/></available_building_types>)";
const char* const kBuildings = R"(<buildings><building index="65" type="hq"/></buildings>)";

TEST(LevelDescriptionNeeds, ADescriptionLackingTimesShopTypesOrBuildingsIsNamedForWhatItLacks)
{
    const std::string whole = std::string("<level>") + kTimes + kTypes + kBuildings + "<cells/></level>";
    const struct
    {
        std::string text;
        const char* missing;
    } cases[] = {
        {whole, ""},
        {whole.substr(0, whole.find("<cells")), ""},
        // Cut short inside the settings, as a file cut after its first bytes.
        {whole.substr(0, whole.find("gold_time")),
         "gold_time, silver_time, bronze_time, available building types, buildings"},
        {std::string("<level>") + kTimes + kTypes + "<buildings>", "buildings"},
        {std::string("<level>") + kTimes + "<available_building_types/>" + kBuildings + "</level>",
         "available building types"},
        {std::string("<level><settings gold_time=\"0\" silver_time=\"x\" bronze_time=\"240\"/>") + kTypes +
             kBuildings + "</level>",
         "gold_time, silver_time"},
        // A later settings section adds what an earlier one left out, as the level applies both.
        {std::string("<level><settings gold_time=\"120\"/><settings silver_time=\"180\" bronze_time=\"240\"/>") +
             kTypes + kBuildings + "</level>",
         ""},
        {"<level/>", "gold_time, silver_time, bronze_time, available building types, buildings"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Missing(c.text), c.missing);
    }
}

} // namespace
