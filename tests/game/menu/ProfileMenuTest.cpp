// The profile screen over a profile manager in a temporary per-user folder: the list's
// dialog chains driven through the shared message boxes with keys, and the files the
// manager keeps afterwards, read back by a restarted manager.
#include "framework/TextWidgetFixture.h"

#include "config/Config.h"
#include "config/UserDataFolder.h"
#include "framework/GameEditBox.h"
#include "framework/GameMenuItem.h"
#include "framework/GameText.h"
#include "framework/MessageBoxes.h"
#include "framework/SceneLoading.h"
#include "menu/NameList.h"
#include "menu/ProfileMenu.h"
#include "profile/ProfileFile.h"
#include "profile/ProfileManager.h"
#include "profile/ProfileTestKit.h"
#include "screens/GameWidgetTypes.h"
#include "screens/ProfileNoticeBox.h"
#include "sim/ProfileNotices.h"
#include "support/SceneFixtures.h"
#include "text/TextManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string RowXml(int index)
{
    return "<menu_item name=\"user_text_" + std::to_string(index) + "\" font_id=\"71\"><object name=\"logo\"/></menu_item>";
}

std::string ProfileMenuXml(const std::string& name, bool withRename)
{
    std::string xml = R"(<resource type="scene_resource" name=")" + name + R"("><object name="backdrop">
                           <object name="window_users">)";
    for (int index = 0; index < 5; ++index)
        xml += RowXml(index);
    xml += R"(<button name="create"><text name="caption" text_id="create"/></button>)";
    if (withRename)
        xml += R"(<button name="rename"/>)";
    return xml + R"(<button name="delete"/><button name="ok"/></object></object></resource>)";
}

constexpr const char* kBoxScenes[] = {
    R"(<resource type="scene_resource" name="mb_ok"><object name="window_profile_small">
         <text name="text_title"/><text name="text_window"/><button name="ok"/></object></resource>)",
    R"(<resource type="scene_resource" name="mb_yn"><object name="window_profile_small">
         <text name="text_title"/><text name="text_window"/><button name="yes"/><button name="no"/>
       </object></resource>)",
    R"(<resource type="scene_resource" name="edit_box"><object name="window_profile_small_q">
         <text name="text_title"/><text name="text_window"/><button name="ok"/><button name="cancel"/>
         <editbox name="edit_box" font_id="71"/><checkbox name="male"/><text name="label_male"/>
         <icon_switcher name="logo"><object name="logo_1"/><object name="logo_2"/></icon_switcher>
         <text name="label_logo"/></object></resource>)",
};

std::string Joined(const std::vector<WideString>& names)
{
    std::string text;
    for (const WideString& name : names)
        text += (text.empty() ? "" : ",") + WideToUtf8(name);
    return text;
}

std::vector<WideString> Split(const std::string& text)
{
    std::vector<WideString> names;
    std::stringstream stream(text);
    for (std::string name; std::getline(stream, name, ',');)
        names.push_back(Utf8ToWide(name));
    return names;
}

void NoteCreated(const WideString*) {}

// What the game does with a player just made: it becomes current.
void SelectCreated(const WideString* name)
{
    cProfileManager::Instance()->SelectProfile(*name);
}

class cProfileMenuTest : public cTextWidgetFixture
{
protected:
    void SetUp() override
    {
        cTextWidgetFixture::SetUp();
        if (Manager()->Factory().FindType("icon_switcher") < 0)
            RegisterGameWidgetTypes(Manager()->Factory());
        for (const char* xml : kBoxScenes)
            Register(xml);
        Register(ProfileMenuXml("profile_menu", true));
        cMessageBoxes::Create();
        cConfig::Instance()->SetValue("short_name", "pm");
        ASSERT_TRUE(cConfig::Instance()->Load());
        StartProfiles();
    }
    void TearDown() override
    {
        ProfileManager()->Shutdown();
        cTextWidgetFixture::TearDown();
        for (auto& scene : m_scenes)
            scene->Unregister();
    }

    static cProfileManager* ProfileManager() { return cProfileManager::Instance(); }
    void StartProfiles()
    {
        ProfileManager()->Shutdown();
        ProfileManager()->Init(&CreateTestProfile, &m_global, 1, 1);
        // As the game does: the list is written as each profile is made.
        ProfileManager()->SetProfileCreatedHandler(MakeDelegate(&NoteCreated));
    }
    void Register(const std::string& xml)
    {
        m_scenes.push_back(CompileSceneXml(xml));
        m_scenes.back()->Register();
    }
    // Profiles made before the menu, the first one current and saved; the menu shown.
    cProfileMenu* OpenMenu(const std::string& profiles)
    {
        for (const WideString& name : Split(profiles))
            EXPECT_TRUE(ProfileManager()->CreateProfile(name));
        if (!profiles.empty()) {
            ProfileManager()->SelectProfile(Split(profiles).front());
            EXPECT_TRUE(ProfileManager()->GetCurrentProfile()->Save());
        }
        auto* menu = new cProfileMenu("ignored", nullptr);
        Update(0.0f);
        menu->Show();
        return menu;
    }
    cGameObject* Users(cProfileMenu* menu) { return menu->FindDescendant("window_users"); }
    cGameEditBox* Field()
    {
        return static_cast<cGameEditBox*>(cMessageBoxes::Edit()->FindByPath(cEditMessageBox::kField));
    }
    void PressKey(uint8_t code)
    {
        Key(code, true);
        Frame();
        Key(code, false);
        Frame();
    }
    // Steps: a button or row name ("create", "row_2") is clicked; "type=X" fills the edit
    // box; "enter" and "escape" are keys; "accept" answers the edit box through its button;
    // "full_disk" leaves no write able to finish; "unlisted=X" leaves a file of X's that the
    // list does not name, as another copy of the game may.
    void Run(cProfileMenu* menu, const std::vector<std::string>& steps)
    {
        for (const std::string& step : steps) {
            if (step.rfind("type=", 0) == 0)
                Field()->SetPropertyByName("text", step.substr(5));
            else if (step == "enter")
                PressKey(kEnter);
            else if (step == "escape")
                PressKey(kEscape);
            else if (step == "full_disk")
                std::filesystem::create_directory(m_user.GameFolder("pm") + "/temp_file");
            else if (step.rfind("unlisted=", 0) == 0)
                std::ofstream(ProfileFile(step.substr(9))) << "left over";
            else if (step == "accept")
                cMessageBoxes::Edit()->OnAcceptClick(nullptr);
            else if (step.rfind("row_", 0) == 0)
                menu->GetRows().at(std::stoul(step.substr(4)))->FireEvent("on_click");
            else
                Users(menu)->FindChild(step)->FireEvent("on_click");
        }
    }
    // Which box is up: "edit:<its text>", "ok", "yesno", or "".
    static std::string BoxUp()
    {
        if (cMessageBoxes::Edit()->IsUp())
            return "edit:" + WideToUtf8(cMessageBoxes::Edit()->GetText());
        if (cMessageBoxes::Ok()->IsUp())
            return "ok";
        return cMessageBoxes::YesNo()->IsUp() ? "yesno" : "";
    }
    std::string ProfileFile(const std::string& name) const
    {
        return m_user.GameFolder("pm") + "/" + ProfileFileName(Utf8ToWide(name), true);
    }

    cUserDataFolder m_user;
    cTestGlobalData m_global;

private:
    std::vector<std::unique_ptr<cSceneResource>> m_scenes;
};

// One dialog chain: the profiles before, the steps, then the list, its selection, the
// box left up, and the profiles a restarted manager reads from the files.
struct sChainCase
{
    const char* label;
    const char* profiles;
    std::vector<std::string> steps;
    const char* listed;
    const char* selected;
    const char* box;
    const char* stored;
};

TEST_F(cProfileMenuTest, DialogChainsChangeTheListAndTheStoredProfiles)
{
    const sChainCase cases[] = {
        {"create a free name", "Ann", {"create", "type=Bob", "enter"}, "Ann,Bob", "Bob", "", "Ann,Bob"},
        {"create a taken name reopens with the typed text", "Ann", {"create", "type=Ann", "enter"}, "Ann", "Ann",
         "ok", "Ann"},
        {"the conflict box's ok reopens the prompt", "Ann", {"create", "type=ann", "enter", "enter"}, "Ann", "Ann",
         "edit:ann", "Ann"},
        {"corrected after the conflict", "Ann",
         {"create", "type=Ann", "enter", "enter", "type=Cy", "enter"}, "Ann,Cy", "Cy", "", "Ann,Cy"},
        {"a name with a control character is refused", "Ann", {"create", "type=A\tB", "enter"}, "Ann", "Ann", "ok",
         "Ann"},
        {"empty name with names does nothing", "Ann", {"create", "accept"}, "Ann", "Ann", "", "Ann"},
        {"empty name with no names makes Player", "", {"create", "accept"}, "Player", "Player", "", "Player"},
        {"cancel with names does nothing", "Ann", {"create", "escape"}, "Ann", "Ann", "", "Ann"},
        {"cancel with no names asks to quit", "", {"create", "escape"}, "", "", "yesno", ""},
        {"no to the quit question reopens the prompt", "", {"create", "type=Dee", "escape", "escape"}, "", "",
         "edit:Dee", ""},
        {"rename", "Ann,Bob", {"rename", "type=Cy", "enter"}, "Cy,Bob", "Cy", "", "Bob,Cy"},
        {"a rename the disk refuses keeps the old name", "Ann,Bob", {"full_disk", "rename", "type=Cy", "enter"},
         "Ann,Bob", "Ann", "", "Ann,Bob"},
        {"a delete the list cannot record keeps the name", "Ann,Bob", {"full_disk", "delete", "enter"}, "Ann,Bob",
         "Ann", "", "Ann,Bob"},
        // The left-over file is listed again at the next start.
        {"a creation the disk refuses selects nothing new", "Ann,Bob",
         {"unlisted=Cy", "full_disk", "create", "type=Cy", "enter"}, "Ann,Bob", "Ann", "", "Ann,Bob,Cy"},
        {"rename offers the selection", "Ann,Bob", {"row_1", "rename"}, "Ann,Bob", "Bob", "edit:Bob", "Ann,Bob"},
        {"rename to the same name does nothing", "Ann", {"rename", "enter"}, "Ann", "Ann", "", "Ann"},
        {"rename in letter case only is a conflict", "Ann", {"rename", "type=ANN", "enter"}, "Ann", "Ann", "ok",
         "Ann"},
        {"rename conflict reopens with the typed text", "Ann,Bob", {"rename", "type=bob", "enter", "enter"},
         "Ann,Bob", "Ann", "edit:bob", "Ann,Bob"},
        {"rename to empty is a conflict", "Ann", {"rename", "type=  ", "accept", "enter"}, "Ann", "Ann", "edit:",
         "Ann"},
        {"delete selects the name after", "Ann,Bob,Cy", {"delete", "enter"}, "Bob,Cy", "Bob", "", "Bob,Cy"},
        {"delete of the last selects the one before", "Ann,Bob,Cy", {"row_2", "delete", "enter"}, "Ann,Bob", "Bob",
         "", "Ann,Bob"},
        {"delete answered no keeps the name", "Ann,Bob", {"delete", "escape"}, "Ann,Bob", "Ann", "", "Ann,Bob"},
        {"delete of the only name opens the create prompt", "Ann", {"delete", "enter"}, "", "", "edit:", ""},
        {"deleted then recreated", "Ann", {"delete", "enter", "type=Eve", "enter"}, "Eve", "Eve", "", "Eve"},
        {"a row without a name changes nothing", "Ann,Bob", {"row_3"}, "Ann,Bob", "Ann", "", "Ann,Bob"},
    };
    for (const sChainCase& test : cases) {
        SCOPED_TRACE(test.label);
        cProfileMenu* menu = OpenMenu(test.profiles);
        Run(menu, test.steps);
        EXPECT_EQ(Joined(menu->GetNames()), test.listed);
        EXPECT_EQ(WideToUtf8(menu->GetSelected()), test.selected);
        EXPECT_EQ(BoxUp(), test.box);
        // The file of the profile current before follows it; the files of names gone are gone.
        const std::string current = WideToUtf8(ProfileManager()->GetCurrentProfileName());
        if (!current.empty()) {
            EXPECT_TRUE(std::filesystem::exists(ProfileFile(current)));
        }
        const std::vector<WideString> kept = Split(test.stored);
        for (const WideString& name : Split(test.profiles))
            if (std::find(kept.begin(), kept.end(), name) == kept.end()) {
                EXPECT_FALSE(std::filesystem::exists(ProfileFile(WideToUtf8(name)))) << WideToUtf8(name);
            }
        StartProfiles();
        std::vector<WideString> stored;
        ProfileManager()->GetProfileNames(stored);
        EXPECT_EQ(Joined(stored), test.stored);
        // Every test case on a clean folder and scene.
        cMessageBoxes::HideAll();
        ProfileManager()->Shutdown();
        std::filesystem::remove_all(m_user.GameFolder("pm"));
        ASSERT_TRUE(cConfig::Instance()->Load());
        StartProfiles();
        delete menu;
    }
}

// A rename asks for the name alone under its own title; the boy box and the picture
// come back for the next new player.
TEST_F(cProfileMenuTest, TheRenamePromptAsksForTheNameAloneUnderItsOwnTitle)
{
    TextManager::Instance()->SetText("default", "default", "enter_title", u"New player");
    TextManager::Instance()->SetText("default", "default", "rename_title", u"Rename player");
    cProfileMenu* menu = OpenMenu("Ann");
    cGameObject* window = cMessageBoxes::Edit()->FindChild("window_profile_small_q");
    const auto shown = [&] {
        auto* text = static_cast<cGameText*>(cMessageBoxes::Edit()->FindByPath(cEditMessageBox::kTitle));
        std::string title = WideToUtf8(text->Text().GetText());
        for (const char* name : {"male", "label_male", "logo", "label_logo"})
            title += window->FindChild(name)->IsVisible() ? std::string(" +") + name : "";
        return title;
    };
    Run(menu, {"rename"});
    EXPECT_EQ(shown(), "Rename player");
    Run(menu, {"escape", "create"});
    EXPECT_EQ(shown(), "New player +male +label_male +logo +label_logo");
    cMessageBoxes::HideAll();
    delete menu;
}

// Each new player starts from the box's defaults, whatever the one before chose; the
// prompt reopened after a taken name keeps the choices of this one.
TEST_F(cProfileMenuTest, EachNewPlayerPromptStartsFromTheDefaults)
{
    cProfileMenu* menu = OpenMenu("Ann");
    cGameObject* window = cMessageBoxes::Edit()->FindChild("window_profile_small_q");
    cGameObject* male = window->FindChild("male");
    cGameObject* logo = window->FindChild("logo");
    const auto choices = [&] { return male->GetPropertyByName("checked") + " " + logo->GetPropertyByName("logo"); };
    Run(menu, {"create"});
    EXPECT_EQ(choices(), "false 0");
    male->SetPropertyByName("checked", "true");
    logo->SetPropertyByName("logo", "1");
    Run(menu, {"type=Ann", "enter", "enter"});
    EXPECT_EQ(BoxUp(), "edit:Ann");
    EXPECT_EQ(choices(), "true 1");
    Run(menu, {"type=Bob", "enter", "create"});
    EXPECT_EQ(BoxUp(), "edit:");
    EXPECT_EQ(choices(), "false 0");
    cMessageBoxes::HideAll();
    delete menu;
}

// The game's profile notices reach the Ok box one at a time, whatever was up when they
// were raised, and wait until the player has answered them.
TEST_F(cProfileMenuTest, ProfileNoticesWaitForTheOkBoxAndItsAnswer)
{
    while (PendingProfileNotice())
        DropProfileNotice();
    InstallProfileNotices();
    cProfileMenu* menu = OpenMenu("Ann");
    Run(menu, {"full_disk", "rename", "type=Cy", "enter"});
    const sProfileNoticeIds* notice = PendingProfileNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->textId, "profile_rename_failed_text");
    ShowProfileNotices();
    EXPECT_EQ(BoxUp(), "ok");
    // Hidden by a screen change without an answer: it comes back.
    cMessageBoxes::HideAll();
    ShowProfileNotices();
    EXPECT_EQ(BoxUp(), "ok");
    cMessageBoxes::Ok()->OnOkClick(nullptr);
    EXPECT_EQ(PendingProfileNotice(), nullptr);
    delete menu;
}

// A creation the disk refuses (an old file of the name cannot be set aside) is told, the
// owner hears of no new player, and ok keeps the current one.
TEST_F(cProfileMenuTest, ARefusedCreationIsToldAndOkKeepsTheCurrentPlayer)
{
    while (PendingProfileNotice())
        DropProfileNotice();
    InstallProfileNotices();
    cProfileMenu* menu = OpenMenu("Ann");
    cEventLog events;
    events.Listen(menu, {"on_back", "on_create_new"});
    Run(menu, {"unlisted=Cy", "full_disk", "create", "type=Cy", "enter"});
    const sProfileNoticeIds* notice = PendingProfileNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->textId, "profile_create_failed_text");
    ShowProfileNotices();
    EXPECT_EQ(BoxUp(), "ok");
    cMessageBoxes::Ok()->OnOkClick(nullptr);
    Run(menu, {"ok"});
    EXPECT_EQ(events.lines, std::vector<std::string>{"Profile Menu:on_back"});
    EXPECT_EQ(ProfileManager()->GetCurrentProfileName(), u"Ann");
    delete menu;
}

// On a full disk New (the new player made current at once, as the game does) and Delete
// are refused each time they are tried, each with its own reason, and the list shows no
// change: the current player stays so, and ok keeps it.
TEST_F(cProfileMenuTest, NewAndDeleteRefusedByAFullDiskAreToldEachTimeAndChangeNothing)
{
    while (PendingProfileNotice())
        DropProfileNotice();
    InstallProfileNotices();
    cProfileMenu* menu = OpenMenu("Ann,Bob");
    ProfileManager()->SetProfileCreatedHandler(MakeDelegate(&SelectCreated));
    cEventLog events;
    events.Listen(menu, {"on_back", "on_create_new"});
    Run(menu, {"full_disk"});
    const struct
    {
        const char* label;
        std::vector<std::string> steps;
        const char* told;
    } tries[] = {
        {"new", {"create", "type=Cy", "enter"}, "profile_create_unswitched_text"},
        {"delete", {"delete", "enter"}, "profile_delete_failed_text"},
        {"new again", {"create", "type=Cy", "enter"}, "profile_create_unswitched_text"},
        {"delete again", {"delete", "enter"}, "profile_delete_failed_text"},
    };
    for (const auto& attempt : tries) {
        SCOPED_TRACE(attempt.label);
        Run(menu, attempt.steps);
        const sProfileNoticeIds* notice = PendingProfileNotice();
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->textId, attempt.told);
        ShowProfileNotices();
        cMessageBoxes::Ok()->OnOkClick(nullptr);
        EXPECT_EQ(PendingProfileNotice(), nullptr);
        EXPECT_EQ(Joined(menu->GetNames()), "Ann,Bob");
        EXPECT_EQ(WideToUtf8(menu->GetSelected()), "Ann");
        EXPECT_FALSE(ProfileManager()->HasProfile(u"Cy"));
        EXPECT_EQ(ProfileManager()->GetCurrentProfileName(), u"Ann");
    }
    // Another player's Delete refused keeps the current player current.
    Run(menu, {"row_1", "delete", "enter"});
    ASSERT_NE(PendingProfileNotice(), nullptr);
    EXPECT_EQ(PendingProfileNotice()->textId, "profile_delete_failed_text");
    ShowProfileNotices();
    cMessageBoxes::Ok()->OnOkClick(nullptr);
    EXPECT_EQ(Joined(menu->GetNames()), "Ann,Bob");
    ASSERT_NE(ProfileManager()->GetCurrentProfile(), nullptr);
    EXPECT_EQ(ProfileManager()->GetCurrentProfileName(), u"Ann");
    Run(menu, {"row_0", "ok"});
    EXPECT_EQ(events.lines, std::vector<std::string>{"Profile Menu:on_back"});
    EXPECT_EQ(ProfileManager()->GetCurrentProfileName(), u"Ann");
    delete menu;
}

// A list without creation whose scene has no rename button: its create button renames
// the selection, offered in the prompt, and is enabled only while there is a name.
TEST_F(cProfileMenuTest, WithoutCreationTheCreateButtonRenames)
{
    class cRenameOnlyList : public cNameList
    {
    public:
        using cNameList::cNameList;
        std::string renamed;

    protected:
        bool RenameName(const WideString& from, const WideString& to) override
        {
            renamed = WideToUtf8(from) + ">" + WideToUtf8(to);
            return true;
        }
    };
    Register(ProfileMenuXml("rename_only", false));
    auto* holder = new cGameObject("rename_only", Root());
    ASSERT_TRUE(LoadSceneInto(*holder, "rename_only"));
    cGameObject* users = holder->FindDescendant("window_users");
    ASSERT_NE(users, nullptr);
    cGameObject* create = users->FindChild("create");
    cRenameOnlyList list(holder);
    list.Init(users, {u"Ann", u"Bob"}, u"Bob", false);
    EXPECT_TRUE(create->IsEnabled());

    create->FireEvent("on_click");
    ASSERT_TRUE(cMessageBoxes::Edit()->IsUp());
    EXPECT_EQ(cMessageBoxes::Edit()->GetText(), u"Bob");
    Field()->SetPropertyByName("text", "Cy");
    cMessageBoxes::Edit()->OnAcceptClick(nullptr);
    EXPECT_EQ(list.renamed, "Bob>Cy");
    EXPECT_EQ(Joined(list.GetNames()), "Ann,Cy");

    list.SetNames({}, {});
    EXPECT_FALSE(create->IsEnabled());
    cMessageBoxes::HideAll();
}

// What the rows and buttons show for a number of names: rows with names are enabled and
// carry the name (right-to-left names in display order), the rest are blank and
// disabled; create needs a free row, rename and delete a name.
TEST_F(cProfileMenuTest, RowsAndButtonsFollowTheNames)
{
    struct sCase
    {
        const char* profiles;
        bool create;
        bool renameAndDelete;
    };
    const sCase cases[] = {
        {"", true, false},
        {"Ann", true, true},
        {"Ann,Bob,Cy,Dee,Eve", false, true},
    };
    cProfileMenu* menu = OpenMenu("");
    cGameObject* users = Users(menu);
    ASSERT_EQ(menu->GetRows().size(), 5u);
    for (const sCase& test : cases) {
        SCOPED_TRACE(test.profiles);
        const std::vector<WideString> names = Split(test.profiles);
        menu->SetNames(names, names.empty() ? WideString() : names.back());
        for (size_t index = 0; index < 5; ++index) {
            auto* row = static_cast<cGameMenuItem*>(menu->GetRows()[index]);
            const bool named = index < names.size();
            EXPECT_EQ(row->IsEnabled(), named);
            EXPECT_EQ(row->Text().GetText(), named ? names[index] : WideString());
            EXPECT_EQ(row->IsSelected(), named && index + 1 == names.size());
        }
        EXPECT_EQ(users->FindChild("create")->IsEnabled(), test.create);
        EXPECT_EQ(users->FindChild("rename")->IsEnabled(), test.renameAndDelete);
        EXPECT_EQ(users->FindChild("delete")->IsEnabled(), test.renameAndDelete);
    }
    // A Hebrew name is shown in display order but kept and stored as typed.
    const WideString hebrew = u"\u05D0\u05D1 ab";
    menu->SetNames({hebrew}, hebrew);
    EXPECT_EQ(static_cast<cGameMenuItem*>(menu->GetRows()[0])->Text().GetText(), u"ab \u05D1\u05D0");
}

// The ok button: a chosen profile becomes current and the menu leaves with "on_back";
// a made one is told with "on_create_new" but becomes current only through ok.
TEST_F(cProfileMenuTest, OkSelectsTheProfileHidesTheMenuAndTellsTheOwner)
{
    cProfileMenu* menu = OpenMenu("Ann,Bob");
    cEventLog events;
    events.Listen(menu, {"on_back", "on_create_new"});
    Run(menu, {"create", "type=Cy", "enter"});
    EXPECT_EQ(events.lines, std::vector<std::string>{"Profile Menu:on_create_new"});
    EXPECT_EQ(ProfileManager()->GetCurrentProfileName(), u"Ann");
    Run(menu, {"ok"});
    EXPECT_EQ(ProfileManager()->GetCurrentProfileName(), u"Cy");
    EXPECT_EQ(menu->GetState(), cGameForm::STATE_DISAPPEARING);
    EXPECT_EQ(events.lines.back(), "Profile Menu:on_back");

    // Deleting the current profile leaves none current until ok.
    menu->Show();
    EXPECT_EQ(menu->GetSelected(), u"Cy");
    Run(menu, {"delete", "enter"});
    EXPECT_EQ(menu->GetSelected(), u"Bob");
    EXPECT_EQ(ProfileManager()->GetCurrentProfileName(), u"");
    Run(menu, {"ok"});
    EXPECT_EQ(ProfileManager()->GetCurrentProfileName(), u"Bob");
}

// Rows pass their name to the manager: the current profile's row reaches the current
// profile, every other row (blank ones with an empty name) the fallback listener.
TEST_F(cProfileMenuTest, RowsAreDecoratedThroughTheProfileManager)
{
    struct cFallback
    {
        std::vector<cGameObject*> rows;
        void On(cGameObject* row) { rows.push_back(row); }
    } fallback;
    cProfileMenu* menu = OpenMenu("Ann,Bob");
    ProfileManager()->SetProfileEventHandler(MakeDelegate(&fallback, &cFallback::On));
    menu->RefreshRows();
    const std::vector<cGameObject*>& rows = menu->GetRows();
    EXPECT_EQ(fallback.rows, std::vector<cGameObject*>(rows.begin() + 1, rows.end()));
}

// The game makes a player created here current at once: the rows are decorated again,
// so that the new row shows its picture and the one current before no longer does.
TEST_F(cProfileMenuTest, APlayerMadeCurrentOnCreationGetsTheRowPicture)
{
    struct cRecorder
    {
        std::vector<cGameObject*> rows;
        void OnOther(cGameObject* row) { rows.push_back(row); }
        void OnCreated(const WideString* name)
        {
            rows.clear();
            cProfileManager::Instance()->SelectProfile(*name);
        }
    } recorder;
    cProfileMenu* menu = OpenMenu("Ann,Bob");
    ProfileManager()->SetProfileEventHandler(MakeDelegate(&recorder, &cRecorder::OnOther));
    ProfileManager()->SetProfileCreatedHandler(MakeDelegate(&recorder, &cRecorder::OnCreated));
    Run(menu, {"create", "type=Cy", "enter"});
    ASSERT_EQ(ProfileManager()->GetCurrentProfileName(), u"Cy");
    std::vector<cGameObject*> others = menu->GetRows();
    others.erase(others.begin() + 2);
    EXPECT_EQ(recorder.rows, others);
    ProfileManager()->SetProfileEventHandler(cDelegateRef());
    delete menu;
}

TEST_F(cProfileMenuTest, YesToTheQuitQuestionQuitsTheGame)
{
    EXPECT_EXIT(
        {
            cProfileMenu* menu = OpenMenu("");
            Run(menu, {"create", "escape", "enter"});
            std::exit(cWin32Application::Instance()->IsQuitting() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
