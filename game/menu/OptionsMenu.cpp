/*
 * Ties the check boxes, sliders and buttons of a scene-built window to configuration keys. The
 * constructor loads the scene and hooks each control path to a handler, Show copies the keys into
 * the controls, and the handlers copy a changed control back into its keys. Handlers that change
 * the display mode write their keys first and then reset the graphics device, which reads them.
 * The two cursor keys are handled as a pair, so a handler that sets one also settles the other,
 * except the low-quality one. Help, main menu and close are passed on as events of the window.
 */
#include "menu/OptionsMenu.h"

#include "app/AnalyticsTracker.h"
#include "config/Config.h"
#include "core/Lock.h"
#include "core/Logger.h"
#include "core/StringHelpers.h"
#include "framework/MessageBoxes.h"
#include "framework/SceneManager.h"
#include "framework/SceneResource.h"
#include "graphics/DirectXGraphics.h"
#include "graphics/GraphicsHost.h"
#include "input/InputManager.h"
#include "platform/Window.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const kSoundVolumeKey = "sound_volume";
const char* const kMusicVolumeKey = "music_volume";
const char* const kWindowKey = "video.window";
const char* const kWidthKey = "video.width";
const char* const kHeightKey = "video.height";
const char* const kHardwareCursorKey = "hardware_cursor";
const char* const kSystemCursorKey = "system_cursor";
const std::string kChecked = "checked";
const std::string kCur = "cur";
const std::string kOnClick = "on_click";
const std::string kOnChange = "on_change";
const std::string kBackToMainMenuEvent = "back_to_mmenu";
const std::string kHelpEvent = "help";
const std::string kCloseEvent = "close";
constexpr int kChangeVqxOfPressed = 9;
constexpr float kVolumeStep = 10.0f;

bool IsChecked(cGameObject* box)
{
    return ParseBool(box->GetPropertyByName(kChecked));
}

void WriteKey(const char* key, const std::string& text)
{
    cConfig::Instance()->SetValue(key, text);
}

bool ReadBoolKey(const char* key)
{
    return cConfig::Instance()->GetBool(key);
}

// Both numbers must match: 800x768 does not count as low quality.
bool IsLowQualitySize()
{
    const cConfig* config = cConfig::Instance();
    return StringToInt(config->GetValue(kWidthKey)) == 800 && StringToInt(config->GetValue(kHeightKey)) == 600;
}

// Without a graphics device nothing rules a window out, so the answer is yes and IsFullscreen
// rests on the stored key alone.
bool IsWindowedModeAllowed()
{
    return !cDirectXGraphics::Exists() || cDirectXGraphics::Instance()->IsWindowedModeAllowed();
}

// The display-mode record is bound to the "video." keys: the device enters what they hold.
void ResetDisplayMode()
{
    if (!cDirectXGraphics::Exists())
        return;
    cDirectXGraphics* graphics = cDirectXGraphics::Instance();
    graphics->Reset(graphics->GetInitialMode());
}

cPlatformWindow* ApplicationWindow()
{
    const cGraphicsHost* host = cGraphicsHost::Existing();
    return host ? host->GetWindow() : nullptr;
}

// Moves the slider that is the button's parent; the stored volume follows through that slider's
// change handler. The clamp cuts a step short at the ends: 95 plus 10 gives 100, and 4 minus 10
// gives 0.
void StepVolume(cGameObject* button, float step)
{
    cGameObject* slider = button ? button->GetParent() : nullptr;
    if (!slider)
        return;
    const float value = std::clamp(StringToFloat(slider->GetPropertyByName(kCur)) + step, 0.0f, 100.0f);
    slider->SetPropertyByName(kCur, FloatToString(value));
}

// The slider's whole percent of a stored volume. The key is decimal text whose float can
// fall a hair below it ("0.53" reads as 52.999996 percent): that hair is not a percent less.
std::string VolumePercent(float volume)
{
    // The added thousandth lifts 52.999996 to about 53.001, which floors to 53, while a true
    // fraction is still dropped: 0.537 gives about 53.701 and also floors to 53.
    return FloatToString(std::floor(volume * 100.0f + 1e-3f));
}

// The slider counts from 0 to 100 and the key from 0 to 1, so a slider at 53 is stored as 0.53.
void WriteVolume(const char* key, cGameObject* slider)
{
    WriteKey(key, FloatToString(StringToFloat(slider->GetPropertyByName(kCur)) / 100.0f));
}

} // namespace

cOptionsMenu::cOptionsMenu(const std::string& sceneName, cGameObject* parent) : cModalForm(kFormName, nullptr)
{
    // These are the events that OnToMainMenu, OnHelp and OnClose fire on the window itself. They
    // start with empty handlers, to be replaced by whoever wants to react.
    for (const std::string& event : {kBackToMainMenuEvent, kHelpEvent, kCloseEvent})
        SetEventHandler(event, {});
    cSceneResourceHandle description;
    // A scene that is missing or has no data is logged and construction goes on, so later code
    // must expect any control lookup to give null.
    if (description.SetByName(sceneName) && description->Data())
        Load(description->Root());
    else
        LOG_ERROR("Options menu: no scene \"%s\"", sceneName.c_str());
    description.Release();
    VisualTree().SetAnimationOption("working", 1);
    // Where no window is possible the box cannot be switched, and HandleInput answers clicks on it
    // with an explanation instead.
    if (!IsWindowedModeAllowed())
        if (cGameObject* fullscreen = FindByPath(kFullscreen))
            fullscreen->SetEnabled(false);
    HookControls();
    if (parent) {
        // The base class was given no parent, so the window joins the tree only through this
        // queue. The scene lock is held while queueing because another thread may be using the
        // scene manager.
        cSceneManager* manager = cSceneManager::Instance();
        cCriticalSectionLock lock(&manager->SceneLock());
        manager->QueueReparent(this, parent, {});
    }
}

// Goes through one table of path, event and handler, so a new control needs a row here. The plus
// buttons of both sliders share a handler, as do the minus buttons, because StepVolume finds the
// slider from the button.
void cOptionsMenu::HookControls()
{
    struct sHook
    {
        const char* path;
        const std::string& event;
        void (cOptionsMenu::*handler)(cGameObject*);
    };
    const sHook hooks[] = {
        {kSound, kOnChange, &cOptionsMenu::OnSoundVolumeChanged},
        {kMusic, kOnChange, &cOptionsMenu::OnMusicVolumeChanged},
        {kFullscreen, kOnClick, &cOptionsMenu::OnFullscreen},
        {kHardwareCursor, kOnClick, &cOptionsMenu::OnHardwareCursor},
        {kSystemCursor, kOnClick, &cOptionsMenu::OnSystemCursor},
        {kColorCursor, kOnClick, &cOptionsMenu::OnColorCursor},
        {"window_options/help", kOnClick, &cOptionsMenu::OnHelp},
        {"window_options/to_main_menu", kOnClick, &cOptionsMenu::OnToMainMenu},
        {kLowQuality, kOnClick, &cOptionsMenu::OnLowQuality},
        {"window_options/close", kOnClick, &cOptionsMenu::OnClose},
        {"window_options/sound/plus", kOnClick, &cOptionsMenu::OnVolumePlus},
        {"window_options/music/plus", kOnClick, &cOptionsMenu::OnVolumePlus},
        {"window_options/sound/minus", kOnClick, &cOptionsMenu::OnVolumeMinus},
        {"window_options/music/minus", kOnClick, &cOptionsMenu::OnVolumeMinus},
        {"window_options/vqx_of", kOnClick, &cOptionsMenu::OnVqxOf},
    };
    for (const sHook& hook : hooks)
        SetHandlerAtPath(hook.path, hook.event, MakeDelegate(this, hook.handler));
}

bool cOptionsMenu::IsFullscreen()
{
    // The key stores whether the game runs in a window, hence the negation. A desktop that allows
    // no window overrides a key that asks for one.
    return !IsWindowedModeAllowed() || !ReadBoolKey(kWindowKey);
}

bool cOptionsMenu::HandleInput()
{
    // Only a fresh press of button 0 matters, and only where windowed mode is ruled out; otherwise
    // the box handles its own clicks through OnFullscreen.
    if (!cInputManager::Instance()->GetMouse().WasPressed(0) || IsWindowedModeAllowed())
        return false;
    cGameObject* fullscreen = FindByPath(kFullscreen);
    if (!fullscreen)
        return false;
    // Disabled, the box takes no clicks itself; it is picked as it would be when enabled.
    const cRay ray = fullscreen->GetLocalMouseRay();
    const cCollisionShape& shape = fullscreen->Transform().CollisionShape();
    // The box's own collision shape decides if it has one; without it the local bounds stand in,
    // as an empty shape gives nothing to hit.
    const bool hit = shape.IsEmpty() ? fullscreen->Transform().GetLocalBounds().IntersectsSegment(ray)
                                     : shape.HitTest(ray);
    if (hit)
        cMessageBoxes::ShowOkByTextIds("window_mode_title", "window_mode_text");
    return false;
}

void cOptionsMenu::Show()
{
    cModalForm::Show();
    const cConfig* config = cConfig::Instance();
    // Both volumes are read before any control is touched, since setting a slider further down
    // overwrites its key.
    const float music = StringToFloat(config->GetValue(kMusicVolumeKey));
    const float sound = StringToFloat(config->GetValue(kSoundVolumeKey));

    if (cGameObject* fullscreen = FindByPath(kFullscreen)) {
        fullscreen->Restore();
        // Uses the effective mode rather than the raw key, so the box shows checked when no window
        // is possible even if the key asks for one.
        fullscreen->SetPropertyByName(kChecked, BoolToString(IsFullscreen()));
        fullscreen->SetVisible(true);
    }
    LoadCursorBoxes();
    if (cGameObject* lowQuality = FindByPath(kLowQuality)) {
        const std::string wanted = BoolToString(IsLowQualitySize());
        if (lowQuality->GetPropertyByName(kChecked) != wanted)
            lowQuality->SetPropertyByName(kChecked, wanted);
    }
    // Each slider's change handler writes its volume back as the slider's whole percent.
    if (cGameObject* slider = FindByPath(kMusic))
        slider->SetPropertyByName(kCur, VolumePercent(music));
    if (cGameObject* slider = FindByPath(kSound))
        slider->SetPropertyByName(kCur, VolumePercent(sound));

    // Only the depth changes; x and y stay where they were. Going through the world matrix puts
    // the window at z -1000 whatever offset its parent has.
    cMatrix4 world = Transform().GetWorldMatrix();
    cVector3 at = world.GetTranslation();
    at.z = -1000.0f;
    world.SetTranslation(at);
    Transform().SetWorldMatrix(world);
}

// Each box present clears the other cursor key before it shows its own, so the keys
// end up as the last box present leaves them.
void cOptionsMenu::LoadCursorBoxes()
{
    if (cGameObject* hardware = FindByPath(kHardwareCursor)) {
        WriteKey(kSystemCursorKey, "false");
        hardware->SetPropertyByName(kChecked, BoolToString(ReadBoolKey(kHardwareCursorKey)));
    }
    if (cGameObject* system = FindByPath(kSystemCursor)) {
        WriteKey(kHardwareCursorKey, "false");
        system->SetPropertyByName(kChecked, BoolToString(ReadBoolKey(kSystemCursorKey)));
    }
    if (cGameObject* color = FindByPath(kColorCursor)) {
        // Here the system key decides and the hardware key becomes its opposite. A stored true
        // gives a checked box and hardware false; a stored false gives an unchecked box and
        // hardware true.
        const bool system = ReadBoolKey(kSystemCursorKey);
        WriteKey(kHardwareCursorKey, BoolToString(!system));
        color->SetPropertyByName(kChecked, BoolToString(system));
    }
}

void cOptionsMenu::OnSoundVolumeChanged(cGameObject* slider)
{
    WriteVolume(kSoundVolumeKey, slider);
}

void cOptionsMenu::OnMusicVolumeChanged(cGameObject* slider)
{
    WriteVolume(kMusicVolumeKey, slider);
}

void cOptionsMenu::OnVolumePlus(cGameObject* button)
{
    StepVolume(button, kVolumeStep);
}

void cOptionsMenu::OnVolumeMinus(cGameObject* button)
{
    StepVolume(button, -kVolumeStep);
}

void cOptionsMenu::OnFullscreen(cGameObject* box)
{
    const bool on = IsChecked(box);
    // A box that already agrees with the current mode must not cause a needless device reset.
    if (on == IsFullscreen())
        return;
    // The key has the opposite sense of the box: checking full screen stores false.
    WriteKey(kWindowKey, BoolToString(!on));
    ResetDisplayMode();
}

void cOptionsMenu::OnLowQuality(cGameObject* box)
{
    const bool on = IsChecked(box);
    if (on == IsLowQualitySize())
        return;
    if (cDirectXGraphics::Exists())
        cDirectXGraphics::Instance()->SetHighQualityTextures(!on);
    // Kept out of sight while the window changes size.
    cPlatformWindow* window = ReadBoolKey(kWindowKey) ? ApplicationWindow() : nullptr;
    // In full screen, or without a graphics host, the pointer is null and both the hiding and the
    // showing are skipped.
    if (window)
        window->Hide();
    // Both size keys are written before the reset, so the device never enters a mix such as
    // 800x768. Unchecking gives 1024x768, whatever size was set before the box was checked.
    WriteKey(kWidthKey, on ? "800" : "1024");
    WriteKey(kHeightKey, on ? "600" : "768");
    ResetDisplayMode();
    // The key is the cursor manager's hardware-cursor flag.
    WriteKey(kHardwareCursorKey, BoolToString(on));
    if (window)
        window->Show();
}

void cOptionsMenu::OnHardwareCursor(cGameObject* box)
{
    const bool on = IsChecked(box);
    if (on == ReadBoolKey(kHardwareCursorKey))
        return;
    // The other key is cleared first, so turning this one on does not leave both true, even for a
    // moment. Unchecking leaves both false.
    WriteKey(kSystemCursorKey, "false");
    WriteKey(kHardwareCursorKey, BoolToString(on));
}

void cOptionsMenu::OnSystemCursor(cGameObject* box)
{
    const bool on = IsChecked(box);
    if (on == ReadBoolKey(kSystemCursorKey))
        return;
    // Same order as for the hardware cursor, with the keys swapped.
    WriteKey(kHardwareCursorKey, "false");
    WriteKey(kSystemCursorKey, BoolToString(on));
}

void cOptionsMenu::OnColorCursor(cGameObject* box)
{
    // Unlike the two boxes above, this one leaves exactly one key true: the system key when
    // checked, the hardware key when not.
    const bool on = IsChecked(box);
    WriteKey(kHardwareCursorKey, BoolToString(!on));
    WriteKey(kSystemCursorKey, BoolToString(on));
}

void cOptionsMenu::OnHelp(cGameObject*)
{
    // The window is not hidden here; a handler of the event decides what becomes of it. The same
    // holds for the main-menu button.
    FireEvent(kHelpEvent);
}

void cOptionsMenu::OnToMainMenu(cGameObject*)
{
    FireEvent(kBackToMainMenuEvent);
}

void cOptionsMenu::OnClose(cGameObject*)
{
    // Hide comes before the event, so a close handler runs after the window has been told to hide.
    Hide();
    FireEvent(kCloseEvent);
}

void cOptionsMenu::OnVqxOf(cGameObject*)
{
    // Only reports the press; no configuration key changes and no event is fired on the window.
    cAnalyticsTracker::Instance()->Track(kChangeVqxOfPressed);
}
