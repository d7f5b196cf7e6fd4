// The title screen: start, options, profile, save-slot and rating windows, help, high
// score, an app-store link and quit; a welcome line with the current profile's name, a
// name prompt while there is no current profile, and a console box behind F1. Choices
// reach the owner through the events "on_game", "on_options", "on_high_score",
// "on_help", "on_profile" and "on_change_profile", fired with the menu.
//
// Built on the loading thread (with its windows, from the scene "mainmenu" or its
// resolution variant); everything else runs on the main thread. A subclass replaces
// what a button does through the virtual handlers.
#pragma once

#include "core/TextConversion.h"
#include "framework/ModalForm.h"
#include "menu/FormHolder.h"
#include "menu/MenuTexts.h"

#include <cstdint>
#include <string>

class cGameMainMenu : public cModalForm
{
public:
    static constexpr const char* kFormName = "Main Menu";
    static constexpr const char* kScene = "mainmenu";
    static constexpr const char* kConsoleWord = "lanterns";
    // The key that shows and hides the console box (F1).
    static constexpr uint8_t kConsoleKey = 59;

    // The name is not used: the form is always "Main Menu". Builds the menu with the
    // default camera as its windows' parent and queues itself under that camera.
    explicit cGameMainMenu(const std::string& name);
    ~cGameMainMenu() override;

    // Form states, the console key, the sound warning, the name prompt, the game start
    // (nothing more that frame once "on_game" fired), then the welcome line.
    void Update(float dt) override;
    // Refreshes the rating and saved-games buttons, plays "start", hides the message boxes; the first
    // Show leaves the input off until the name prompt's turn, later ones enable it.
    void Show() override;
    // Stops the motions and pauses the animations, then hides.
    void Hide() override;

    virtual void OnProfile(cGameObject*);
    virtual void OnOptions(cGameObject*);
    // The quit question with an argument (the button); without one, quits.
    virtual void OnQuit(cGameObject* argument);
    // The "mark" of the "more_games" button wherever it hangs, else none.
    virtual cGameObject* FindMoreGamesBadge();
    // Cheat mode for the console word (with or without one leading character); logs the
    // entry and hides the box.
    virtual void OnConsoleWord(cGameObject* sender);
    // Shown exactly while the player has not rated.
    virtual void UpdateRatingButton(cGameObject* = nullptr);
    virtual void OnMoreGames(cGameObject*);

    // Disables the input and plays "game_start"; "on_game" follows once it ended.
    void OnStart(cGameObject*);
    void OnHighScore(cGameObject*);
    void OnHelp(cGameObject*);
    void OnJump(cGameObject*);
    void OnRating(cGameObject*);
    // Shown after a cancel; hidden after rate-now and after an answer without window.
    void OnRatingResult(int32_t result);
    // Asks for a name when there is no current profile (or opens the profile menu when
    // profiles exist but none is current), then checks the current profile.
    void PromptForName(cGameObject* = nullptr);
    // Creates and selects the typed name; a refused name shows the conflict box and
    // asks again.
    void OnNameEntered(cGameObject*);
    // The quit question; "no" asks for the name again.
    void OnNameCancelled(cGameObject*);

    cFormHolder& OptionsHolder() { return m_options; }
    cFormHolder& ProfileMenuHolder() { return m_profileMenu; }
    cFormHolder& SaveSlotsHolder() { return m_saveSlots; }
    cFormHolder& RatingHolder() { return m_rating; }
    cGameObject* GetConsoleBox() const { return m_console; }
    cGameObject* GetWelcomeText() const { return m_welcomeText; }
    cGameObject* GetRatingButton() const { return m_ratingButton; }
    bool IsGameStartPending() const { return m_gameStartPending; }
    bool IsNamePromptPending() const { return m_namePromptPending; }
    // Whether the menu's scene was found and loaded: without it the menu shows nothing.
    bool IsBuilt() const { return m_built; }

    // The sound warning is given once per process; a test starts a fresh one here.
    static void ForgetSoundCheck();

protected:
    // Built without joining the scene: a derived menu built on the loading thread queues
    // itself once it is complete, or the main thread would attach it half-made.
    cGameMainMenu(const std::string& name, bool attach);

    void Build(cGameObject* parent);

private:
    void CheckSoundDevice();
    void UpdateWelcomeLine();
    void UpdateJumpButton();
    void HookButtons();
    void HookAppLink();
    void BuildRatingWindow(cGameObject* parent);
    void AskForName(eNamePrompt kind);
    void AskForNameAgain(cGameObject*);

    WideString m_consoleWord;
    cFormHolder m_options;
    cFormHolder m_profileMenu;
    cFormHolder m_saveSlots;
    cFormHolder m_rating;
    cGameObject* m_console = nullptr;
    cGameObject* m_welcomeText = nullptr;
    cGameObject* m_ratingButton = nullptr;
    cGameObject* m_jumpButton = nullptr;
    WideString m_cachedName;
    // Whether the greeted player's data had loaded: a damaged profile started afresh
    // keeps its name, and its picture and name must come back all the same.
    bool m_cachedLoaded = false;
    WideString m_welcomePrefix;
    WideString m_welcomeSuffix;
    bool m_gameStartPending = false;
    bool m_logoEnd = true;
    bool m_namePromptPending = false;
    bool m_firstShow = true;
    bool m_built = false;
};
