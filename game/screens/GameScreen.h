// The in-level screen "game_panel", built from "interface": the tabbed build menu,
// the HUD, the goal panels, the hover hints of the build buttons, "remove" and "menu".
// The one screen is built on the loading thread, shown for every level run and reused;
// the simulation reaches it through the screen services (GameScreenServices.h).
#pragma once

#include "screens/LevelHud.h"

#include "framework/GameForm.h"
#include "framework/WidgetSounds.h"
#include "math/BoundingBox.h"
#include "math/Color.h"
#include "sim/ScreenServices.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class cGamePage;
class cGameScreen;
class cHintController;
class cLevelInfo;
class cScriptArgs;

// The parts the screen hosts that other windows build: the tool cursor, the shop and the
// goals window derive from these and are attached to the screen once. Until a part is
// attached the screen runs without it.
class iScreenToolCursor : public iToolCursorService
{
public:
    // Once, when attached: the tool fires the screen's "on_build" and "on_cancel_build".
    virtual void Init(cGameScreen& screen) = 0;
    // No tool taken up, the normal cursor.
    virtual void Reset() = 0;
    // Takes up a tool (MODE_DEMOLISH for the "remove" button); the button may be null.
    virtual void Select(int32_t mode, cGameObject* button) = 0;
};

class iScreenShop : public iBuildingShopService
{
public:
    virtual void Init(cGameScreen& screen) = 0;
    // Back from the shop's page to the page shown before it.
    virtual void LeaveShopPage() = 0;
    // A family's info panel ("hotel", "rating", "income", "support"); none when missing.
    virtual cGameObject* InfoPanel(const std::string& family) const = 0;
    // That family's panel shown, the others hidden.
    virtual void ShowInfoPanel(const std::string& family) = 0;
};

class iScreenGoals : public iGoalsService
{
public:
    virtual void Init(cGameScreen& screen) = 0;
    // The window's own time while the screen is busy, then that of the goal panels.
    virtual void Update(float dt) = 0;
    virtual void UpdateGoalPanels(float dt) = 0;
    // At the start of each level.
    virtual void Reset() = 0;
    // The cover over the awards of the goals window.
    virtual void SetAwardsHidden(bool hidden) = 0;
    // The goals window's form on screen: the level then stands still.
    virtual bool IsFormVisible() const = 0;
    // The running level's location record, whose rewards the window shows.
    virtual void SetLevelRecord(const cLevelInfo&) {}
};

class cGameScreen : public cGameForm
{
public:
    static constexpr const char* kName = "game_panel";
    static constexpr const char* kScene = "interface";
    static constexpr float kHintDelay = 0.1f;
    // The shop's page, the one page without a tab.
    static constexpr int32_t kShopPage = 6;

    // Loads "interface" into a new screen, queued under the parent (the default camera
    // when none is given), and makes it the current one.
    explicit cGameScreen(cGameObject* parent = nullptr);
    ~cGameScreen() override;

    // The current screen; null before the loader has built it and after it has gone.
    static cGameScreen* Current();

    bool HandleInput() override;
    void Update(float dt) override;
    void Show() override;
    void Hide() override;

    // Makes the page current; exclusive hides the others and shows it.
    void SelectPage(int32_t index, bool exclusive);
    void ResetPages();
    // Every page's Refresh, then tabs and faces follow the pages' availability. Until the
    // player or the shop picks a page, the first page that offers something shows (the
    // level says what it offers after the reset); a picked page left with nothing to offer
    // gives way to it too.
    void RefreshPages();
    void ResetLevelState();
    void RefreshCounters();
    bool IsBusy() const;
    // Stops "income_done" where it plays, then sets the flag.
    void SetPaused(bool paused);
    bool IsOptionsVisible() const;
    // The pause or the goals window shown over the level.
    bool IsLevelCovered() const;
    // The box of "line_bound" as "line" places it in the world; false without "line".
    bool GetLineBounds(cBoundingBox& box) const;
    // 0 enabled, 1 shown disabled (materials or workers short), 2 hidden (not in this level).
    int32_t CanBuild(const cGameObject& button) const;

    // Attached once, by the screen's builder: each is given the screen.
    void AttachToolCursor(std::unique_ptr<iScreenToolCursor> cursor);
    void AttachShop(std::unique_ptr<iScreenShop> shop);
    void AttachGoals(std::unique_ptr<iScreenGoals> goals);
    iScreenToolCursor* ToolCursor() const { return m_toolCursor.get(); }
    iScreenShop* Shop() const { return m_shop.get(); }
    iScreenGoals* Goals() const { return m_goals.get(); }

    cLevelHud& Hud() { return m_hud; }
    const cLevelHud& Hud() const { return m_hud; }
    const std::vector<cGamePage*>& Pages() const { return m_pages; }
    cGamePage* Page(int32_t index) const;
    // The in-game options window, a child "in_game_options" of the screen; set by the
    // screen's builder, none until then.
    void SetOptionsWindow(cGameForm* options) { m_options = options; }
    cGameForm* OptionsWindow() const { return m_options; }
    cHintController* Hints() const { return m_hints; }
    // The three colours of "setupColor" (red, green, blue, alpha).
    const std::array<cColor, 3>& Colours() const { return m_colours; }
    // Whether "panel_hide" hid the object since the screen was last hidden.
    bool IsScriptHidden(const cGameObject* object) const;
    // The build buttons of the four building pages, in page order, as the scene has them.
    const std::vector<cGameObject*>& BuildButtons() const { return m_buildButtons; }

    int32_t currentPage = 0;
    bool paused = false;
    bool frozen = false;

private:
    void FindParts();
    void WatchBuildButtons();
    iToolCursorService& Cursor() const;
    void RegisterCommands();
    void ShowOnly(int32_t index);
    // The page's refresh request (an update with the refresh step), then every other
    // page's Refresh and the tabs.
    void RefreshFrom(int32_t index);
    void RefreshPagesBut(int32_t refreshed);
    void ShowFirstAvailablePage();
    // The page's refresh request alone.
    void RefreshPage(int32_t index);
    void OnPageButtonClick(cGameObject* button);
    void OnRemoveClick(cGameObject* sender);
    void OnMenuClick(cGameObject* sender);
    // The menu's press while a quest holds the rest of the screen's input.
    void OpenMenuUnderMouse();
    void CmdPanelHide(cScriptArgs* args);
    void CmdSetupColor(cScriptArgs* args);
    void CmdSetFreeze(cScriptArgs* args);
    void CmdHideAwards(cScriptArgs* args);

    std::vector<cGamePage*> m_pages;
    cGameForm* m_options = nullptr;
    cLevelHud m_hud;
    std::unique_ptr<iScreenShop> m_shop;
    std::unique_ptr<iScreenToolCursor> m_toolCursor;
    std::unique_ptr<iScreenGoals> m_goals;
    std::vector<cGameObject*> m_pageButtons;
    // By script id: a hidden object the scene has deleted since is not reached.
    std::vector<int32_t> m_scriptHidden;
    std::vector<cSoundHandle> m_clickSounds;
    std::vector<cGameObject*> m_pageBacks;
    cGameObject* m_line = nullptr;
    std::array<cColor, 3> m_colours;
    cHintController* m_hints = nullptr;
    cBoundingBox m_lineBox;
    std::vector<cGameObject*> m_buildButtons;
    bool m_pageChosen = false;
};
