// The front end's content: the logos, the shade, the credits, the game's part of the main
// menu and the main script are there as the flow and the menu look them up, with their
// texts; every cursor look has its model; and the credits drawn against a golden image.
#include "../ContentScene.h"
#include "ScreenSetup.h"

#include "framework/CursorManager.h"
#include "framework/FrameworkUtils.h"
#include "framework/SceneLoading.h"
#include "graphics/TextureResource.h"
#include "graphics/text/DirectXGraphicsText.h"
#include "resource/ResourceHandle.h"
#include "resource/XmlResource.h"
#include "script/ScriptInterface.h"
#include "script/ScriptServer.h"
#include "sim/QuestManager.h"
#include "script/ScriptResource.h"
#include "support/GoldenImage.h"
#include "text/TextManager.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

class FlowContentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(m_content.Open());
        ASSERT_NO_FATAL_FAILURE(cContentScene::LoadEnglishTexts());
    }
    void TearDown() override
    {
        m_content.Close();
    }

    cContentScene m_content;
};

// Every picture under the object draws opaque black.
void ExpectDrawnBlack(cGameObject& object)
{
    if (object.GetVisual()) {
        const cColor& colour = object.Transform().GetWorldColor();
        EXPECT_EQ(colour.a, 1.0f) << object.GetName();
        EXPECT_LE(std::max({colour.r, colour.g, colour.b}), 0.05f) << object.GetName();
    }
    for (cGameObject* child : object.GetChildren())
        ExpectDrawnBlack(*child);
}

TEST_F(FlowContentTest, TheFrontEndScenesHoldWhatTheFlowAndTheMenuLookUp)
{
    for (const char* scene : {"quillmoors_logo", "tessaly_logo_splash", "default_logo", "shadow", "credits_kzt"}) {
        cGameObject* root = m_content.Show(scene);
        ASSERT_NE(root, nullptr) << scene;
        EXPECT_FALSE(root->GetChildren().empty()) << scene;
    }
    // The splash picture takes its texture on "logo".
    EXPECT_NE(m_content.Show("default_logo")->FindDescendant("logo"), nullptr);
    // The shade comes and goes quickly, and at its fullest it is black.
    cGameObject* shade = m_content.Show("shadow");
    for (const char* motion : {"appear", "disappear"}) {
        const float length = shade->Motion().GetMaxNamedMotionLength(motion);
        EXPECT_GT(length, 0.0f) << motion;
        EXPECT_LE(length, 0.5f) << motion;
    }
    shade->Motion().PlayMotion("appear");
    for (int frame = 0; frame < 10; ++frame)
        m_content.scene->Update(0.1f);
    ExpectDrawnBlack(*shade);
    for (const char* menuScene : {"mainmenu", "mainmenu_800x600"}) {
        SCOPED_TRACE(menuScene);
        cGameObject* menu = m_content.Show(menuScene);
        ASSERT_NE(menu, nullptr);
        for (const char* path : {"logo", "name", "copyright_kzt", "logo_a", "logo_na"})
            EXPECT_NE(menu->FindByPath(path), nullptr) << path;
        cGameObject* credits = menu->FindByPath("buttons/credits");
        ASSERT_NE(credits, nullptr);
        EXPECT_EQ(std::string(credits->TypeName()), "button");
        // The hover test needs the badge's shape.
        EXPECT_FALSE(menu->FindChild("logo_a")->Transform().CollisionShape().IsEmpty());
        for (const char* motion : {"working", "appear", "show_male", "show_female"})
            EXPECT_GT(menu->Motion().GetMaxNamedMotionLength(motion), 0.0f) << motion;
    }
    for (const char* texture : {"logo_a", "logo_na"})
        EXPECT_NE(cTextureResource::TypeRegistry().Find(texture), nullptr) << texture;
}

TEST_F(FlowContentTest, EveryTextOfTheFrontEndIsInTheEnglishTexts)
{
    std::vector<std::string> keys = {"exit_title", "quit_game", "copyright_kzt", "menu_credits"};
    for (const std::string& id : cContentScene::TextIdsOf("data/scenes/screens.resource"))
        keys.push_back(id);
    for (const std::string& key : keys)
        EXPECT_FALSE(TextManager::Instance()->GetText(key).empty()) << key;
}

TEST_F(FlowContentTest, TheMainScriptDefinesWhatTheGameCalls)
{
    // Scripts join the content once the script server is there; the chunk's commands too.
    cScriptServer::Instance();
    // Gone after the script, so that no later test finds this one's quests.
    struct sQuests
    {
        cQuestManager* manager = cQuestManager::Instance();
        ~sQuests() { DestroySingleton(manager); }
    } quests;
    cResourceManager::Instance()->RemoveGroup("data");
    cResourceManager::Instance()->AddGroup("data");
    cResourceHandleOf<cScriptResource> script;
    ASSERT_TRUE(script.SetByName("main"));
    ASSERT_NE(script->GetInterface(), nullptr);
    for (const char* function : {"main", "on_start"})
    {
        lua_State* state = script->GetInterface()->GetState();
        lua_getglobal(state, function);
        EXPECT_TRUE(lua_isfunction(state, -1)) << function;
        lua_pop(state, 1);
    }
}

// The tool cursor asks for these three looks; each must be a picture of its own.
TEST_F(FlowContentTest, TheConfigurationGivesEveryCursorLookItsOwnModel)
{
    auto* cursors = new cCursorManager();
    cFrameworkUtils::InitEngine("pc");
    std::set<const sGScenePart*> parts;
    for (const char* name : {"cursor", "road", "demolish"}) {
        cursors->SetCursor(name);
        cursors->Update(0);
        ASSERT_EQ(cursors->GetCurrentName(), name);
        const cMeshInstance* model = cursors->GetCurrentModel();
        ASSERT_NE(model, nullptr) << name;
        EXPECT_NE(model->GetPart(), nullptr) << name;
        parts.insert(model->GetPart());
    }
    EXPECT_EQ(parts.size(), 3u);
    DestroySingleton(cursors);
}

TEST_F(FlowContentTest, TheCreditsLookAsDrawn)
{
    cContentScene::AddGameFonts();
    SetUpDefaultCamera();
    auto* credits = new cGameObject("credits_kzt", m_content.scene->GetDefaultCamera());
    ASSERT_TRUE(LoadSceneInto(*credits, "credits_kzt"));
    EXPECT_TRUE(MatchesGoldenImage(m_content.Draw(192, 64, 640, 640), "screen_credits"));
}

}  // namespace
