// The title screen's scenes in the content folder: every child that the main menu, its
// windows and the shared message boxes look up by name is there, of the type they drive,
// and every text they show is in the English texts.
#include "ContentScene.h"

#include "framework/GameEditBox.h"
#include "framework/SceneResource.h"
#include "resource/ResourceHandle.h"
#include "resource/XmlResource.h"
#include "text/TextManager.h"

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct sMenuNeeds
{
    std::string scene;
    // Paths below the scene's root object, each with the type the window drives it as
    // ("" for any type).
    std::vector<std::pair<std::string, std::string>> paths;
    // Names found anywhere below the root.
    std::vector<std::string> descendants;
    // Motions played on the whole subtree.
    std::vector<std::string> motions;
};

std::vector<sMenuNeeds> MenuNeedsTable()
{
    std::vector<sMenuNeeds> table;
    // The welcome line hangs under the text parent; every button is in the keyboard's group.
    for (const char* scene : {"mainmenu", "mainmenu_800x600"})
        table.push_back({scene,
                         {{"text_parent/text_profile_welcome", "text"},
                          {"buttons", "focus_group"},
                          {"buttons/text_profile_select", "button"},
                          {"buttons/appstore", "button"},
                          {"buttons/more_games", "button"},
                          {"buttons/more_games/mark", ""},
                          {"buttons/credits", "button"}},
                         {"start", "options", "quit", "jump", "rating"},
                         {"start", "game_start"}});
    sMenuNeeds options{"options", {{"window_options", "focus_group"}}, {}, {}};
    for (const char* slider : {"sound", "music"}) {
        options.paths.push_back({std::string("window_options/") + slider, "slider"});
        for (const char* step : {"/plus", "/minus"})
            options.paths.push_back({std::string("window_options/") + slider + step, "button"});
    }
    for (const char* box : {"fullscreen", "system_cursor", "low_quality"})
        options.paths.push_back({std::string("window_options/") + box, "checkbox"});
    options.paths.push_back({"window_options/close", "button"});
    table.push_back(options);
    sMenuNeeds profiles{"profile_menu", {{"window_users", ""}}, {}, {}};
    for (int row = 0; row < 5; ++row) {
        const std::string name = "window_users/user_text_" + std::to_string(row);
        profiles.paths.push_back({name, "menu_item"});
        profiles.paths.push_back({name + "_picture/logo", "icon_switcher"});
        for (int page = 1; page <= 4; ++page)
            profiles.paths.push_back({name + "_picture/logo/logo_" + std::to_string(page), ""});
    }
    for (const char* button : {"create", "rename", "delete", "ok"})
        profiles.paths.push_back({std::string("window_users/") + button, "button"});
    table.push_back(profiles);
    table.push_back({"window_rating", {}, {"rate_now", "cancel"}, {}});
    table.push_back({"mb_ok",
                     {{"window_profile_small/text_title", "text"},
                      {"window_profile_small/text_window", "text"},
                      {"window_profile_small/ok", "button"}},
                     {},
                     {}});
    table.push_back({"mb_yn",
                     {{"window_profile_small/text_title", "text"},
                      {"window_profile_small/text_window", "text"},
                      {"window_profile_small/yes", "button"},
                      {"window_profile_small/no", "button"}},
                     {},
                     {}});
    table.push_back({"edit_box",
                     {{"window_profile_small_q/text_title", "text"},
                      {"window_profile_small_q/text_window", "text"},
                      {"window_profile_small_q/ok", "button"},
                      {"window_profile_small_q/cancel", "button"},
                      {"window_profile_small_q/edit_box", "editbox"},
                      {"window_profile_small_q/male", "checkbox"},
                      {"window_profile_small_q/logo", ""},
                      {"window_profile_small_q/logo/logo_4", ""}},
                     {},
                     {}});
    return table;
}

// The keys the window title, the menu windows and the profile manager's notices look up.
constexpr const char* kTextKeys[] = {
    "game_title", "profile_welcome_0", "profile_welcome_1", "sound_error_title", "sound_error_text", "enter_title",
    "enter_your_name", "exit_title", "quit_game", "window_mode_title", "window_mode_text", "player",
    "name_conflict_title", "name_conflict_text", "delete_profile_title", "delete_profile_text_0",
    "delete_profile_text_1", "rename", "rename_title", "save_slots_title", "profile/messages/profile_damaged_title",
    "profile/messages/slot_damaged_title", "profile/messages/slot_damaged_text",
    "profile/messages/profile_save_failed_title", "profile/messages/profile_save_failed_text",
    "profile/messages/profile_switch_failed_text", "profile/messages/profile_quit_unsaved_text",
    "profile/messages/profile_partly_read_text", "profile/messages/profile_unreadable_title",
    "profile/messages/profile_unreadable_text", "profile/messages/profile_list_unreadable_title",
    "profile/messages/profile_list_unreadable_text", "profile/messages/profile_rename_failed_title",
    "profile/messages/profile_rename_failed_text", "profile/messages/instance_unlocked_title",
    "profile/messages/instance_unlocked_text",
    "profile/messages/profile_create_failed_title", "profile/messages/profile_create_failed_text",
    "profile/messages/profile_create_unswitched_text", "profile/messages/profile_delete_failed_title",
    "profile/messages/profile_delete_failed_text",
};

class MenuContentTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(m_content.Open()); }
    void TearDown() override
    {
        m_content.Close();
    }
    cGameObject* Show(const std::string& scene) { return m_content.Show(scene); }

    cContentScene m_content;
};

// Help and high score only fire events that nothing in the game answers: a player would
// click them and see nothing happen, so the title screen does not offer them.
TEST_F(MenuContentTest, TheTitleScreenOffersNoButtonThatNothingAnswers)
{
    for (const char* scene : {"mainmenu", "mainmenu_800x600"}) {
        cGameObject* root = Show(scene);
        ASSERT_NE(root, nullptr) << scene;
        for (const char* button : {"help", "high_score"})
            EXPECT_EQ(root->FindDescendant(button), nullptr) << scene << ": " << button;
    }
}

TEST_F(MenuContentTest, EveryMenuSceneHoldsTheChildrenItsWindowLooksUpByName)
{
    for (const sMenuNeeds& needs : MenuNeedsTable()) {
        SCOPED_TRACE(needs.scene);
        cGameObject* root = Show(needs.scene);
        ASSERT_NE(root, nullptr);
        EXPECT_FALSE(root->GetChildren().empty());
        for (const auto& [path, type] : needs.paths) {
            cGameObject* object = root->FindByPath(path);
            ASSERT_NE(object, nullptr) << path;
            if (!type.empty()) {
                EXPECT_EQ(std::string(object->TypeName()), type) << path;
            }
        }
        for (const std::string& name : needs.descendants) {
            cGameObject* button = root->FindDescendant(name);
            ASSERT_NE(button, nullptr) << name;
            EXPECT_EQ(std::string(button->TypeName()), "button") << name;
        }
        for (const std::string& motion : needs.motions)
            EXPECT_GT(root->Motion().GetMaxNamedMotionLength(motion), 0.0f) << motion;
    }
}

// A box's text wraps at the width of its text area: that area stays on the panel's cream,
// inside the wooden frame (1/16 of the panel's width on each side), or a long line runs
// over the frame.
TEST_F(MenuContentTest, AMessageBoxWrapsItsTextInsideThePanelsFrame)
{
    for (const char* scene : {"mb_ok", "mb_yn"}) {
        SCOPED_TRACE(scene);
        cGameObject* root = Show(scene);
        ASSERT_NE(root, nullptr);
        cGameObject* panel = root->FindByPath("window_profile_small/panel");
        cGameObject* text = root->FindByPath("window_profile_small/text_window");
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(text, nullptr);
        const auto halfWidth = [](cGameObject* object) {
            const cBoundingBox& box = object->Transform().GetLocalBounds();
            return (box.max.x - box.min.x) / 2.0f * object->Transform().GetLocalMatrix().m[0][0];
        };
        const float panelHalf = halfWidth(panel);
        EXPECT_LE(halfWidth(text), panelHalf - panelHalf / 8.0f);
    }
}

TEST_F(MenuContentTest, TheListCanBePagedAndItsCreateButtonCanTurnIntoRename)
{
    cGameObject* menu = Show("profile_menu");
    ASSERT_NE(menu, nullptr);
    cGameObject* list = menu->FindChild("window_users");
    ASSERT_NE(list, nullptr);
    // Further pages stand one list width apart and take as many rows as the first.
    const cBoundingBox& box = list->Transform().GetLocalBounds();
    EXPECT_GT(box.max.x - box.min.x, 0.0f);
    EXPECT_EQ(list->FindChild("user_text_5"), nullptr);
    cGameObject* create = list->FindChild("create");
    ASSERT_NE(create, nullptr);
    ASSERT_FALSE(create->GetChildren().empty());
    EXPECT_EQ(std::string(create->GetChildren().front()->TypeName()), "text");
    // A row shows one picture at a time, beside the row: under it the picture would take
    // the row's dark text colour.
    cGameObject* logo = list->FindByPath("user_text_0_picture/logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_LT(list->FindChild("user_text_0")->Transform().GetWorldColor().r, 0.5f);
    EXPECT_EQ(logo->Transform().GetWorldColor().r, 1.0f);
    int shown = 0;
    for (cGameObject* page : logo->GetChildren())
        shown += page->IsVisible() ? 1 : 0;
    EXPECT_EQ(shown, 1);
}

// Names with a space and in the Latin, Greek and Cyrillic letters of real keyboards; a
// letter the font lacks is refused with a sound a player hears.
TEST_F(MenuContentTest, TheNameFieldTakesSixteenCharactersOfEveryTypedScript)
{
    cContentScene::AddGameFonts();
    cGameObject* box = Show("edit_box");
    ASSERT_NE(box, nullptr);
    auto* field = dynamic_cast<cGameEditBox*>(box->FindByPath("window_profile_small_q/edit_box"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetPropertyByName("max_length"), "16");
    for (const char16_t* name : {u"Bart Maximilian", u"\u0141ucja \u017Bak", u"Nguy\u1EC5n V\u0103n",
                                 u"\u0415\u043B\u0435\u043D\u0430 \u0401\u0436\u0438\u043A\u043E\u0432\u0430",
                                 u"\u0406\u0432\u0430\u043D \u0490\u0454\u0457",
                                 u"\u0395\u03BB\u03AD\u03BD\u03B7 \u03A9\u03C8", u"\u05D3\u05E0\u05D4"})
        for (const char16_t* c = name; *c; ++c)
            EXPECT_TRUE(field->Text().HasGlyph(*c)) << int(*c);
    cResourceHandleOf<cSoundResource> refused;
    EXPECT_TRUE(refused.SetByName("key_refused"));
}

TEST_F(MenuContentTest, EveryTextTheMenusShowIsInTheEnglishTexts)
{
    ASSERT_NO_FATAL_FAILURE(cContentScene::LoadEnglishTexts());
    std::vector<std::string> keys(std::begin(kTextKeys), std::end(kTextKeys));
    // And every caption of the menu scenes.
    for (const std::string& id : cContentScene::TextIdsOf("data/scenes/menus.resource"))
        keys.push_back(id);
    EXPECT_GT(keys.size(), std::size(kTextKeys));
    for (const std::string& key : keys)
        EXPECT_FALSE(TextManager::Instance()->GetText(key).empty()) << key;
}

}  // namespace
