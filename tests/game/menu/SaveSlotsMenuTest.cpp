/*
 * Drives a cSaveSlotsMenu against a real profile and slot files on disk, pressing its rows and
 * buttons by firing "on_click". The fixture registers the menu's scene and makes a temporary user
 * folder current; a test then calls StartWithSlots, MakeMenu and Show in that order. Whether a
 * slot was loaded is read from the profile's m_generation: it starts as 'B' and becomes 'A' once a
 * slot's data replaces it.
 */
#include "framework/SceneManager.h"
#include "io/CurrentFolder.h"
#include "menu/SaveSlotsMenu.h"
#include "profile/ProfileFixture.h"
#include "support/SceneFixtures.h"

#include <filesystem>

namespace {

// The menu has three rows here, so two slots leave the third row off. The child of "create" is the
// label whose text id the menu changes to "rename".
const char* const kProfileMenuXml = R"(<resource type="scene_resource" name="profile_menu"><object name="window_users">
    <object name="user_text_0"/><object name="user_text_1"/><object name="user_text_2"/>
    <button name="create"><object name="label"/></button><button name="delete"/><button name="ok"/>
  </object></resource>)";

// The real profile manager in a temporary user folder, whose working folder holds the slots.
class cSaveSlotsMenuTest : public cProfileFixture
{
protected:
    // The base fixture goes first because m_user, whose folder is used below, comes from it.
    void SetUp() override
    {
        cProfileFixture::SetUp();
        m_scenes = new cSceneManager(sSceneSetup{false});
        m_scene = CompileSceneXml(kProfileMenuXml);
        m_scene->Register();
        PushCurrentFolder(m_user.Root().Path());
        std::filesystem::create_directories(SlotFolder());
    }
    void TearDown() override
    {
        // The scene manager, whose root holds the menu, goes while the menu's scene is still
        // registered. The folder pushed in SetUp is popped and the cheat flag cleared before the
        // base fixture ends.
        DestroySingleton(m_scenes);
        m_scene->Unregister();
        PopCurrentFolder();
        Manager()->SetCheatMode(false);
        cProfileFixture::TearDown();
    }
    std::string SlotFolder() const { return m_user.Root().Path() + "/SaveSlots"; }
    // Bob is current, with generation 'B'; the slots are read only with the cheat flag.
    void StartWithSlots(std::initializer_list<const char16_t*> slots)
    {
        WriteSaveSlots(SlotFolder(), 1, slots);
        // Set before Start, so the flag is already right when the manager starts; an empty list
        // leaves it off.
        Manager()->SetCheatMode(slots.size() > 0);
        Start();
        ASSERT_TRUE(Manager()->CreateProfile(u"Bob"));
        ASSERT_TRUE(Manager()->SelectProfile(u"Bob"));
        // Only possible after SelectProfile, since the mark is put on the current profile.
        CurrentTestProfile()->m_generation = 'B';
    }
    cSaveSlotsMenu* MakeMenu()
    {
        // Made without a parent; after one update of zero seconds the menu must hang under the
        // scene root.
        auto* menu = new cSaveSlotsMenu("save_slots_menu", nullptr);
        m_scenes->Update(0.0f);
        EXPECT_EQ(menu->GetParent(), m_scenes->GetRoot());
        return menu;
    }
    static void Click(cGameObject* object) { object->FireEvent("on_click"); }
    static std::vector<bool> RowsEnabled(const cSaveSlotsMenu& menu)
    {
        std::vector<bool> enabled;
        for (cGameObject* row : menu.GetRows())
            enabled.push_back(row->IsEnabled());
        return enabled;
    }

    cSceneManager* m_scenes = nullptr;
    std::unique_ptr<cSceneResource> m_scene;
};

TEST_F(cSaveSlotsMenuTest, WithoutSlotsEveryRowIsOffAndOkOnlyCloses)
{
    StartWithSlots({});
    cSaveSlotsMenu* menu = MakeMenu();
    menu->Show();
    EXPECT_EQ(menu->GetState(), cGameForm::STATE_APPEARING);
    EXPECT_EQ(RowsEnabled(*menu), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(menu->GetRenameButton(), menu->GetCreateButton()) << "create serves as rename";
    EXPECT_EQ(menu->GetCreateButton()->GetChildren().front()->GetPropertyByName("text_id"), "rename");
    EXPECT_FALSE(menu->GetRenameButton()->IsEnabled());
    EXPECT_FALSE(menu->GetDeleteButton()->IsEnabled());

    // Nothing is selected, so ok closes the form and the generation stays 'B'.
    Click(menu->GetContainer()->FindChild("ok"));
    EXPECT_EQ(menu->GetState(), cGameForm::STATE_DISAPPEARING);
    EXPECT_EQ(CurrentTestProfile()->m_generation, uint32_t('B'));
}

TEST_F(cSaveSlotsMenuTest, OkLoadsTheChosenSlotAndEveryShowSelectsTheFirst)
{
    StartWithSlots({u"Beach", u"Alps"});
    cSaveSlotsMenu* menu = MakeMenu();
    menu->Show();
    EXPECT_EQ(menu->GetSelected(), u"Beach");
    EXPECT_EQ(RowsEnabled(*menu), (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(menu->GetDeleteButton()->IsEnabled());

    // Row 1 is the second slot, so loading it shows that ok follows the click and not the default
    // first row.
    Click(menu->GetRows()[1]);
    EXPECT_EQ(menu->GetSelected(), u"Alps");
    Click(menu->GetContainer()->FindChild("ok"));
    EXPECT_EQ(menu->GetState(), cGameForm::STATE_DISAPPEARING);
    EXPECT_EQ(CurrentTestProfile()->m_generation, uint32_t('A')) << "the slot's game data is loaded";

    // Alps was the last choice, yet showing the menu again goes back to the first slot.
    menu->Show();
    EXPECT_EQ(menu->GetSelected(), u"Beach");
}

} // namespace
