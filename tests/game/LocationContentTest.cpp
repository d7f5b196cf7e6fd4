// The locations in the content folder: their scenes, descriptions and scripts hold what the
// level and its commands look up by name, and the guide's quest script loads.
#include "ContentScene.h"
#include "PicturePatches.h"
#include "ScreenSetup.h"

#include "framework/SceneResource.h"
#include "framework/WidgetSounds.h"
#include "graphics/model/MeshInstance.h"
#include "resource/ResourceHandle.h"
#include "resource/XmlResource.h"
#include "script/ScriptInterface.h"
#include "script/ScriptResource.h"
#include "script/ScriptServer.h"
#include "sim/BuildingCatalogue.h"
#include "sim/Level.h"
#include "sim/MessageBubble.h"
#include "sim/PlayerProgress.h"
#include "sim/QuestManager.h"
#include "sim/ScreenServices.h"
#include "support/PlainScreenServices.h"
#include "text/TextManager.h"

#include <lua.hpp>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kLocationCells = 16 * 12;

struct sLocationNeeds
{
    std::string name;
    // The scene's look of the sea.
    std::string sea;
    std::string money;
    std::string workers;
    // The standing buildings' types, " owned" added for the player's.
    std::set<std::string> standing;
    // How many of the buildings not owned are offered.
    size_t offers;
    // The functions the level calls in its script.
    std::vector<std::string> functions;
};

// The functions every level script defines for the level to call.
std::vector<std::string> LevelFunctions(std::vector<std::string> own)
{
    std::vector<std::string> functions = {"Initialize", "on_game_started", "OnBuildComplete", "OnInsertTourist",
                                          "OnTimer"};
    functions.insert(functions.end(), own.begin(), own.end());
    return functions;
}

const std::vector<sLocationNeeds>& LocationTable()
{
    static const std::vector<sLocationNeeds> table = {
        {"location1", "sea", "3000", "4", {"hq owned"}, 0, LevelFunctions({"OnStoryRead"})},
        {"location2", "bay", "4000", "5",
         {"hq owned", "hotel_button_0 owned", "income_button_0 owned", "hotel_button_0", "ground_1"}, 2,
         LevelFunctions({"OnPostcardRead", "CanKiosk", "OnKiosk", "OnKioskDone"})},
        {"location3", "sea", "4000", "5", {"hq owned", "hotel_button_0 owned"}, 0, LevelFunctions({"OnBeachSearched"})},
        {"location4", "bay", "5000", "6", {"hq owned", "hotel_button_0 owned", "hotel_button_0"}, 1, LevelFunctions({})},
        {"location5", "sea", "5000", "6", {"hq owned", "hotel_button_0 owned", "hotel_button_0", "ground_1"}, 2,
         LevelFunctions({"OnShellsPaired"})},
        {"location6", "bay", "6000", "7", {"hq owned", "hotel_button_0 owned", "hotel_button_0", "ground_1"}, 2,
         LevelFunctions({"CanKiosk", "OnKiosk", "OnKioskDone"})},
    };
    return table;
}

std::string ScriptText(const std::string& location)
{
    std::ifstream file(RESORT_SOURCE_DIR "/content/data/scripts/" + location + ".lua");
    std::stringstream script;
    script << file.rdbuf();
    return script.str();
}

// The text ids a level script gives its goals: the last argument of each "set_task".
std::vector<std::string> GoalTextIds(const std::string& location)
{
    const std::string text = ScriptText(location);
    const std::regex task(R"re(set_task\([^)]*"([a-z_0-9]+)"\))re");
    std::vector<std::string> ids;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), task); match != std::sregex_iterator(); ++match)
        ids.push_back((*match)[1]);
    return ids;
}

// The task ids a level script sets: the first argument of each "set_task".
std::set<std::string> TaskIds(const std::string& location)
{
    const std::string text = ScriptText(location);
    const std::regex task(R"re(set_task\(\s*"([^"]*)")re");
    std::set<std::string> ids;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), task); match != std::sregex_iterator(); ++match)
        ids.insert((*match)[1]);
    return ids;
}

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
        m_scripts.clear();
        if (m_catalogue)
            DestroySingleton(m_catalogue);
        m_content.Close();
    }

    // Script files join a group only once the script server knows their kind.
    static void JoinScripts()
    {
        cScriptServer::Instance();
        cResourceManager::Instance()->RemoveGroup("data");
        cResourceManager::Instance()->AddGroup("data");
    }
    // The script's Lua state; null when it does not load.
    lua_State* LoadScript(const std::string& name)
    {
        JoinScripts();
        cResourceHandleOf<cScriptResource> script;
        if (!script.SetByName(name) || !script->GetInterface())
            return nullptr;
        m_scripts.push_back(script);
        return script->GetInterface()->GetState();
    }
    static void ExpectFunctions(lua_State* state, const std::vector<std::string>& functions)
    {
        for (const std::string& function : functions) {
            lua_getglobal(state, function.c_str());
            EXPECT_TRUE(lua_isfunction(state, -1)) << function;
            lua_pop(state, 1);
        }
    }

    cContentScene m_content;
    cBuildingCatalogue* m_catalogue = nullptr;
    std::vector<cResourceHandleOf<cScriptResource>> m_scripts;
};

TEST_F(LocationContentTest, EveryLocationSceneIsASixteenByTwelveFieldWithTheLevelMotions)
{
    for (const sLocationNeeds& location : LocationTable()) {
        SCOPED_TRACE(location.name);
        cSceneResourceHandle description;
        ASSERT_TRUE(description.SetByName(location.name));
        cGameObject* root = m_content.scene->CreateObject(description->Root(), m_content.scene->GetRoot());
        ASSERT_NE(root, nullptr);
        for (const std::string& child : {std::string("view"), std::string("lawn"), std::string("rim"), location.sea,
                                         std::string("counters"), std::string("field")})
            EXPECT_NE(root->FindChild(child), nullptr) << child;
        cGameObject* field = root->FindChild("field");
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->GetPropertyByName("width"), "16");
        EXPECT_EQ(field->GetPropertyByName("height"), "12");
        for (const char* motion : {"start", "fall", "appear"})
            EXPECT_GT(root->Motion().GetMaxNamedMotionLength(motion), 0.0f) << motion;
    }
}

// The sea strip moves from frame to frame while the lawn beside the field stays put.
TEST_F(LocationContentTest, EveryLocationsSeaMovesWhileItsLandStaysPut)
{
    // Screen pixels, rows from the top: inside every location's water rows, and on the lawn.
    constexpr uint32_t kSea[2] = {388, 592}, kLawn[2] = {48, 288};
    SetUpDefaultCamera();
    for (const sLocationNeeds& location : LocationTable()) {
        SCOPED_TRACE(location.name);
        cGameObject* root = m_content.Show(location.name);
        ASSERT_NE(root, nullptr);
        const TestImage before = m_content.Draw();
        m_content.scene->Update(0.5f);
        const TestImage after = m_content.Draw();
        EXPECT_GT(PatchChange(before, after, kSea[0], kSea[1]), 4.0);
        EXPECT_LT(PatchChange(before, after, kLawn[0], kLawn[1]), 0.5);
        root->SetVisible(false);
    }
}

// Every level plays these; a slot whose sound is missing stays silent without a word.
TEST_F(LocationContentTest, EverySoundSlotOfTheLevelNamesASoundOfTheContent)
{
    for (const auto& [slot, sound] : cLevel::SoundSlotTable()) {
        cSoundHandle handle;
        EXPECT_TRUE(handle.SetByName(sound)) << slot << " plays " << sound;
    }
}

// The dressing every level loads around its field draws, and lies clear of the field and its
// rim (x 182 to 842, y 134 to 634), where it would hide buildings and cells.
TEST_F(LocationContentTest, TheSharedDressingDrawsAroundTheFieldAndNeverOverIt)
{
    cGameObject* stuff = m_content.Show("stuff");
    ASSERT_NE(stuff, nullptr);
    ASSERT_FALSE(stuff->GetChildren().empty());
    stuff->UpdateTransforms(true, true);
    for (cGameObject* piece : stuff->GetChildren()) {
        SCOPED_TRACE(piece->GetName());
        const cMeshInstance* mesh = piece->GetVisual() ? piece->GetVisual()->GetMeshInstance() : nullptr;
        ASSERT_TRUE(mesh && mesh->GetPart());
        cBoundingBox box = piece->Transform().GetLocalBounds();
        ASSERT_FALSE(box.IsEmpty());
        box.Transform(piece->Transform().GetWorldMatrix());
        const bool clear = box.max.x <= 182.0f || box.min.x >= 842.0f || box.max.y <= 134.0f || box.min.y >= 634.0f;
        EXPECT_TRUE(clear) << box.min.x << " " << box.min.y << " to " << box.max.x << " " << box.max.y;
    }
}

// The guide's quest watches a click on the object marked "guide_flag": it needs a model to be hit.
TEST_F(LocationContentTest, TheBayShowsTheFlagTheGuideWatches)
{
    cSceneResourceHandle description;
    ASSERT_TRUE(description.SetByName("location2"));
    cGameObject* root = m_content.scene->CreateObject(description->Root(), m_content.scene->GetRoot());
    ASSERT_NE(root, nullptr);
    cGameObject* flag = root->FindChildByProperty("marker", "guide_flag");
    ASSERT_NE(flag, nullptr);
    ASSERT_NE(flag->GetVisual(), nullptr);
    ASSERT_NE(flag->GetVisual()->GetMeshInstance(), nullptr);
    EXPECT_NE(flag->GetVisual()->GetMeshInstance()->GetPart(), nullptr);
}

TEST_F(LocationContentTest, EveryDescriptionNamesCatalogueTypesCellsOfTheFieldAndOffersItsUnownedBuildings)
{
    m_catalogue = cBuildingCatalogue::Instance();
    for (const sLocationNeeds& location : LocationTable()) {
        SCOPED_TRACE(location.name);
        cResourceHandleOf<cXmlResource> description;
        ASSERT_TRUE(description.SetByName(location.name));
        const XmlNode& root = description->Document().GetRoot();

        const XmlNode* settings = root.FindChild("settings");
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(LocationAttribute(*settings, "money"), location.money);
        EXPECT_EQ(LocationAttribute(*settings, "workers"), location.workers);
        cSceneResourceHandle roads;
        EXPECT_TRUE(roads.SetByName(LocationAttribute(*settings, "road_load")));

        // Every type the level offers or stands has its record and its look.
        cSceneResourceHandle looks;
        ASSERT_TRUE(looks.SetByName("buildings"));
        // A name with "#" asks for an upgrade level of the type before it.
        const auto expectType = [&](const std::string& name) {
            const std::string type = name.substr(0, name.find('#'));
            EXPECT_NE(m_catalogue->GetConfig(type), nullptr) << type;
            EXPECT_TRUE(looks->FindRecord("buildings/" + type)) << type;
        };
        const XmlNode* available = root.FindChild("available_building_types");
        ASSERT_NE(available, nullptr);
        for (const XmlNode* type = available->GetFirstChild(); type; type = type->GetNextSibling())
            expectType(LocationAttribute(*type, "name"));

        const XmlNode* buildings = root.FindChild("buildings");
        ASSERT_NE(buildings, nullptr);
        std::set<std::string> standing;
        std::set<std::string> unowned;
        for (const XmlNode* building = buildings->GetFirstChild(); building; building = building->GetNextSibling()) {
            const std::string type = LocationAttribute(*building, "type");
            expectType(type);
            EXPECT_LT(std::stoi(LocationAttribute(*building, "index")), kLocationCells) << type;
            const bool owned = LocationAttribute(*building, "player_own") == "True";
            standing.insert(type + (owned ? " owned" : ""));
            if (!owned) {
                // A building the player buys costs what the description says.
                EXPECT_FALSE(LocationAttribute(*building, "cost").empty()) << type;
                unowned.insert(LocationAttribute(*building, "index"));
            }
        }
        EXPECT_EQ(standing, location.standing);

        const XmlNode* cells = root.FindChild("cells");
        ASSERT_NE(cells, nullptr);
        int workCells = 0;
        for (const XmlNode* cell = cells->GetFirstChild(); cell; cell = cell->GetNextSibling()) {
            EXPECT_LT(std::stoi(LocationAttribute(*cell, "index")), kLocationCells);
            for (const char* cellType : {"beach", "garden"})
                if (LocationAttribute(*cell, cellType) == "True") {
                    EXPECT_TRUE(m_catalogue->GetCellTypeValue(cellType).has_value()) << cellType;
                }
            workCells += LocationAttribute(*cell, "work") == "True" ? 1 : 0;
        }
        EXPECT_EQ(workCells, 1);

        // Only buildings not owned are offered, each at its own time.
        const XmlNode* events = root.FindChild("events");
        ASSERT_NE(events, nullptr);
        std::set<std::string> offered;
        std::set<std::string> times;
        for (const XmlNode* event = events->GetFirstChild(); event; event = event->GetNextSibling()) {
            EXPECT_EQ(LocationAttribute(*event, "type"), "building_sale");
            EXPECT_EQ(unowned.count(LocationAttribute(*event, "target")), 1u) << LocationAttribute(*event, "target");
            offered.insert(LocationAttribute(*event, "target"));
            times.insert(LocationAttribute(*event, "time"));
        }
        EXPECT_EQ(offered.size(), location.offers);
        EXPECT_EQ(times.size(), offered.size());
    }
}

TEST_F(LocationContentTest, EveryScriptDefinesTheFunctionsTheLevelCalls)
{
    for (const sLocationNeeds& location : LocationTable()) {
        SCOPED_TRACE(location.name);
        lua_State* state = LoadScript(location.name);
        ASSERT_NE(state, nullptr);
        ExpectFunctions(state, location.functions);
    }
}

// The delivery pages start every level empty: a level that makes no offers has nothing to buy.
TEST_F(LocationContentTest, EveryLevelMakesMaterialAndWorkerOffers)
{
    for (const sLocationNeeds& location : LocationTable()) {
        SCOPED_TRACE(location.name);
        const std::string text = ScriptText(location.name);
        EXPECT_NE(text.find("material_config(0,"), std::string::npos);
        EXPECT_NE(text.find("worker_config(0,"), std::string::npos);
    }
}

// A task past the third would show nowhere, and the level refuses it.
TEST_F(LocationContentTest, EveryScriptSetsNoMoreTasksThanTheScreenShows)
{
    for (const sLocationNeeds& location : LocationTable()) {
        const std::set<std::string> ids = TaskIds(location.name);
        EXPECT_FALSE(ids.empty()) << location.name;
        EXPECT_LE(ids.size(), iGoalsService::kMaxTasks) << location.name;
    }
}

// The goals' texts and the names of the types a level offers, as the goals window and the
// shop show them.
TEST_F(LocationContentTest, EveryTextKeyTheLocationsUseExists)
{
    ASSERT_NO_FATAL_FAILURE(cContentScene::LoadEnglishTexts());
    for (const sLocationNeeds& location : LocationTable()) {
        SCOPED_TRACE(location.name);
        std::vector<std::string> keys = GoalTextIds(location.name);
        EXPECT_FALSE(keys.empty());
        cResourceHandleOf<cXmlResource> description;
        ASSERT_TRUE(description.SetByName(location.name));
        const XmlNode* available = description->Document().GetRoot().FindChild("available_building_types");
        ASSERT_NE(available, nullptr);
        for (const XmlNode* type = available->GetFirstChild(); type; type = type->GetNextSibling()) {
            const std::string name = LocationAttribute(*type, "name");
            keys.push_back(name.substr(0, name.find('#')));
        }
        for (const std::string& key : keys)
            EXPECT_FALSE(TextManager::Instance()->GetText(key).empty()) << key;
    }
    // What the quests' forms show over the field.
    for (const std::string& key : cContentScene::TextIdsOf("data/scenes/quest_forms.resource"))
        EXPECT_FALSE(TextManager::Instance()->GetText(key).empty()) << key;
}

TEST_F(LocationContentTest, TheGuideQuestLoadsWithItsEventsAndCallbacks)
{
    lua_State* state = LoadScript("q_guide");
    ASSERT_NE(state, nullptr);
    ExpectFunctions(state, {"on_init", "on_level_start", "on_demand", "OnHelloRead", "OnFlagClicked"});
}

// Met in the bay: asked by the bay, the guide greets the player in its bubble; once that is
// read it watches the bay's flag, and the flag found, its progress is done.
TEST_F(LocationContentTest, TheGuideGreetsThenWatchesTheFlagOfTheBay)
{
    JoinScripts();
    cSceneResourceHandle bay;
    ASSERT_TRUE(bay.SetByName("location2"));
    ASSERT_NE(m_content.scene->CreateObject(bay->Root(), m_content.scene->GetRoot()), nullptr);
    cPlainScreenServices services(*m_content.scene->GetRoot());
    const cScopedScreenServices installed(&services);
    cPlayerProgress record;
    record.MakeCurrent();
    record.activeQuests = {"q_guide"};
    // Gone before the quest's script and the services.
    struct sQuests
    {
        cQuestManager* manager = cQuestManager::Instance();
        ~sQuests() { DestroySingleton(manager); }
    } quests;
    quests.manager->ReloadQuests();
    quests.manager->Update(0.0f);
    ASSERT_EQ(quests.manager->LoadedQuests(), std::vector<std::string>{"q_guide"});
    cMessageBubble* bubble = quests.manager->DialogForm("guide_bubble");
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->TextKey().empty()) << "the guide waits until the bay asks";

    cScriptInterface* guide = quests.manager->QuestScript("q_guide");
    ASSERT_NE(guide, nullptr);
    guide->CallFunction("on_demand");
    EXPECT_EQ(bubble->TextKey(), "guide_hello");
    EXPECT_EQ(bubble->Callbacks(), std::vector<std::string>{"OnHelloRead"});
    guide->CallFunction("OnHelloRead");
    EXPECT_EQ(record.questProgress["q_guide"], "flag");
    ASSERT_NE(quests.manager->WatchedObject(), nullptr);
    EXPECT_EQ(quests.manager->WatchedObject()->GetName(), "guide_flag");

    guide->CallFunction("OnFlagClicked");
    EXPECT_EQ(record.questProgress["q_guide"], "done");
    EXPECT_EQ(bubble->TextKey(), "guide_thanks");
}

} // namespace
