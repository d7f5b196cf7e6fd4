/*
 * Searches the sections under a description's root for the parts a level needs and joins the names
 * of those not found into one text, which stays empty when nothing is lacking.
 */
#include "sim/LevelDescriptionNeeds.h"

#include "core/StringHelpers.h"
#include "xml/XmlNode.h"

#include <cmath>
#include <string_view>

namespace {

bool HasBuildingIn(const XmlNode& root, std::string_view section)
{
    for (const XmlNode* part = root.GetFirstChild(); part; part = part->GetNextSibling())
        if (part->GetName() == section)
            for (const XmlNode* element = part->GetFirstChild(); element; element = element->GetNextSibling())
                if (element->GetName() == "building")
                    return true;
    return false;
}

// A positive number of seconds in a settings section; a later section's value wins, as
// the level applies them in order.
bool HasMedalTime(const XmlNode& root, std::string_view name)
{
    // The text so far is passed as the default, so a later settings section without this attribute
    // keeps the earlier value.
    std::string text;
    for (const XmlNode* part = root.GetFirstChild(); part; part = part->GetNextSibling())
        if (part->GetName() == "settings")
            text = GetXmlAttribute(part, name, text);
    // A missing or empty time becomes 0 and fails the test below, just as "0" or a negative one
    // does.
    const float seconds = text.empty() ? 0.0f : StringToFloat(text);
    return std::isfinite(seconds) && seconds > 0.0f;
}

} // namespace

std::string MissingLevelNeeds(const XmlNode& root)
{
    std::string missing;
    const auto lacks = [&missing](bool has, const char* what) {
        if (has)
            return;
        // The separator goes before each name but the first, as in "gold_time, buildings".
        missing += missing.empty() ? "" : ", ";
        missing += what;
    };
    for (const char* medal : {"gold_time", "silver_time", "bronze_time"})
        lacks(HasMedalTime(root, medal), medal);
    lacks(HasBuildingIn(root, "available_building_types"), "available building types");
    lacks(HasBuildingIn(root, "buildings"), "buildings");
    return missing;
}
