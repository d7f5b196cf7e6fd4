// The first location in the content folder: its scene, its description and its script
// hold what the level and its commands look up by name.
#include "ContentScene.h"

#include "framework/SceneResource.h"
#include "resource/ResourceHandle.h"
#include "resource/XmlResource.h"
#include "script/ScriptInterface.h"
#include "script/ScriptResource.h"
#include "script/ScriptServer.h"
#include "sim/BuildingCatalogue.h"

#include <lua.hpp>

#include <set>
#include <string>

namespace {

constexpr int kLocationCells = 16 * 12;

std::string LocationAttribute(const XmlNode& element, const char* name)
{
    const XmlNode* attribute = element.FindAttribute(name);
    return attribute ? std::string(attribute->GetValue()) : std::string();
}

class LocationContentTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(m_content.Open()); }
    void TearDown() override
    {
        if (m_catalogue)
            DestroySingleton(m_catalogue);
        m_content.Close();
    }

    cContentScene m_content;
    cBuildingCatalogue* m_catalogue = nullptr;
};

TEST_F(LocationContentTest, TheSceneIsASixteenByTwelveFieldWithTheLevelMotions)
{
    cSceneResourceHandle description;
    ASSERT_TRUE(description.SetByName("location1"));
    cGameObject* root = m_content.scene->CreateObject(description->Root(), m_content.scene->GetRoot());
    ASSERT_NE(root, nullptr);
    for (const char* child : {"view", "lawn", "rim", "sea", "counters", "field"})
        EXPECT_NE(root->FindChild(child), nullptr) << child;
    cGameObject* field = root->FindChild("field");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetPropertyByName("width"), "16");
    EXPECT_EQ(field->GetPropertyByName("height"), "12");
    for (const char* motion : {"start", "fall", "appear"})
        EXPECT_GT(root->Motion().GetMaxNamedMotionLength(motion), 0.0f) << motion;
}

TEST_F(LocationContentTest, TheDescriptionNamesCatalogueTypesCellsOfTheFieldAndAKnownEvent)
{
    m_catalogue = cBuildingCatalogue::Instance();
    cResourceHandleOf<cXmlResource> description;
    ASSERT_TRUE(description.SetByName("location1"));
    const XmlNode& root = description->Document().GetRoot();

    const XmlNode* settings = root.FindChild("settings");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(LocationAttribute(*settings, "money"), "3000");
    EXPECT_EQ(LocationAttribute(*settings, "workers"), "4");
    cSceneResourceHandle roads;
    EXPECT_TRUE(roads.SetByName(LocationAttribute(*settings, "road_load")));

    const XmlNode* available = root.FindChild("available_building_types");
    ASSERT_NE(available, nullptr);
    for (const XmlNode* type = available->GetFirstChild(); type; type = type->GetNextSibling())
        EXPECT_NE(m_catalogue->GetConfig(LocationAttribute(*type, "name")), nullptr) << LocationAttribute(*type, "name");

    const XmlNode* buildings = root.FindChild("buildings");
    ASSERT_NE(buildings, nullptr);
    std::set<std::string> standing;
    std::string hotelIndex;
    for (const XmlNode* building = buildings->GetFirstChild(); building; building = building->GetNextSibling()) {
        const std::string type = LocationAttribute(*building, "type");
        EXPECT_NE(m_catalogue->GetConfig(type), nullptr) << type;
        EXPECT_LT(std::stoi(LocationAttribute(*building, "index")), kLocationCells) << type;
        standing.insert(type + (LocationAttribute(*building, "player_own") == "True" ? " owned" : ""));
        if (type == "hotel_button_0")
            hotelIndex = LocationAttribute(*building, "index");
    }
    EXPECT_EQ(standing, (std::set<std::string>{"hq owned", "hotel_button_0", "ground_1"}));

    const XmlNode* cells = root.FindChild("cells");
    ASSERT_NE(cells, nullptr);
    int workCells = 0;
    for (const XmlNode* cell = cells->GetFirstChild(); cell; cell = cell->GetNextSibling()) {
        EXPECT_LT(std::stoi(LocationAttribute(*cell, "index")), kLocationCells);
        if (LocationAttribute(*cell, "beach") == "True")
            EXPECT_TRUE(m_catalogue->GetCellTypeValue("beach").has_value());
        workCells += LocationAttribute(*cell, "work") == "True" ? 1 : 0;
    }
    EXPECT_EQ(workCells, 1);

    const XmlNode* events = root.FindChild("events");
    ASSERT_NE(events, nullptr);
    ASSERT_NE(events->GetFirstChild(), nullptr);
    EXPECT_EQ(LocationAttribute(*events->GetFirstChild(), "type"), "building_sale");
    EXPECT_EQ(LocationAttribute(*events->GetFirstChild(), "target"), hotelIndex);
}

TEST_F(LocationContentTest, TheScriptDefinesTheFunctionsTheLevelCalls)
{
    // Script files join a group only once the script server knows their kind.
    cScriptServer::Instance();
    cResourceManager::Instance()->RemoveGroup("data");
    cResourceManager::Instance()->AddGroup("data");
    cResourceHandleOf<cScriptResource> script;
    ASSERT_TRUE(script.SetByName("location1"));
    ASSERT_NE(script->GetInterface(), nullptr);
    lua_State* state = script->GetInterface()->GetState();
    for (const char* function : {"Initialize", "OnBuildComplete", "OnTimer"}) {
        lua_getglobal(state, function);
        EXPECT_TRUE(lua_isfunction(state, -1)) << function;
        lua_pop(state, 1);
    }
}

} // namespace
