/*
 * Builds the game's screens on the loading thread, one table row per LoadStep call. A step creates
 * its screen and wires its events to the application's handlers; the screens the application has
 * to reach are then published through its setters. The island map takes the global panel and the
 * research lab back from the application, so the order of the rows matters. On the main thread
 * OnLoadingComplete brings up the menu through the flow's own pointer, and OnLoaderFinished puts
 * the close question in place.
 */
#include "screens/GameFlow.h"

#include "screens/BuildingShop.h"
#include "screens/BuildingToolCursor.h"
#include "screens/CreditsForm.h"
#include "screens/GameApplication.h"
#include "screens/GameScreen.h"
#include "screens/GlobalPanel.h"
#include "screens/GoalsWindow.h"
#include "screens/InGameOptions.h"
#include "screens/IslandMap.h"
#include "screens/MainMenu.h"
#include "screens/ResultsWindow.h"
#include "screens/ResearchLab.h"

#include "config/Config.h"
#include "core/Logger.h"
#include "framework/CursorManager.h"
#include "framework/FrameworkHost.h"
#include "framework/GameCamera.h"
#include "framework/SceneManager.h"
#include "framework/WidgetSounds.h"
#include "graphics/TextureResource.h"
#include "menu/QuitQuestion.h"
#include "script/ScriptResource.h"
#include "sim/LevelScript.h"
#include "sim/ProductInfo.h"
#include "text/TextManager.h"

#include <iterator>
#include <memory>

namespace {

const char* const kMusic = "track01menu";
const char* const kSystemCursorKey = "system_cursor";
const char* const kCreditsName = "credits_kzt";

bool TextureExists(const std::string& name)
{
    return cTextureResource::TypeRegistry().Find(name) != nullptr;
}

// Parent for the panel, the results window, the lab and the map; null when there is no scene
// manager.
cGameObject* DefaultCamera()
{
    cSceneManager* manager = cSceneManager::Get();
    return manager ? manager->GetDefaultCamera() : nullptr;
}

const WideString& TextOf(const char* id)
{
    return TextManager::Exists() ? TextManager::Instance()->GetText(id) : TextManager::EmptyText();
}

void QuitGame(DelegateWord)
{
    if (cFrameworkHost* host = cFrameworkHost::Get())
        host->Quit();
}

// The close question's handler behind the product information: every request asks.
void AskOnClose(DelegateWord)
{
    cGameFlow::ConfirmExit();
}

} // namespace

bool systemCursorFlag()
{
    return cConfig::Exists() && cConfig::Instance()->GetBool(kSystemCursorKey);
}

// Rows whose screens the game does not have yet only move the progress on.
const cGameFlow::Step cGameFlow::kSteps[] = {
    {nullptr, 0.1f},
    {nullptr, 0.1f},
    {&cGameFlow::BuildGameScreen, 0.2f},
    {&cGameFlow::BuildGlobalPanel, 0.4f},
    {&cGameFlow::BuildResultsWindow, 0.5f},
    {&cGameFlow::BuildResearchLab, 0.6f},
    {&cGameFlow::BuildIslandMap, 0.7f},
    {&cGameFlow::BuildMainMenu, 1.0f},
};

// The completion handler and the music are set before Start, so both are in place when the logos
// and the loading begin.
cGameFlow::cGameFlow(cGameApplication& application) : cLoadingForm(DefaultCamera()), m_application(application)
{
    SetEventHandler("on_complete", MakeDelegate(this, &cGameFlow::OnLoadingComplete));
    SetMusic(kMusic);
    cSoundHandle music;
    music.SetByName(kMusic);
    PlayMusicOf(music);
    // The cursor manager binds the key and follows every write of it.
    cCursorManager::Instance();
    Start(true, SplashLogos());
}

cGameFlow::~cGameFlow()
{
    // The steps reach this form: the thread ends first.
    Stop();
}

// For example, when only "splash2" is registered the list has three entries: the two fixed logos,
// then "default_logo" with "splash2".
std::vector<LogoDescriptor> cGameFlow::SplashLogos()
{
    std::vector<LogoDescriptor> logos = {{"quillmoors_logo", ""}, {"tessaly_logo_splash", ""}};
    for (const char* splash : {"splash1", "splash2"})
        if (TextureExists(splash))
            logos.push_back({"default_logo", splash});
    return logos;
}

// Runs one row per call and moves m_step on only after its build. Rows 0 and 1 build nothing and
// set 0.1; the call with m_step 2 builds the game screen, then reports 0.2. After row 7 m_step is
// 8, the table's size, so the ninth call drops the description scope and marks the loader
// finished.
void cGameFlow::LoadStep()
{
    if (m_step >= static_cast<int32_t>(std::size(kSteps))) {
        m_descriptionFiles.reset();
        SetFinished();
        return;
    }
    if (!m_descriptionFiles)
        m_descriptionFiles = std::make_unique<cDescriptionFileScope>();
    const Step& step = kSteps[m_step];
    if (step.build)
        (this->*step.build)();
    SetProgress(step.progress);
    ++m_step;
}

void cGameFlow::BuildGameScreen()
{
    auto* screen = new cGameScreen();
    {
        // The screen may already hang under the camera: hidden, only the scene's walks
        // could meet its new children.
        cCriticalSectionLock lock(&cSceneManager::Instance()->SceneLock());
        auto* options = new cInGameOptions("in_game_options", screen);
        options->SetEventHandler("on_main_menu", MakeDelegate(&m_application, &cGameApplication::OnMainMenu));
        screen->SetOptionsWindow(options);
        screen->AttachGoals(std::make_unique<cGoalsWindow>());
        screen->AttachToolCursor(std::make_unique<cBuildingToolCursor>());
        screen->AttachShop(std::make_unique<cBuildingShop>());
    }
    // Published with its windows and tools attached: the setter's release store pairs with the
    // acquire load in GameScreen(), so a thread that gets the pointer also sees those parts.
    m_application.SetGameScreen(screen);
}

void cGameFlow::BuildGlobalPanel()
{
    auto* panel = new cGlobalPanel(cGlobalPanel::kScene, DefaultCamera());
    panel->SetHandlerAtPath("menu", "on_click", MakeDelegate(&m_application, &cGameApplication::OnMainMenu));
    panel->SetEventHandler("on_increase_income", MakeDelegate(&m_application, &cGameApplication::OnIncreaseIncome));
    panel->SetHandlerAtPath("line/bonus/research", "on_click",
                            MakeDelegate(&m_application, &cGameApplication::OnOpenResearch));
    m_application.SetGlobalPanel(panel);
}

void cGameFlow::BuildResultsWindow()
{
    new cResultsWindow("level_complete", DefaultCamera());
}

void cGameFlow::BuildResearchLab()
{
    auto* lab = new cResearchLab(cResearchLab::kScene, DefaultCamera());
    lab->SetMusic(kMusic);
    lab->SetEventHandler("on_back", MakeDelegate(&m_application, &cGameApplication::OnResearchBack));
    m_application.SetResearchLab(lab);
}

void cGameFlow::BuildIslandMap()
{
    auto* map = new cIslandMap(cIslandMap::kScene, DefaultCamera());
    map->SetEventHandler("on_level_run", MakeDelegate(&m_application, &cGameApplication::OnLevelRun));
    map->SetMusic(kMusic);
    // Rows 3 and 5 have published the panel and the lab by now, as this is row 6. Were the map
    // built ahead of them, these tests would skip the bonus button and the lab's wiring without a
    // message.
    if (cGlobalPanel* panel = m_application.GlobalPanel())
        map->SetBonusButton(panel->FindByPath("line/bonus"));
    if (cResearchLab* lab = m_application.ResearchLab())
        lab->ConnectMap(*map, MakeDelegate(&m_application, &cGameApplication::RefreshMap));
    if (cLevelScript::Exists())
        cLevelScript::Instance()->SetLocationRecords(&map->Records());
    m_application.SetIslandMap(map);
}

void cGameFlow::BuildMainMenu()
{
    auto* menu = new cMainMenu();
    menu->SetHandlerOfDescendant("credits", "on_click", MakeDelegate(&cGameFlow::ShowCredits));
    menu->SetEventHandler("on_game", MakeDelegate(&m_application, &cGameApplication::OnGame));
    menu->SetEventHandler("on_change_profile", MakeDelegate(&m_application, &cGameApplication::OnChangeProfile));
    menu->SetMusic(kMusic);
    // This pointer only serves OnLoadingComplete. The quests wait for SetMainMenu below, which has
    // to stay behind SetMainScript.
    m_mainMenu.store(menu, std::memory_order_release);
    // The chunk's quest commands run here, before the main thread may run the quests.
    auto* script = static_cast<cScriptResource*>(cScriptResource::TypeRegistry().FindAndReference("main"));
    if (!script)
        LOG_ERROR("The main script \"main\" is missing: the map's script commands and bonuses do nothing");
    // The application takes over the reference that FindAndReference took, so nothing is released
    // here. A missing script is passed on as null, and the menu is still published.
    m_application.SetMainScript(script);
    m_application.SetMainMenu(menu);
}

// The close handler goes in before the application counts as loaded, so whoever waits on
// IsLoaded() finds the question installed.
void cGameFlow::OnLoaderFinished()
{
    cProductInfo::Instance()->InstallCloseHandler(MakeDelegate(&AskOnClose));
    m_application.OnLoaderFinished();
}

void cGameFlow::OnLoadingComplete(cGameObject*)
{
    cMainMenu* menu = GetMainMenu();
    if (!menu)
        return;
    menu->Show();
    menu->Motion().PlayMotion("working");
    menu->VisualTree().PlayAnimation("working");
    menu->Motion().PlayMotion("appear");
    menu->VisualTree().PlayAnimation("appear");
}

void cGameFlow::ConfirmExit()
{
    AskToQuit(TextOf("exit_title"), TextOf("quit_game"), MakeDelegate(&QuitGame));
}

// The form is made without a parent and a queued reparent hangs it under the default camera. Later
// clicks find it through Existing() and only show it again.
void cGameFlow::ShowCredits(cGameObject*)
{
    cCreditsForm* credits = cCreditsForm::Existing();
    if (!credits) {
        credits = new cCreditsForm(kCreditsName, nullptr);
        if (cSceneManager* manager = cSceneManager::Get())
            manager->QueueReparent(credits, manager->GetDefaultCamera(), cDelegateRef());
    }
    credits->Show();
}
