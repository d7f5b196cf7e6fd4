// The table of building types, read from the XML resource "building_config" (sections
// "building_config", "cell_type_values" and "researches" under its root element), with
// what the running level makes available, the building classes by type name and the
// scenes buildings and their progress bars are made from. Main thread only.
#pragma once

#include "core/Singleton.h"
#include "framework/SceneResource.h"
#include "sim/BuildingConfig.h"
#include "sim/BuildingFactory.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

class cBuilding;
class cGameObject;

// The scenes the catalogue holds, by the name they are set with.
enum eCatalogueScene
{
    SCENE_BUILDINGS,
    SCENE_DEMOLISHING_BARS,
    SCENE_BUILDING_BARS,
    SCENE_UPGRADING_BARS,
    SCENE_REPAIRING_BARS,
    SCENE_SELL_BARS,
    SCENE_NO_ROAD,
    CATALOGUE_SCENE_COUNT,
};

class cBuildingCatalogue : public SingletoneBase
{
public:
    // Creates the catalogue on first use.
    static cBuildingCatalogue* Instance();
    // The catalogue, or none before it is made and once it is destroyed.
    static cBuildingCatalogue* Get() { return s_instance; }

    // Takes the scenes and loads the tables.
    cBuildingCatalogue();
    ~cBuildingCatalogue() override;
    cBuildingCatalogue(const cBuildingCatalogue&) = delete;
    cBuildingCatalogue& operator=(const cBuildingCatalogue&) = delete;

    // Reads the resource again (at creation and when a level restarts). The availability
    // flags start empty; the other tables keep what the resource no longer names, and a
    // record read again replaces the old one in place. A missing resource or section
    // reads nothing.
    void Load();

    // None for a type without configuration. The record stays put for the catalogue's life.
    const BuildingConfig* GetConfig(const std::string& typeName) const;
    // False for a name never marked since the last load.
    bool IsAvailable(const std::string& name) const;
    // For the running level: the type (the name up to a "#") and the full name become
    // available, and the type's upgrade level is the highest N of 3, 2, 1 whose research
    // "type#N" is unlocked, else 0.
    void MarkAvailable(const std::string& name);
    // No type is available until the running level marks it again.
    void ClearAvailable() { m_available.clear(); }
    // 0 for a type never marked.
    int32_t GetUpgradeLevel(const std::string& typeName) const;
    // The fraction a cell type or improvement adds to an income factor; none when unknown.
    std::optional<float> GetCellTypeValue(const std::string& name) const;

    // A building of the type's class ("ground_" names make the class registered as
    // "ground", named so), else a plain one; filled from the record "buildings/<type>" of
    // the buildings scene, with the sale and purchase sounds under its "pb" child, and
    // playing "working". Its place on the field is the caller's.
    cBuilding* CreateBuilding(const std::string& typeName, cGameObject* parent);

    cBuildingFactory& Factory() { return m_factory; }
    const std::map<std::string, BuildingConfig>& Configs() const { return m_configs; }
    const std::map<std::string, ResearchConfig>& Researches() const { return m_researches; }
    // None when the scene is missing.
    cSceneResource* GetScene(eCatalogueScene scene) const { return m_scenes[scene].Get(); }

private:
    void ReadBuildings(const XmlNode& section);
    void ReadCellTypeValues(const XmlNode& section);
    void ReadResearches(const XmlNode& section);

    static inline cBuildingCatalogue* s_instance = nullptr;

    cBuildingFactory m_factory;
    std::map<std::string, BuildingConfig> m_configs;
    std::map<std::string, bool> m_available;
    std::map<std::string, float> m_cellTypeValues;
    std::map<std::string, ResearchConfig> m_researches;
    std::map<std::string, int32_t> m_upgradeLevels;
    std::array<cSceneResourceHandle, CATALOGUE_SCENE_COUNT> m_scenes;
    // Types whose missing attributes were logged: a reload does not repeat the line.
    std::set<std::string> m_reportedGaps;
};
