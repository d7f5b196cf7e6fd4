// The window the in-level screen's "menu" button opens: restart the level at once, or,
// after a Yes/No question, leave for the island map or the main menu; it also opens the
// full options window, which it builds once and hangs under the default camera.
// Without its scene the window is empty and has no options window.
#pragma once

#include "core/Delegate.h"
#include "framework/ModalForm.h"

#include <string>

class cOptionsMenu;

class cInGameOptions : public cModalForm
{
public:
    static constexpr const char* kScene = "in_game_options";
    static constexpr const char* kOptionsScene = "options";
    static constexpr const char* kSystemCursorBox = "window_options/system_cursor";

    // May run on the loading thread: the options window joins the scene through the
    // re-parent queue.
    cInGameOptions(const std::string& name, cGameObject* parent);
    ~cInGameOptions() override;

    // Modal show; the options window's cursor box takes the stored "system_cursor".
    void Show() override;

    // Fires "on_restart" with the click's argument, then hides: no question asked.
    void OnRestart(cGameObject* argument);
    // From the map button: asks. From the question's yes (no source): the quest forms
    // go, "on_map" fires, then the window hides.
    void OnMap(cGameObject* source);
    // As OnMap, but the window hides before "on_main_menu" fires.
    void OnToMainMenu(cGameObject* source);
    void OnOptions(cGameObject*);
    void OnClose(cGameObject*);

    // Null without the scene, and once the scene tree has deleted it.
    cOptionsMenu* GetOptionsWindow() const { return m_options; }

private:
    void OnOptionsDeleted(cGameObject*);

    cGameObject* m_mapButton = nullptr;
    cGameObject* m_mainMenuButton = nullptr;
    cOptionsMenu* m_options = nullptr;
    cDelegateRef m_mapConfirmed;
    cDelegateRef m_mainMenuConfirmed;
};
