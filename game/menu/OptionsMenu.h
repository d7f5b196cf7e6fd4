// The options window: volume sliders with plus and minus buttons, the window-mode,
// cursor and low-quality check boxes, and help, close and main-menu buttons. Every
// control writes straight into the configuration, whose bound parts (sound manager,
// cursor manager, the device's display-mode record) act at once: there is no apply
// or cancel. Each show reloads the controls from the configuration; a control the
// scene lacks is skipped.
#pragma once

#include "framework/ModalForm.h"

#include <string>

class cOptionsMenu : public cModalForm
{
public:
    static constexpr const char* kFormName = "Options Menu";
    static constexpr const char* kSound = "window_options/sound";
    static constexpr const char* kMusic = "window_options/music";
    static constexpr const char* kFullscreen = "window_options/fullscreen";
    static constexpr const char* kHardwareCursor = "window_options/hardware_cursor";
    static constexpr const char* kSystemCursor = "window_options/system_cursor";
    static constexpr const char* kColorCursor = "window_options/color_cursor";
    static constexpr const char* kLowQuality = "window_options/low_quality";

    // Builds the window from the scene of that name; with a parent, queues it to join
    // the parent (the constructor may run on the loading thread).
    cOptionsMenu(const std::string& sceneName, cGameObject* parent);

    // Never consumes input. A click on the fullscreen box of a desktop too small for a
    // window tells the player why the box stays checked.
    bool HandleInput() override;
    // Loads every control from the configuration. The sliders' change handlers write the
    // volumes back, and the cursor boxes rewrite the cursor keys in turn.
    void Show() override;

    // Full screen whenever the desktop leaves no room for a window.
    static bool IsFullscreen();

    void OnSoundVolumeChanged(cGameObject* slider);
    void OnMusicVolumeChanged(cGameObject* slider);
    // Ten percent up or down on the button's parent slider, within 0..100.
    void OnVolumePlus(cGameObject* button);
    void OnVolumeMinus(cGameObject* button);
    void OnFullscreen(cGameObject* box);
    // 800x600 instead of 1024x768, with lower-quality textures and the hardware cursor.
    void OnLowQuality(cGameObject* box);
    void OnHardwareCursor(cGameObject* box);
    void OnSystemCursor(cGameObject* box);
    void OnColorCursor(cGameObject* box);
    void OnHelp(cGameObject*);
    void OnToMainMenu(cGameObject*);
    void OnClose(cGameObject*);
    void OnVqxOf(cGameObject*);

private:
    void HookControls();
    void LoadCursorBoxes();
};
