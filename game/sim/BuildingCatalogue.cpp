/*
 * Turns the XML tables into maps looked up by name, and turns a type name into a finished
 * building. The constructor publishes the instance, takes the scenes, loads the tables and then
 * registers the building classes. Load hands each section to its own reader; the building and
 * research readers log and drop records that break a rule. CreateBuilding does not consult the
 * tables: the factory gives it the class and the buildings scene the content.
 */
#include "sim/BuildingCatalogue.h"

#include "core/Logger.h"
#include "core/StringHelpers.h"
#include "resource/XmlResource.h"
#include "sim/Building.h"
#include "sim/BuildingBuyButton.h"
#include "sim/BuildingEffects.h"
#include "sim/BuildingFamilies.h"
#include "sim/FieldCell.h"
#include "sim/UnlockFlags.h"
#include "xml/XmlNode.h"

#include <algorithm>

namespace {

// The footprint, one cell at least a side, fits in the largest field.
bool FitsAField(const BuildingConfig& config)
{
    // The product is taken in 64 bits because the sizes come straight from the XML: 100000 x
    // 100000 is 10000000000, past the range of 32 bits. A side of 0 or less counts as 1, so 0 x 3
    // is tested as 3 cells.
    const int64_t columns = std::max(config.sizeX, 1), rows = std::max(config.sizeY, 1);
    return columns * rows <= kMaxFieldCells;
}

// In the order of eCatalogueScene.
const char* const kCatalogueSceneNames[CATALOGUE_SCENE_COUNT] = {
    "buildings", "demolishing_bars", "building_bars", "upgrading_bars", "repairing_bars", "sell_bars", "no_road",
};

// Plots of ground: every "ground_N" is one class, registered under this name.
const std::string kGroundPrefix = "ground_";
const std::string kGroundType = "ground";

std::string JoinNames(const std::vector<std::string_view>& names)
{
    std::string text;
    for (std::string_view name : names)
        text.append(text.empty() ? "" : ", ").append(name);
    return text;
}

// Loads the root record of the named scene into the object; nothing when it is missing.
void LoadSceneRoot(cGameObject& object, const std::string& sceneName)
{
    cSceneResourceHandle scene;
    if (scene.SetByName(sceneName))
        object.Load(scene->Root());
}

} // namespace

cBuildingCatalogue* cBuildingCatalogue::Instance()
{
    if (cBuildingCatalogue* catalogue = Get())
        return catalogue;
    // The result is not stored here because the constructor sets s_instance itself.
    return new cBuildingCatalogue();
}

cBuildingCatalogue::cBuildingCatalogue()
{
    // Set before anything is loaded, so a call to Instance during construction finds this object
    // and does not start a second one.
    s_instance = this;
    for (int scene = 0; scene < CATALOGUE_SCENE_COUNT; ++scene)
        m_scenes[scene].SetByName(kCatalogueSceneNames[scene]);
    Load();
    RegisterBuildingFamilies(m_factory);
    // Plots come after the table: every "ground_N" is made as this one class.
    m_factory.Register(kGroundType, &cBuildingBuyButton::Make);
}

cBuildingCatalogue::~cBuildingCatalogue()
{
    s_instance = nullptr;
}

void cBuildingCatalogue::Load()
{
    // Only the availability flags are emptied. Upgrade levels stay until MarkAvailable works them
    // out again for a type.
    m_available.clear();
    cResourceHandleOf<cXmlResource> resource;
    if (!resource.SetByName("building_config")) {
        LOG_WARNING("The building catalogue \"building_config\" is missing: there are no building types");
        return;
    }
    const XmlNode& root = resource->Document().GetRoot();
    if (const XmlNode* section = root.FindChild("building_config"))
        ReadBuildings(*section);
    else
        LOG_WARNING("The building catalogue has no \"building_config\" section: there are no building types");
    if (const XmlNode* section = root.FindChild("cell_type_values"))
        ReadCellTypeValues(*section);
    if (const XmlNode* section = root.FindChild("researches"))
        ReadResearches(*section);
    resource.Release();
}

void cBuildingCatalogue::ReadBuildings(const XmlNode& section)
{
    for (const XmlNode* element = section.GetFirstChild(); element; element = element->GetNextSibling()) {
        if (element->GetName() != "building")
            continue;
        BuildingConfig config;
        const std::vector<std::string_view> missing = ReadBuildingConfig(*element, config);
        // A name enters the set only when something is missing, and insert reports true only the
        // first time, which keeps the warning to one per type.
        if (!missing.empty() && m_reportedGaps.insert(config.name).second)
            LOG_WARNING("Building type \"%s\" lacks %s, read as 0", config.name.c_str(), JoinNames(missing).c_str());
        if (!FitsAField(config)) {
            LOG_ERROR("Building type \"%s\" of %d x %d cells is larger than any field: it is left out",
                      config.name.c_str(), config.sizeX, config.sizeY);
            continue;
        }
        // Assigned in place: buildings keep pointing at their type's record.
        m_configs[config.name] = std::move(config);
    }
}

void cBuildingCatalogue::ReadCellTypeValues(const XmlNode& section)
{
    for (const XmlNode* element = section.GetFirstChild(); element; element = element->GetNextSibling()) {
        // Values are written as percentages and kept as fractions: "25" is stored as 0.25.
        if (element->GetName() == "cell_type_value")
            m_cellTypeValues[GetXmlAttribute(element, "cell_type")] =
                StringToFloat(GetXmlAttribute(element, "value")) / 100.0f;
    }
}

void cBuildingCatalogue::ReadResearches(const XmlNode& section)
{
    for (const XmlNode* element = section.GetFirstChild(); element; element = element->GetNextSibling()) {
        if (element->GetName() != "research")
            continue;
        const std::string name = GetXmlAttribute(element, "building");
        ResearchConfig research;
        ReadResearchConfig(*element, research);
        // A negative price would pay the player for buying.
        if (research.moneyTime < 0 || research.moneyFast < 0) {
            LOG_ERROR("Research \"%s\" has a negative price (%d, %d for haste): it is left out", name.c_str(),
                      research.moneyTime, research.moneyFast);
            // Dropping the new record is not enough on a reload: the one read earlier under this
            // name goes as well, so no old price stays in use.
            m_researches.erase(name);
            continue;
        }
        m_researches[name] = std::move(research);
    }
}

const BuildingConfig* cBuildingCatalogue::GetConfig(const std::string& typeName) const
{
    const auto found = m_configs.find(typeName);
    return found == m_configs.end() ? nullptr : &found->second;
}

bool cBuildingCatalogue::IsAvailable(const std::string& name) const
{
    const auto found = m_available.find(name);
    return found != m_available.end() && found->second;
}

void cBuildingCatalogue::MarkAvailable(const std::string& name)
{
    // Without a "#", find returns npos and substr keeps the whole name, so type and name are then
    // the same key.
    const std::string type = name.substr(0, name.find('#'));
    int32_t level = 3;
    // The search runs down from 3 and stops at the first unlocked level, without asking for the
    // ones below: with "#2" unlocked and "#3" not, the level is 2 whether or not "#1" is.
    while (level > 0 && !IsUnlocked(type + "#" + std::to_string(level)))
        --level;
    m_upgradeLevels[type] = level;
    m_available[type] = true;
    m_available[name] = true;
}

int32_t cBuildingCatalogue::GetUpgradeLevel(const std::string& typeName) const
{
    const auto found = m_upgradeLevels.find(typeName);
    return found == m_upgradeLevels.end() ? 0 : found->second;
}

std::optional<float> cBuildingCatalogue::GetCellTypeValue(const std::string& name) const
{
    const auto found = m_cellTypeValues.find(name);
    if (found == m_cellTypeValues.end())
        return std::nullopt;
    return found->second;
}

cBuilding* cBuildingCatalogue::CreateBuilding(const std::string& typeName, cGameObject* parent)
{
    // Both branches are existing strings, so the reference binds without a copy. Only the class
    // name is shortened: "ground_3" is created as "ground", yet its record below is still looked
    // up as "buildings/ground_3".
    const std::string& className = typeName.starts_with(kGroundPrefix) ? kGroundType : typeName;
    // An unregistered name has index -1, for which Create returns null, and the plain cBuilding
    // below takes over.
    cBuilding* building = m_factory.Create(m_factory.IndexOf(className), className, parent);
    if (!building)
        building = new cBuilding(className, parent);
    if (const cSceneResource* buildings = GetScene(SCENE_BUILDINGS))
        building->Load(buildings->FindRecord("buildings/" + typeName));
    AddBuildingEffects(*building);
    // Looked up only after the record is loaded, so that a "pb" child the record brings can be
    // found. A building without one gets no sale or purchase sounds.
    if (cGameObject* bar = building->FindChild("pb")) {
        auto* sounds = new cGameObject("sfx", bar);
        LoadSceneRoot(*sounds, "sale_sfx");
        LoadSceneRoot(*sounds, "buy_house_sfx");
    }
    building->Motion().PlayMotion("working");
    building->VisualTree().PlayAnimation("working");
    return building;
}
