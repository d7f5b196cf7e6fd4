// The game's loading screen: the splash logos, then "game_loading" while its thread
// builds the game's screens one a step and wires them to the application. When the
// loading screen starts to go, the main menu comes up; from the end of loading on,
// closing the window asks the player first.
#pragma once

#include "framework/LoadingForm.h"

#include "resource/DescriptionFileScope.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class cGameApplication;
class cGameObject;
class cMainMenu;

// Whether the window shows the system arrow: the "system_cursor" key, bound to the
// cursor manager, which the options window writes.
bool systemCursorFlag();

class cGameFlow : public cLoadingForm
{
public:
    // On the main thread, inside the application's constructor: plays the menu music,
    // shows the logos (last of the list first) and loads the loading screen. The
    // application resumes the thread.
    explicit cGameFlow(cGameApplication& application);
    ~cGameFlow() override;

    // The logos in list order: the two studio logos, then "splash1" and "splash2" on
    // "default_logo" when those textures exist.
    static std::vector<LogoDescriptor> SplashLogos();

    // Handler of "on_complete": the loading screen starts to go, the main menu comes up.
    void OnLoadingComplete(cGameObject* sender);
    // The Yes/No box "exit_title"/"quit_game"; yes quits.
    static void ConfirmExit();
    // Handler of the menu's "credits" button: the one credits form, made on first use.
    static void ShowCredits(cGameObject* sender);

    // Null until the last step has built it.
    cMainMenu* GetMainMenu() const { return m_mainMenu.load(std::memory_order_acquire); }

protected:
    void LoadStep() override;
    void OnLoaderFinished() override;

private:
    // One row of the loader: what the step builds (none when that screen is not in the
    // game), and the progress once it is done.
    struct Step
    {
        void (cGameFlow::*build)();
        float progress;
    };
    static const Step kSteps[];

    void BuildGameScreen();
    void BuildGlobalPanel();
    // The results window named "level_complete", found through its process-wide pointer.
    void BuildResultsWindow();
    void BuildResearchLab();
    void BuildIslandMap();
    void BuildMainMenu();

    cGameApplication& m_application;
    // Written by the last step on the loading thread.
    std::atomic<cMainMenu*> m_mainMenu{nullptr};
    int32_t m_step = 0;
    // From the first step to the last: the screens share a few description files.
    std::unique_ptr<cDescriptionFileScope> m_descriptionFiles;
};
