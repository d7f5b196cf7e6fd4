#include "screens/GameApplication.h"

#include "screens/GameFlow.h"
#include "screens/GameScreen.h"
#include "screens/GlobalPanel.h"
#include "screens/IslandMap.h"
#include "screens/MainMenu.h"
#include "screens/QuestScreens.h"
#include "screens/DebugKeys.h"
#include "screens/DialogManager.h"
#include "screens/ResearchClock.h"
#include "screens/ResearchLab.h"
#include "screens/GameWindowService.h"
#include "screens/LevelStarter.h"
#include "screens/ProfileNoticeBox.h"

#include "ProductInfo.h"
#include "sim/BuildingCatalogue.h"
#include "sim/Level.h"
#include "sim/LevelScript.h"
#include "sim/LevelSession.h"
#include "sim/PlayerProgress.h"
#include "sim/QuestManager.h"

#include "app/Win32Application.h"
#include "core/Logger.h"
#include "core/StringHelpers.h"
#include "framework/CursorManager.h"
#include "framework/FrameworkUtils.h"
#include "framework/GameCamera.h"
#include "framework/MessageBoxes.h"
#include "framework/SceneLoading.h"
#include "framework/SceneManager.h"
#include "framework/SceneResource.h"
#include "graphics/DirectXGraphics.h"
#include "graphics/StatisticsOverlay.h"
#include "input/InputManager.h"
#include "platform/Window.h"
#include "profile/ProfileManager.h"
#include "resource/DescriptionFileScope.h"
#include "resource/ResourceManager.h"
#include "script/ScriptArgs.h"
#include "script/ScriptInterface.h"
#include "script/ScriptResource.h"
#include "script/ScriptServer.h"
#include "script/ScriptUpdateBudget.h"
#include "sound/SoundPlayer.h"
#include "text/TextManager.h"

#include <utility>

cGameApplication* gameApplication = nullptr;

namespace {

constexpr const char* kPlatformName = "pc";
// Played first when the game starts without its island map.
constexpr const char* kFirstLocation = "location1";
constexpr const char* kCopyright = "Copyright (c) Quillmoor's games. All rights reserved.";

void SaveCurrentProfile()
{
    if (!cProfileManager::Exists())
        return;
    if (cProfile* current = cProfileManager::Instance()->GetCurrentProfile())
        current->Save();
}

bool IsShowing(const cGameForm& form)
{
    return form.GetState() == cGameForm::STATE_APPEARING || form.GetState() == cGameForm::STATE_DISAPPEARING;
}

} // namespace

cGameApplication::cGameApplication()
    : m_statistics(std::make_unique<cStatisticsOverlay>(1024.0f, 768.0f, 1.0f, 2000.0f, 0.0f, 0.0f, 0.0f)),
      m_questScreens(std::make_unique<cQuestScreens>(*this))
{
    m_questScreensInstalled = std::make_unique<cScopedQuestScreens>(m_questScreens.get());
    cFrameworkUtils::InitEngine(kPlatformName);
    // The built-in line stands in only where the localised texts have none.
    if (TextManager* texts = TextManager::Instance(); texts->GetText("default", "default", "copyright_kzt").empty())
        texts->SetText("default", "default", "copyright_kzt", Utf8ToWide(kCopyright));

    cProfileManager* profiles = cProfileManager::Instance();
    profiles->SetProfileCreatedHandler(MakeDelegate(this, &cGameApplication::OnProfileCreated));
    profiles->SetProfileEventHandler(MakeDelegate(this, &cGameApplication::OnHideLogo));

    cSceneManager* scene = cSceneManager::Instance();
    m_transitionForm = new cGameForm("effect", scene->GetDefaultCamera());
    // Without the scene the form stays empty: transitions then show nothing.
    LoadSceneInto(*m_transitionForm, "shadow");

    const WideString& title = TextManager::Instance()->GetText("game_title");
    if (!title.empty())
        cWin32Application::Instance()->SetTitleWide(title);

    m_flow = new cGameFlow(*this);
    m_onLevelStop = MakeDelegate(this, &cGameApplication::OnLevelStop);
    // A script's load_level starts the location as the map does: with its own screen
    // services, its stop handler and as the application's current level.
    cLevelScript::Instance()->SetLevelStarter(
        [this](const std::string& name, const cLevelInfo& info) { StartLocationOutsideScripts(name, info); });
    cScriptServer::Instance()->RegisterCommand("set_tech", MakeDelegate(this, &cGameApplication::SetTech));
    m_flow->Resume();
    gameApplication = this;
    m_gameWindows = std::make_unique<cGameWindowService>();
    m_gameWindowsInstalled = std::make_unique<cScopedGameWindows>(m_gameWindows.get());
}

cGameApplication::~cGameApplication()
{
    gameApplication = nullptr;
    if (cLevelScript::IsAlive())
        cLevelScript::Instance()->SetLevelStarter({});
    if (cScriptServer::IsAlive())
        cScriptServer::Instance()->RegisterCommand("set_tech", cDelegateRef());
    if (cProfileManager::Exists()) {
        cProfileManager::Instance()->SetProfileCreatedHandler(cDelegateRef());
        cProfileManager::Instance()->SetProfileEventHandler(cDelegateRef());
    }
    if (cScriptResource* script = m_mainScript.exchange(nullptr))
        cResourceManager::Release(script);
    m_onLevelStop.Release();
}

void cGameApplication::SetMainScript(cScriptResource* script)
{
    if (cScriptResource* previous = m_mainScript.exchange(script))
        cResourceManager::Release(previous);
}

bool cGameApplication::IsReady()
{
    return cDirectXGraphics::Instance()->IsDeviceReady();
}

bool cGameApplication::Update(float dt)
{
    m_statistics->Update(dt);
    if (cGlobalPanel* panel = GlobalPanel(); panel && ResearchLab())
        panel->SetEnabled(!ResearchLab()->IsVisible());
    cInputManager::Instance()->Update(dt);
    ShowProfileNotices();
    if (m_locationFaultToTell != eLocationFault::None && CanTellOverLevel()) {
        if (m_locationFaultToTell == eLocationFault::Damaged)
            cMessageBoxes::ShowOkByTextIds("location_damaged_title", "location_damaged_text");
        else
            cMessageBoxes::ShowOkByTextIds("location_missing_title", "location_missing_text");
        m_locationFaultToTell = eLocationFault::None;
    }
    // A closed level deletes itself: the application only lets go.
    if (m_currentLevel && !m_currentLevel->IsVisible())
        m_currentLevel = nullptr;

    cMainMenu* menu = MainMenu();
    // Before any script of this update runs: the level's set-up has the update to itself.
    if (menu)
        StartRequestedLocation();
    if (menu && !m_screensReported) {
        m_screensReported = true;
        LOG_MESSAGE("The game's screens are loaded");
    }
    if (menu && !menu->IsBuilt()) {
        LOG_ERROR("The main menu was not built: the game ends with a failure");
        // An unattended start-up check has nobody to close a box.
        if (!m_quitWhenMainMenuShows)
            TellMissingMainMenu();
        m_quitWhenMainMenuShows = false;
        m_exitCode = 1;
        return false;
    }
    if (m_quitWhenMainMenuShows && menu && menu->IsVisible()) {
        // The frame drawn after this update is the menu's first; then the loop ends.
        LOG_MESSAGE("The main menu is shown: the game ends as asked");
        m_quitWhenMainMenuShows = false;
        return false;
    }
    if (menu && cPlayerProgress::Current() && !menu->IsVisible()) {
        RunQuests(dt);
        RunResearchClock(dt);
        RunPendingMapRefresh();
    }
    RunDebugKeys();

    cSceneManager* scene = cSceneManager::Instance();
    scene->ProcessInput();
    if (cGlobalPanel* panel = GlobalPanel())
        panel->Tick(dt);
    scene->Update(dt);
    cCursorManager::Instance()->Update(dt);
    cSoundPlayer::Instance()->Update();
    return true;
}

bool cGameApplication::CanTellOverLevel() const
{
    // A box shown before the level's opening is over would go with the story its start opens:
    // a window a script opens takes the input and closes every box.
    const cDialogManager* dialogs = cDialogManager::Get();
    return !m_currentLevel || (m_currentLevel->IsStarted() && !(dialogs && dialogs->IsAnyWindowDrawn()));
}

void cGameApplication::TellMissingMainMenu()
{
    // The game's own boxes may be what is missing: the window system's box needs no content.
    cPlatformWindow* window = cWin32Application::Instance()->GetWindow();
    std::string failure = "there is no window";
    if (!window || !window->ShowErrorBox(product::kTitle,
                                         "The game's files are damaged or missing: its main menu could not be opened. "
                                         "Please install the game again.",
                                         failure))
        LOG_ERROR("The player could not be told that the main menu is missing: %s", failure.c_str());
}

void cGameApplication::RunQuests(float dt)
{
    cQuestManager* quests = cQuestManager::Get();
    cGlobalPanel* panel = GlobalPanel();
    if (!quests || !panel || ScreenServices().Quests().IsStoryDialogOpen())
        return;
    // A shade that has gone is closed, not hidden: either way it no longer holds the quests.
    const int32_t shade = m_transitionForm->GetState();
    if ((shade != cGameForm::STATE_HIDDEN && shade != cGameForm::STATE_CLOSED) || IsShowing(*panel))
        return;
    if (m_currentLevel && m_currentLevel->GetState() != cGameForm::STATE_WORKING)
        return;
    quests->Update(dt);
}

void cGameApplication::RunResearchClock(float dt)
{
    const cBuildingCatalogue* catalogue = cBuildingCatalogue::Get();
    cPlayerProgress* record = cPlayerProgress::Current();
    if (record && catalogue && AdvanceResearch(*record, catalogue->Researches(), dt))
        RefreshMap();
}

bool cGameApplication::IsLabOverMap() const
{
    const cResearchLab* lab = ResearchLab();
    return lab && (lab->GetState() == cGameForm::STATE_APPEARING || lab->GetState() == cGameForm::STATE_WORKING);
}

void cGameApplication::RefreshMap()
{
    cIslandMap* map = IslandMap();
    if (!map)
        return;
    if (IsLabOverMap()) {
        m_mapRefreshPending = true;
        return;
    }
    map->Refresh();
}

void cGameApplication::RunPendingMapRefresh()
{
    if (!m_mapRefreshPending || IsLabOverMap())
        return;
    m_mapRefreshPending = false;
    if (cIslandMap* map = IslandMap())
        map->Refresh();
}

void cGameApplication::RunDebugKeys()
{
    if (cProfileManager::Exists() && cProfileManager::Instance()->IsCheatMode())
        ApplyDebugKeys(cInputManager::Instance()->GetKeyboard(), m_showStatistics, cPlayerProgress::Current());
}

void cGameApplication::Idle()
{
    cSceneManager::Instance()->Update(0.0f);
    cSoundPlayer::Instance()->Update();
}

int cGameApplication::Render()
{
    cDirectXGraphics* graphics = cDirectXGraphics::Instance();
    // Nothing is drawn while the device is lost.
    if (!graphics->BeginFrame())
        return 0;
    cSceneManager::Instance()->Render();
    cCursorManager::Instance()->Draw();
    if (m_showStatistics)
        m_statistics->Draw();
    return graphics->EndFrame() ? 0 : 1;
}

void cGameApplication::OnGame(cGameObject*)
{
    m_returnedFromGame = false;
    SaveCurrentProfile();
    if (cMainMenu* menu = MainMenu())
        menu->Hide();
    ShowMap();
    if (!IslandMap())
        StartLocation();
}

void cGameApplication::StartLocation(const std::string& name, const cLevelInfo* info, int32_t setUpChain)
{
    if (!m_levelDescriptions)
        m_levelDescriptions = std::make_unique<cDescriptionFileScope>();
    cGameScreen* screen = GameScreen();
    if (!screen) {
        LOG_ERROR("The in-level screen was not loaded: the location \"%s\" does not start", name.c_str());
        cMessageBoxes::ShowOkPlain(Utf8ToWide(product::kTitle),
                                   Utf8ToWide("The game's files are damaged or missing: this island cannot be played. "
                                              "Please install the game again."));
        return;
    }
    const std::string location = name.empty() ? kFirstLocation : name;
    cLevelInfo record = info ? *info : cLevelInfo();
    if (name.empty())
        record.name = location;
    // Once the location is known to start, and before its script sets it up, what the player
    // leaves for it goes: a level a script replaces from one of its handlers gives way (the
    // quests hear it was left), and the map and its panel go as they do when the player opens
    // a location (a script may start one over the map: load_level in the main script's main).
    cLevel* replaced = m_currentLevel && m_currentLevel == cLevelSession::ShownLevel() ? m_currentLevel : nullptr;
    // The level also learns, before its set-up, how many before it each started from the
    // set-up of the one before.
    const auto leave = [this, replaced, setUpChain](cLevel& starting) {
        starting.SetSetUpChain(setUpChain);
        cPlayerProgress* progress = cPlayerProgress::Current();
        if (replaced && replaced->GiveWay() && progress)
            progress->finishedLevel = replaced->GetName();
        if (!IslandMap())
            return;
        HideMap();
        if (cGlobalPanel* panel = GlobalPanel(); panel && panel->IsVisible())
            panel->Hide();
    };
    eLocationFault fault = eLocationFault::None;
    cLevelSession* session = StartLevelOnScreen(*cSceneManager::Instance()->GetRoot(), *screen, m_transitionForm,
                                                location, record, leave, &fault);
    if (!session) {
        // The player stays where they were: on the map, in the level that asked for this one,
        // or on the map as that level ends; told once that level has closed its boxes.
        if (!m_currentLevel)
            ShowMap();
        m_locationFaultToTell = fault;
        return;
    }
    // Entering the game without the island map: the record's quests start afresh.
    if (cQuestManager* quests = cQuestManager::Get(); name.empty() && quests)
        quests->ReloadQuests();
    m_currentLevel = &session->Level();
    m_currentLevel->SetEventHandler("on_level_stop", m_onLevelStop);
    // What the player earned on the map until now is not lost to a crash inside the level.
    SaveCurrentProfile();
}

void cGameApplication::OnMainMenu(cGameObject*)
{
    cMainMenu* menu = MainMenu();
    cGameForm* options = menu ? menu->OptionsHolder().GetForm() : nullptr;
    if (options)
        if (cGameObject* box = options->FindChild("window_options/system_cursor"))
            box->SetPropertyByName("checked", systemCursorFlag() ? "true" : "false");
    m_returnedFromGame = true;
    // The player's way out stands over a location a script asked for before.
    m_locationRequest.Drop();
    if (cQuestManager* quests = cQuestManager::Get())
        quests->HideAllForms();
    // A level won but for a minigame that closes it is not thrown away.
    if (m_currentLevel)
        m_currentLevel->GiveWay();
    if (cGameScreen* screen = GameScreen(); screen && screen->IsVisible())
        screen->Hide();
    HideMap();
    // The map leaves the panel to whoever goes next: the menu has none.
    if (cGlobalPanel* panel = GlobalPanel(); panel && panel->IsVisible())
        panel->Hide();
    if (menu)
        menu->Show();
    m_currentLevel = nullptr;
    SaveCurrentProfile();
}

void cGameApplication::OnChangeProfile(cGameObject*)
{
    cMainMenu* menu = MainMenu();
    if (!menu)
        return;
    cPlayerProgress* record = cPlayerProgress::Current();
    cGameObject* logo = menu->FindChild("logo");
    cGameObject* name = menu->FindChild("name");
    if (logo)
        logo->SetVisible(record != nullptr);
    if (!record) {
        // The current player was deleted: nobody's name stays under the logo.
        if (name)
            name->SetPropertyByName("text", "");
        return;
    }
    if (record->male != m_cachedMale) {
        m_cachedMale = record->male;
        const char* animation = record->male ? "show_male" : "show_female";
        menu->Motion().PlayMotion(animation);
        menu->VisualTree().PlayAnimation(animation);
    }
    if (logo)
        logo->SetPropertyByName("logo", std::to_string(record->logo));
    else
        LOG_MESSAGE("The main menu has no \"logo\": the profile's logo is not shown");
    if (name)
        name->SetPropertyByName("text", WideToUtf8(cProfileManager::Instance()->GetCurrentProfileName()));
    else
        LOG_MESSAGE("The main menu has no \"name\": the profile's name is not shown");
}

void cGameApplication::OnLevelRun(cGameObject* location)
{
    cIslandMap* map = IslandMap();
    if (!location || !map)
        return;
    // A location without a level scene starts nothing.
    if (!cSceneResource::TypeRegistry().Find(location->GetName())) {
        LOG_ERROR("The location \"%s\" has no scene: it does not start", location->GetName().c_str());
        return;
    }
    const cLevelInfo info = map->Records().Get(location->GetName());
    StartLocationOutsideScripts(location->GetName(), info);
}

void cGameApplication::StartLocationOutsideScripts(const std::string& name, const cLevelInfo& info)
{
    if (!ScriptCallRunsOnThisThread()) {
        StartLocation(name, &info);
        return;
    }
    int32_t setUpChain = 0;
    if (cLevel* asking = cLevelScript::Instance()->Level(); asking && !asking->AdmitsLevelAsked(name, setUpChain))
        return;
    m_locationRequest.Put(name, info, setUpChain);
}

void cGameApplication::StartRequestedLocation()
{
    std::string name;
    cLevelInfo info;
    int32_t setUpChain = 0;
    if (m_locationRequest.Take(name, info, setUpChain))
        StartLocation(name, &info, setUpChain);
}

void cGameApplication::OnLevelStop(cGameObject* level)
{
    // The player's way out stands over a location a script asked for before; a level its
    // results end goes where its OnLevelComplete sends it.
    if (const auto* stopped = dynamic_cast<const cLevel*>(level); stopped && stopped->IsLeftByPlayer())
        m_locationRequest.Drop();
    // A level replaced as it ended (load_level in its OnLevelComplete) has given way already;
    // the one its script started plays on.
    if (level && m_currentLevel && level != m_currentLevel) {
        LOG_MESSAGE("The location \"%s\" ended into \"%s\", which its script started",
                    level->GetName().c_str(), m_currentLevel->GetName().c_str());
        return;
    }
    if (m_currentLevel) {
        if (cPlayerProgress* record = cPlayerProgress::Current())
            record->finishedLevel = m_currentLevel->GetName();
        m_currentLevel->Hide();
    }
    ShowMap();
    SaveCurrentProfile();
}

void cGameApplication::OnOpenResearch(cGameObject*)
{
    if (cQuestManager* quests = cQuestManager::Get())
        quests->HideAllForms();
    cResearchLab* lab = ResearchLab();
    if (!lab)
        return;
    lab->Show();
    HideMap();
    m_mapRefreshPending = true;
}

void cGameApplication::OnResearchBack(cGameObject*)
{
    ShowMap();
    if (cGlobalPanel* panel = GlobalPanel())
        panel->SetVisible(true);
}

void cGameApplication::OnIncreaseIncome(cGameObject*)
{
    RefreshMap();
}

void cGameApplication::CallMainScript(const char* function)
{
    cScriptResource* script = MainScript();
    if (cScriptInterface* state = script ? script->GetInterface() : nullptr)
        state->CallFunction(function);
}

void cGameApplication::OnProfileCreated(const WideString* name)
{
    // Where the new player could not be made current the manager drops it: the choices
    // made for it are not the current player's.
    if (!name || !cProfileManager::Instance()->SelectProfile(*name))
        return;
    cPlayerProgress* record = cPlayerProgress::Current();
    cEditMessageBox* edit = cMessageBoxes::Edit();
    cGameObject* window = edit ? edit->FindChild("window_profile_small_q") : nullptr;
    cGameObject* male = window ? window->FindChild("male") : nullptr;
    cGameObject* logo = window ? window->FindChild("logo") : nullptr;
    if (record && male)
        record->male = male->GetPropertyByName("checked") == "true";
    if (record && logo)
        record->logo = StringToInt(logo->GetPropertyByName("logo"));
    if (record && (!male || !logo))
        LOG_MESSAGE("The name box has no \"male\" or \"logo\": the new profile keeps its defaults there");
    CallMainScript("on_start");
}

void cGameApplication::OnHideLogo(cGameObject* row)
{
    if (cGameObject* logo = row ? row->FindChild("logo") : nullptr)
        logo->SetVisible(false);
}

void cGameApplication::ShowMap()
{
    if (cIslandMap* map = IslandMap()) {
        if (!map->IsVisible() || map->GetState() == cGameForm::STATE_DISAPPEARING) {
            // Showing refreshes: a refresh still pending would repeat it.
            map->Show();
            m_mapRefreshPending = false;
        }
    } else if (cGlobalPanel* panel = GlobalPanel(); panel && !panel->IsVisible()) {
        panel->Show();
    }
}

void cGameApplication::HideMap()
{
    if (cIslandMap* map = IslandMap()) {
        if (map->IsVisible() && map->GetState() != cGameForm::STATE_DISAPPEARING)
            map->Hide();
    } else if (cGlobalPanel* panel = GlobalPanel(); panel && panel->IsVisible()) {
        panel->Hide();
    }
}

bool cGameApplication::IsMapVisible() const
{
    if (const cIslandMap* map = IslandMap())
        return map->IsVisible();
    const cGlobalPanel* panel = GlobalPanel();
    return panel && panel->IsVisible();
}

void cGameApplication::SetTech(cScriptArgs* args)
{
    std::string name;
    bool flag = false;
    args->GetString(1, name);
    args->GetBool(2, flag);
    cPlayerProgress* record = cPlayerProgress::Current();
    if (!record)
        return;
    record->unlockFlags[name] = flag;
    RefreshMap();
}
