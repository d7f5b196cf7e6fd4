// The game's main menu: the engine's title screen with a website logo that lights up
// under the mouse and opens the site on a click, the copyright line, and the way in
// and out through the application's transition shade. Each time it has gone, the
// main script's "main" runs and the quests are reloaded.
#pragma once

#include "menu/GameMainMenu.h"

class cMainMenu : public cGameMainMenu
{
public:
    static constexpr const char* kLinkFile = "website.url";

    // On the loading thread.
    cMainMenu();
    ~cMainMenu() override;

    // Only the website logo: the engine menu's own input step is not run.
    bool HandleInput() override;
    // Disappearing also shows the transition shade.
    void SelectState(uint32_t state) override;
    // Waits for the shade to appear, then hides it; transparent meanwhile when the
    // player comes back from the game.
    bool IsAppearFinished(float dt) override;
    // Waits for the shade too; once gone, runs "main" and reloads the quests.
    bool IsDisappearFinished(float dt) override;

    cGameObject* LogoHover() const { return m_logoA; }
    cGameObject* LogoNormal() const { return m_logoNa; }

private:
    cGameObject* m_logoA = nullptr;
    cGameObject* m_logoNa = nullptr;
};
