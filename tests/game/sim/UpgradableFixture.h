// A running level of 5 x 2 cells whose top row is a road from the work cell (0, 0), with
// workers, the recording screen services and the "inn", an upgradable type that earns
// 150, repairs for 4 materials and 2 workers in 1 s and upgrades for 3, 5 and 7
// materials; the "shack", upgradable with every parameter at its default and a model
// without markers or repair sign; and the "hut", a plain building. The level script
// logs the repair and upgrade completions into "events".
#pragma once

#include "BuildingFixture.h"
#include "RecordingScreenServices.h"

#include "script/ScriptInterface.h"
#include "script/ScriptObjectTable.h"
#include "script/ScriptServer.h"
#include "script/TestScript.h"
#include "sim/Level.h"
#include "sim/PlayerProgress.h"
#include "sim/UpgradableBuilding.h"

#include <functional>
#include <memory>
#include <string>

// The upgrade_cost_0 to upgrade_cost_3 values are the building's price at each level, while
// materials_N and worker_N are what it takes to reach level N. That is why the costs start at 1
// and the prices at 0.
inline const char* const kInnCatalogueXml = R"(<catalogue><building_config>
  <building name="inn" size="1, 1" income="150" materials="10" worker="0" periodicity_buy_time="0"
            building_time="1" upgrade_cost_0="100" upgrade_cost_1="200" upgrade_cost_2="300" upgrade_cost_3="400"
            repair_mat="4" repair_wor="2" repair_time="1"
            materials_1="3" materials_2="5" materials_3="7" worker_1="1" worker_2="2" worker_3="2"/>
  <building name="shack" size="1, 1" income="0" materials="0" worker="0" periodicity_buy_time="0"/>
  <building name="hut" size="1, 1" income="0" materials="0" worker="0" periodicity_buy_time="0"/>
</building_config><cell_type_values>
  <cell_type_value cell_type="sand" value="25"/>
  <cell_type_value cell_type="palm" value="10"/>
</cell_type_values></catalogue>)";

// The level scene's "field": 5 x 2 cells of 10 units.
class cInnTestField : public cGameObject
{
public:
    // The bounds of 50 by 20 units match the 5 by 2 cells of 10 units; a change to the grid has to
    // change both.
    cInnTestField(const std::string& name, cGameObject* parent) : cGameObject(name, parent)
    {
        Transform().SetLocalBounds(cBoundingBox({0, 0, 0}, {50, 20, 0}));
    }
};

// Sets up everything a building test needs and leaves the running level in the inherited level
// pointer. Tests place buildings with Place, let time pass with the inherited helpers and read the
// results from the record, the services and the script's event log.
class cUpgradableFixture : public cLevelBuildingFixture
{
protected:
    cUpgradableFixture() : cLevelBuildingFixture(kInnCatalogueXml) {}

    void SetUp() override
    {
        // The qualified call runs cBuildingFixture's version directly, so a SetUp in a class
        // between the two would be passed over.
        cBuildingFixture::SetUp();
        SetCellSize(10, 10);
        // The field's type has to be known to the factory before the level is created from the
        // scene that names it.
        m_manager->Factory().Register("inn_test_field", &CreateObjectOf<cInnTestField>);
        AddScene(R"(<resource type="scene_resource" name="isle">
          <inn_test_field name="field" width="5" height="2"/></resource>)");
        AddScene(R"(<resource type="scene_resource" name="buildings">
          <object name="inn">
            <object name="parent"><object name="repair"/></object>
            <object name="info">
              <clock name="level_1"><animation name="appear" speed="0.5"/></clock>
              <clock name="level_2"><animation name="appear" speed="0.5"/></clock>
              <clock name="level_3"><animation name="appear" speed="0.5"/></clock>
            </object>
            <object name="sand"/><object name="palm"/><object name="rock"/>
            <object name="income"/>
          </object>
          <object name="shack"/><object name="hut"/></resource>)");
        AddScene(R"(<resource type="scene_resource" name="repair">
          <clock name="repair">
            <animation name="appear" speed="0.5"/><animation name="working" speed="1"/>
            <animation name="disappear" speed="0.5"/>
          </clock></resource>)");
        AddScene(R"(<resource type="scene_resource" name="repair_popup">
          <object name="hotel_button_popup"><object name="w"/><object name="m"/></object></resource>)");
        // The three bar scenes differ in name only. The loop variable is a std::string because
        // joining it to a raw literal with + needs one.
        for (const std::string bars : {"building_bars", "repairing_bars", "upgrading_bars"})
            AddScene(R"(<resource type="scene_resource" name=")" + bars + R"("><clock name="fill"/></resource>)");
        // The hut is left out on purpose of this list, so it does not become an upgradable
        // building.
        for (const char* type : {"inn", "shack"})
            cBuildingCatalogue::Instance()->Factory().Register(type, &MakeUpgradable);
        cScriptServer::Instance();
        // The script starts with an empty log, and each callback appends its own name and a space,
        // which gives texts such as "OnUpgradeComplete ".
        m_script = std::make_unique<cTestScript>("isle", R"(
events = ""
function OnRepairComplete(building) events = events .. "OnRepairComplete " end
function OnUpgradeComplete(building) events = events .. "OnUpgradeComplete " end
)");
        record.MakeCurrent();
        services = std::make_unique<cRecordingScreenServices>(*Root());
        // The level comes after the scenes, the factories, the script, the record and the
        // services, all of which are in place when it starts.
        level = new cLevel("isle");
        // Cells are numbered row by row, so 0 to 4 are the top row and 5 is the first cell below
        // the road.
        for (int32_t column = 0; column < 5; ++column)
            level->GetField().PlaceRoad(column);
        level->AddWorkCell(0, 0);
        SetWorkers(4);
    }
    void TearDown() override
    {
        // The level goes first, while the services and the script still exist for anything its
        // buildings do on the way out. The script goes last, after the base fixture.
        delete level;
        services.reset();
        cBuildingFixture::TearDown();
        m_script.reset();
    }

    // Has the signature the catalogue's factory expects and serves both upgradable types, which
    // differ only by the name passed in.
    static cBuilding* MakeUpgradable(const std::string& typeName, cGameObject* parent)
    {
        return new cUpgradableBuilding(typeName, parent);
    }
    // Column 0 to 4 of the row below the road.
    template <class Building = cUpgradableBuilding>
    Building* Place(int32_t column, const std::string& type = "inn", bool built = true)
    {
        // Column 2, for example, is cell 7. The cast gives null both for a refused placement and
        // for a building of another class. The expectation records this but does not stop the
        // test, so callers assert on the result before using it.
        auto* building = dynamic_cast<Building*>(level->GetField().PlaceBuilding(5 + column, type, built));
        EXPECT_NE(building, nullptr) << type;
        return building;
    }
    // What the level script logged since the last call.
    std::string Events() { return ScriptGlobalText(*m_script, "events", true); }
    void RunLua(const std::string& chunk) { m_script->GetInterface()->RunChunk(chunk.data(), chunk.size()); }
    // The script refers to an object by its number in the object table, so this text can be put
    // straight into a Lua call.
    static std::string IdOf(const cGameObject& object)
    {
        return std::to_string(cScriptObjectTable::Get().IdOf(&object));
    }
    // A path that does not exist counts as not shown, so a false result does not prove that the
    // object is there.
    static bool Shows(const cGameObject& building, const char* path)
    {
        const cGameObject* object = building.FindByPath(path);
        return object && object->IsVisible();
    }

    // Held by pointer so that a test can replace the services with fresh ones while the level
    // keeps running.
    std::unique_ptr<cRecordingScreenServices> services;

private:
    std::unique_ptr<cTestScript> m_script;
};
