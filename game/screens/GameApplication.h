// What the shell drives every frame once the game's screens take over: the screens
// the loading thread builds and hands over, the transitions between them, the research
// clock, the debug keys and the statistics overlay. One exists, on GameMain's stack.
#pragma once

#include "app/Application.h"
#include "core/Delegate.h"
#include "core/TextConversion.h"
#include "screens/LocationRequest.h"
#include "sim/LevelSession.h"
#include "sim/ScreenServices.h"

#include <atomic>
#include <memory>
#include <string>

class cDescriptionFileScope;
class cGameFlow;
class cGameWindowService;
class cGameForm;
class cGameObject;
class cGameScreen;
class cGlobalPanel;
class cIslandMap;
class cLevel;
class cLevelInfo;
class cMainMenu;
class cQuestScreens;
class cResearchLab;
class cScriptArgs;
class cScriptResource;
class cStatisticsOverlay;

class cGameApplication : public cApplicationClient
{
public:
    // Runs the engine set-up from "game_config", builds the transition form and the flow
    // and starts the flow's loading thread.
    cGameApplication();
    ~cGameApplication() override;
    cGameApplication(const cGameApplication&) = delete;
    cGameApplication& operator=(const cGameApplication&) = delete;

    bool IsReady() override;
    bool Update(float dt) override;
    void Idle() override;
    int Render() override;

    // Written once each by the loading thread; the main thread tests before it reads.
    void SetGlobalPanel(cGlobalPanel* panel) { m_globalPanel.store(panel, std::memory_order_release); }
    // Takes over one reference of the loaded "main" script.
    void SetMainScript(cScriptResource* script);
    // Published last, after the main script's chunk has run: from then on the main
    // thread runs the quests.
    void SetMainMenu(cMainMenu* menu) { m_mainMenu.store(menu, std::memory_order_release); }
    void SetGameScreen(cGameScreen* screen) { m_gameScreen.store(screen, std::memory_order_release); }
    void SetIslandMap(cIslandMap* map) { m_islandMap.store(map, std::memory_order_release); }
    void SetResearchLab(cResearchLab* lab) { m_researchLab.store(lab, std::memory_order_release); }

    cGlobalPanel* GlobalPanel() const { return m_globalPanel.load(std::memory_order_acquire); }
    cMainMenu* MainMenu() const { return m_mainMenu.load(std::memory_order_acquire); }
    cScriptResource* MainScript() const { return m_mainScript.load(std::memory_order_acquire); }
    cGameScreen* GameScreen() const { return m_gameScreen.load(std::memory_order_acquire); }
    cLevel* CurrentLevel() const { return m_currentLevel; }
    // Shown by a screen as it starts to disappear, hidden by the next once it has appeared.
    cGameForm* TransitionForm() const { return m_transitionForm; }
    // Whether the main menu is reached from the game rather than from the start.
    bool ReturnedFromGame() const { return m_returnedFromGame; }
    // Ends the game with the frame that first shows the main menu: a start-up check.
    void QuitWhenMainMenuShows() { m_quitWhenMainMenuShows = true; }
    // Non-zero when the game cannot go on (a main menu that did not build).
    int ExitCode() const { return m_exitCode; }
    // Set on the main thread when the loader has run its last step: what a driver or a
    // benchmark waits on.
    void OnLoaderFinished() { m_loaded = true; }
    bool IsLoaded() const { return m_loaded; }
    cIslandMap* IslandMap() const { return m_islandMap.load(std::memory_order_acquire); }
    cResearchLab* ResearchLab() const { return m_researchLab.load(std::memory_order_acquire); }

    // The handlers the flow wires by delegate; each takes the object that fired.
    void OnGame(cGameObject* sender);
    void OnMainMenu(cGameObject* sender);
    void OnChangeProfile(cGameObject* sender);
    void OnLevelRun(cGameObject* location);
    void OnLevelStop(cGameObject* level);
    void OnOpenResearch(cGameObject* sender);
    void OnIncreaseIncome(cGameObject* sender);
    // The profile manager's listeners: a new profile's name; a row of a profile not current.
    void OnProfileCreated(const WideString* name);
    void OnHideLogo(cGameObject* row);
    // The research lab's "on_back": the map and the panel come back.
    void OnResearchBack(cGameObject* lab);

    // The island map, or the global panel in its place until the map exists.
    void HideMap();
    bool IsMapVisible() const;
    // After a change of the record: the map refreshes now, or once when the research lab
    // over it has stopped appearing and working.
    void RefreshMap();
    bool IsMapRefreshPending() const { return m_mapRefreshPending; }

private:
    void ShowMap();
    // Plays the location on the in-level screen; without a name (no island map) the first.
    // setUpChain: the levels in a row before it, each started from the set-up of the one before.
    void StartLocation(const std::string& name = {}, const cLevelInfo* info = nullptr, int32_t setUpChain = 0);
    // StartLocation now, or with the next update when a script call runs (a script asked).
    void StartLocationOutsideScripts(const std::string& name, const cLevelInfo& info);
    void StartRequestedLocation();
    // The window system's box, shown before a game without its main menu ends.
    void TellMissingMainMenu();
    // No level is played, or it has started and no window a script opened is drawn over it.
    bool CanTellOverLevel() const;
    void RunQuests(float dt);
    void RunResearchClock(float dt);
    void RunPendingMapRefresh();
    // The research lab appearing or working over the map.
    bool IsLabOverMap() const;
    // Each key acts on the frame it goes down, while the cheat flag is on.
    void RunDebugKeys();
    // Nothing while the main script is not loaded; a missing function is skipped.
    void CallMainScript(const char* function);
    // "set_tech" (name, flag): the current record's unlock flag.
    void SetTech(cScriptArgs* args);

    std::unique_ptr<cStatisticsOverlay> m_statistics;
    // Held from the first level on: levels started again find their description files
    // parsed and their scenes compiled. The content does not change while the game runs,
    // and its description files are a fixed set.
    std::unique_ptr<cDescriptionFileScope> m_levelDescriptions;
    // Installed for the simulation's quests while the application exists.
    std::unique_ptr<cQuestScreens> m_questScreens;
    std::unique_ptr<cScopedQuestScreens> m_questScreensInstalled;
    // A form of the scene tree: the tree owns it.
    cGameFlow* m_flow = nullptr;
    std::atomic<cGlobalPanel*> m_globalPanel{nullptr};
    std::atomic<cMainMenu*> m_mainMenu{nullptr};
    std::atomic<cScriptResource*> m_mainScript{nullptr};
    std::atomic<cGameScreen*> m_gameScreen{nullptr};
    std::atomic<cIslandMap*> m_islandMap{nullptr};
    cGameForm* m_transitionForm = nullptr;
    cLevel* m_currentLevel = nullptr;
    cLocationRequest m_locationRequest;
    cDelegateRef m_onLevelStop;
    bool m_showStatistics = false;
    // Set while the research lab is over the map; the map refreshes once it has gone.
    bool m_mapRefreshPending = false;
    bool m_cachedMale = false;
    bool m_returnedFromGame = false;
    bool m_screensReported = false;
    bool m_quitWhenMainMenuShows = false;
    // Why a location did not start: the player is told at the next frame in which the level
    // played, if any, has started and no window a script opened is drawn.
    eLocationFault m_locationFaultToTell = eLocationFault::None;
    int m_exitCode = 0;
    bool m_loaded = false;
    std::atomic<cResearchLab*> m_researchLab{nullptr};
    // Installed for the simulation's results and info popups while the application exists.
    std::unique_ptr<cGameWindowService> m_gameWindows;
    std::unique_ptr<cScopedGameWindows> m_gameWindowsInstalled;
};

// The one application while it exists; null before and after.
extern cGameApplication* gameApplication;
