/*
 * Runs the title screen: Build loads the scene, prepares the secondary windows hidden in their
 * holders and hooks the buttons by name. Button handlers mostly present a window or fire an event
 * for the owner, while slower matters are left as flags that Update settles frame by frame. Show
 * raises the name-prompt flag on its first call, and OnStart raises the game-start flag; Update
 * clears each when its conditions are met. The name dialogs form a loop of delegates around one
 * shared edit box, which ends with a profile selected or the application quitting.
 */
#include "menu/GameMainMenu.h"

#include "app/AnalyticsTracker.h"
#include "app/Shell.h"
#include "app/Win32Application.h"
#include "config/Config.h"
#include "core/Logger.h"
#include "core/StringHelpers.h"
#include "framework/GameCamera.h"
#include "framework/GameEditBox.h"
#include "framework/MessageBoxes.h"
#include "framework/PropertyBinding.h"
#include "framework/SceneManager.h"
#include "framework/SceneResource.h"
#include "input/InputManager.h"
#include "menu/MenuTexts.h"
#include "menu/OptionsMenu.h"
#include "menu/QuitQuestion.h"
#include "menu/ProfileMenu.h"
#include "menu/RateController.h"
#include "menu/RatingForm.h"
#include "menu/ResolutionSuffix.h"
#include "menu/SaveSlotsMenu.h"
#include "profile/ProfileFile.h"
#include "profile/ProfileManager.h"
#include "sound/SoundManager.h"
#include "text/ReorderRtlText.h"

#include <atomic>

namespace {

// Each name serves both a motion and an animation. Update polls "game_start" under the same name
// OnStart played, so the two uses must stay equal.
const char* const kStart = "start";
const char* const kGameStart = "game_start";

// Analytics event codes; the tracker records nothing here.
enum eMenuAnalytics : int
{
    kStartButtonPressed = 1,
    kChangeProfileButtonPressed,
    kOptionsButtonPressed,
    kHighscoreButtonPressed,
    kHelpButtonPressed,
    kMoreGamesPressed,
    kRateMyAppShown,
    kMainMenuShown,
};

// Shared by every menu of the process, so a menu built later does not repeat the warning.
std::atomic<bool> s_soundChecked{false};

void Track(eMenuAnalytics event)
{
    cAnalyticsTracker::Instance()->Track(event);
}

// A box that does not exist counts as not visible, so it cannot hold up the name prompt.
bool IsBoxVisible(const cMessageBox* box)
{
    return box && box->IsVisible();
}

bool AnyMessageBoxVisible()
{
    return IsBoxVisible(cMessageBoxes::Ok()) || IsBoxVisible(cMessageBoxes::YesNo()) ||
           IsBoxVisible(cMessageBoxes::Edit());
}

const WideString& CurrentProfileName()
{
    return cProfileManager::Instance()->GetCurrentProfileName();
}

bool HasProfiles()
{
    std::vector<WideString> names;
    cProfileManager::Instance()->GetProfileNames(names);
    return !names.empty();
}

// The configured link, when it is one a browser may open.
void OpenAppLink(cGameObject*)
{
    const std::string link = cConfig::Instance()->GetValue("app_link");
    if (!link.empty())
        ShellOpen(link);
}

// Brings a held window to the front of its siblings and shows it.
void Present(cGameForm* form)
{
    form->MoveInParent(false);
    form->Show();
}

} // namespace

cGameMainMenu::cGameMainMenu(const std::string& name) : cGameMainMenu(name, true) {}

cGameMainMenu::cGameMainMenu(const std::string&, bool attach) : cModalForm(kFormName, nullptr)
{
    // The menu works until the player leaves it: a motion played over it (the player's
    // picture switching) may replace its only looping one, and must not close it.
    untrackedWorking = true;
    for (const char* event : {"on_game", "on_options", "on_high_score", "on_help", "on_profile", "on_change_profile"})
        SetEventHandler(event, {});
    cSceneManager* scenes = cSceneManager::Instance();
    cGameObject* camera = scenes->GetDefaultCamera();
    Build(camera);
    // Queued last: once in the queue, the main thread may attach the menu at any time, so nothing
    // may be left to build.
    if (camera && attach)
        scenes->QueueReparent(this, camera, {});
}

cGameMainMenu::~cGameMainMenu() = default;

void cGameMainMenu::Build(cGameObject* parent)
{
    cSceneResourceHandle scene = cResolutionSuffix::Instance()->LoadResource(kScene);
    // Only the scene's content depends on this. The rest of Build runs either way, so lookups of
    // scene objects below have to cope with finding nothing.
    m_built = scene && scene->Data();
    if (m_built)
        Load(scene->Root());
    else
        LOG_ERROR("The main menu's scene \"%s\" is missing or damaged: the menu shows nothing", kScene);
    scene.Release();
    VisualTree().SetAnimationOption("working", 1);

    m_options.name = "options";
    m_options.parent = parent;
    // Open reads the holder's name and parent, so both are set before it. Passing false builds the
    // window without showing it; OnOptions presents it later.
    m_options.Open<cOptionsMenu>(false);

    cGameObject* jump = FindDescendant("jump");
    cSceneResourceHandle profileScene;
    // The resource is only probed here. Without it there is no profile window, and then OnStart
    // enters the game without a current profile and AskForName shows no prompt.
    if (profileScene.SetByName("profile_menu")) {
        m_profileMenu.name = "profile_menu";
        m_profileMenu.parent = parent;
        m_profileMenu.Open<cProfileMenu>(false);
        // Cheat mode is read once, while building. Switching it on later through the console
        // affects menus built afterwards, as this one leaves m_jumpButton null and
        // UpdateJumpButton then does nothing.
        if (jump && cProfileManager::Instance()->IsCheatMode()) {
            m_saveSlots.name = "save_slots_menu";
            m_saveSlots.parent = parent;
            m_saveSlots.Open<cSaveSlotsMenu>(false);
            jump->SetEventHandler("on_click", MakeDelegate(this, &cGameMainMenu::OnJump));
            m_jumpButton = jump;
            UpdateJumpButton();
        } else if (jump) {
            jump->SetVisible(false);
        }
    }
    profileScene.Release();

    // Looked up before the console box is created under the menu: FindTextParent steps into an
    // only child, and the box would be a second one, so the search would start from the menu
    // itself.
    cGameObject* textParent = FindTextParent(this);
    m_console = new cGameEditBox("console", this);
    m_console->SetVisible(false);
    // Leaves room for the console word of 8 letters plus the one leading character that
    // OnConsoleWord accepts.
    m_console->SetPropertyByName("max_length", "16");
    m_console->SetPropertyByName("font_id", "0");
    m_console->SetEventHandler("on_enter", MakeDelegate(this, &cGameMainMenu::OnConsoleWord));

    m_welcomeText = textParent->FindByPath("text_profile_welcome");
    if (m_welcomeText)
        m_welcomeText->SetPropertyByName("replaceMissingCharacters", "true");
    HookAppLink();
    HookButtons();

    m_welcomePrefix = MenuText("profile_welcome_0");
    m_welcomeSuffix = MenuText("profile_welcome_1");
    // Starts true, so nothing delays the name prompt unless something sets the bound "logo_end"
    // property to false; Update then holds the prompt until it is true again.
    m_logoEnd = true;
    m_namePromptPending = false;
    BindNamedProperty(this, "logo_end", &m_logoEnd);
    // This pair is what UpdateWelcomeLine compares against. Starting from an empty name and not
    // loaded means that a menu without a current profile neither rewrites the line nor fires
    // "on_change_profile".
    m_cachedName.clear();
    m_cachedLoaded = false;
    m_consoleWord = Utf8ToWide(kConsoleWord);
    m_firstShow = true;

    SetHandlerOfDescendant("more_games", "on_click", MakeDelegate(this, &cGameMainMenu::OnMoreGames));
    // Comes last and may return early when the scene has no "rating" button; in that case m_rating
    // keeps no name, parent or window.
    BuildRatingWindow(parent);
}

// A missing "app_visible" or "app_enabled" leaves the button hidden or disabled: the
// link is only offered where the configuration asks for it.
void cGameMainMenu::HookAppLink()
{
    cGameObject* appstore = FindDescendant("appstore");
    if (!appstore)
        return;
    const cConfig* config = cConfig::Instance();
    appstore->SetVisible(ParseBool(config->GetValue("app_visible")));
    appstore->SetEnabled(ParseBool(config->GetValue("app_enabled")));
    appstore->SetEventHandler("on_click", MakeDelegate(&OpenAppLink));
}

void cGameMainMenu::HookButtons()
{
    SetHandlerOfDescendant("start", "on_click", MakeDelegate(this, &cGameMainMenu::OnStart));
    SetHandlerOfDescendant("text_profile_select", "on_click", MakeDelegate(this, &cGameMainMenu::OnProfile));
    SetHandlerOfDescendant("options", "on_click", MakeDelegate(this, &cGameMainMenu::OnOptions));
    SetHandlerOfDescendant("quit", "on_click", MakeDelegate(this, &cGameMainMenu::OnQuit));
    SetHandlerOfDescendant("high_score", "on_click", MakeDelegate(this, &cGameMainMenu::OnHighScore));
    SetHandlerOfDescendant("help", "on_click", MakeDelegate(this, &cGameMainMenu::OnHelp));
}

void cGameMainMenu::BuildRatingWindow(cGameObject* parent)
{
    m_ratingButton = FindDescendant("rating");
    if (!m_ratingButton)
        return;
    m_rating.name = "rate_menu";
    m_rating.parent = parent;
    m_rating.Open<cRatingForm>(false);
    // The callback belongs to this window, not to the holder, so OnRating has to set it again
    // whenever it builds a replacement.
    if (auto* form = m_rating.Get<cRatingForm>())
        form->SetResultCallback(MakeDelegate(this, &cGameMainMenu::OnRatingResult));
    m_ratingButton->SetEventHandler("on_click", MakeDelegate(this, &cGameMainMenu::OnRating));
}

void cGameMainMenu::Show()
{
    UpdateRatingButton();
    UpdateJumpButton();
    Motion().PlayMotion(kStart);
    VisualTree().PlayAnimation(kStart);
    cMessageBoxes::HideAll();
    cModalForm::Show();
    // Drops a start left over from before, so that a menu shown again does not fire "on_game"
    // without a new click.
    m_gameStartPending = false;
    if (m_firstShow) {
        // Update gives the name prompt only while the input is off, so this call is part of the
        // condition as well as a guard against early clicks.
        SetEnabled(false);
        m_namePromptPending = true;
        m_firstShow = false;
    } else {
        m_namePromptPending = false;
        SetEnabled(true);
    }
    Track(kMainMenuShown);
}

// The save-slot window lists prepared slots and cannot make one: without any it would
// open empty, so its button shows only while there are slots to list.
void cGameMainMenu::UpdateJumpButton()
{
    if (!m_jumpButton)
        return;
    std::vector<WideString> slots;
    // Both tests are needed: the query must succeed and must also have returned at least one slot.
    m_jumpButton->SetVisible(cProfileManager::Instance()->GetSaveSlotNames(slots) && !slots.empty());
}

void cGameMainMenu::Hide()
{
    Motion().StopMotion();
    VisualTree().PauseAnimation();
    cModalForm::Hide();
}

void cGameMainMenu::Update(float dt)
{
    cGameForm::Update(dt);
    if (m_console && cInputManager::Instance()->GetKeyboard().WasPressed(kConsoleKey)) {
        // The text is emptied on showing and on hiding alike, so each opening begins with a blank
        // entry.
        m_console->SetVisible(!m_console->IsVisible());
        m_console->SetPropertyByName("text", "");
    }
    const bool working = GetState() == STATE_WORKING;
    if (working)
        CheckSoundDevice();
    // The sound check runs just before this, so a warning it has put up counts as a visible box
    // and the prompt waits until the player closes it. The flag is cleared first, which makes this
    // a single prompt for the first Show.
    if (m_namePromptPending && !AnyMessageBoxVisible() && m_logoEnd && working && !IsEnabled()) {
        m_namePromptPending = false;
        SetEnabled(true);
        PromptForName();
    }
    // Waits for both the motion and the animation, whichever ends later; if neither is playing,
    // the start completes on the next update. The flag drops before the event, so "on_game" fires
    // once per start, and the return leaves the rest of the frame to the owner.
    if (m_gameStartPending && !Motion().IsMotionPlaying(kGameStart) && !VisualTree().IsAnimationPlaying(kGameStart)) {
        SetEnabled(true);
        m_gameStartPending = false;
        FireEvent("on_game", this);
        return;
    }
    UpdateWelcomeLine();
}

// Once per process, at the first working frame of any menu. Without a sound manager
// nothing plays, so there is no device to complain about.
void cGameMainMenu::CheckSoundDevice()
{
    // exchange returns the previous value, so only the first caller gets past, even if two arrive
    // together. The check is used up even when no sound manager exists yet.
    if (s_soundChecked.exchange(true))
        return;
    if (cSoundManager::Exists() && !cSoundManager::Instance()->Device().IsDeviceReady())
        cMessageBoxes::ShowOkByTextIds("sound_error_title", "sound_error_text");
}

void cGameMainMenu::ForgetSoundCheck()
{
    s_soundChecked = false;
}

void cGameMainMenu::UpdateWelcomeLine()
{
    const WideString& name = CurrentProfileName();
    const cProfile* current = cProfileManager::Instance()->GetCurrentProfile();
    const bool loaded = current && current->IsLoaded();
    // Runs every frame, so the comparison keeps the text and the event to real changes. A profile
    // that goes from not loaded to loaded under the same name counts as one.
    if ((name == m_cachedName && loaded == m_cachedLoaded) || !m_welcomeText)
        return;
    m_cachedName = name;
    m_cachedLoaded = loaded;
    // With the current player deleted there is nobody to greet, and the owner clears
    // what it shows of the player.
    const WideString line =
        name.empty() ? WideString() : m_welcomePrefix + u" " + ReorderRtlText(name) + m_welcomeSuffix;
    // The code adds a space before the name but none after it: a prefix "Hello", the name "Ann"
    // and a suffix "!" give "Hello Ann!".
    m_welcomeText->SetPropertyByName("text", WideToUtf8(line));
    FireEvent("on_change_profile", this);
}

void cGameMainMenu::OnStart(cGameObject*)
{
    // The game keeps its progress in the current profile: without one it is not entered.
    if (m_profileMenu.GetForm() && CurrentProfileName().empty()) {
        PromptForName();
        return;
    }
    // With the input off a second click cannot restart the sequence; Update turns it back on when
    // the sequence ends.
    SetEnabled(false);
    m_gameStartPending = true;
    Motion().PlayMotion(kGameStart);
    VisualTree().PlayAnimation(kGameStart);
    Track(kStartButtonPressed);
}

void cGameMainMenu::PromptForName(cGameObject*)
{
    AskForName(eNamePrompt::NEW_PLAYER);
}

void cGameMainMenu::AskForName(eNamePrompt kind)
{
    cProfileManager* manager = cProfileManager::Instance();
    // Without a profile window there is nowhere to pick or manage profiles, so neither the list
    // nor the prompt is offered. A repeated prompt is prefilled from the shared box, which still
    // holds the rejected text.
    if (manager->GetCurrentProfileName().empty() && m_profileMenu.GetForm()) {
        // Profiles without a current one (a list rebuilt from its files): the player
        // picks one rather than making yet another.
        if (HasProfiles())
            OnProfile(nullptr);
        else
            ShowNamePrompt(kind, kind == eNamePrompt::NEW_PLAYER ? std::string() : GetEditBoxText(),
                           MakeDelegate(this, &cGameMainMenu::OnNameEntered),
                           MakeDelegate(this, &cGameMainMenu::OnNameCancelled));
    }
    // Reached on every path, also right after a prompt or the profile window has been opened, so
    // it does not wait for the player's answer.
    manager->CheckCurrentProfile();
}

// Offers what the player typed before.
void cGameMainMenu::AskForNameAgain(cGameObject*)
{
    AskForName(eNamePrompt::NEW_PLAYER_AGAIN);
}

void cGameMainMenu::OnNameEntered(cGameObject*)
{
    const WideString name = Utf8ToWide(GetEditBoxText());
    cProfileManager* manager = cProfileManager::Instance();
    // Rejects a name that would not get a profile file of its own as well as one already taken.
    // Both lead through the conflict box back to AskForNameAgain, so the player can correct the
    // text instead of retyping it.
    if (!HasOwnProfileFileName(name) || manager->HasProfile(name)) {
        ShowNameConflict(MakeDelegate(this, &cGameMainMenu::AskForNameAgain));
        return;
    }
    // Any other refusal the manager tells the player itself; Start asks again.
    if (manager->CreateProfile(name))
        manager->SelectProfile(name);
}

void cGameMainMenu::OnNameCancelled(cGameObject*)
{
    // The "yes" answer goes to OnQuit, which quits only when called with a null argument; a
    // non-null one would put the question a second time.
    cMessageBoxes::ShowYesNo(MenuText("exit_title"), MenuText("quit_game"),
                             MakeDelegate(this, &cGameMainMenu::OnQuit),
                             MakeDelegate(this, &cGameMainMenu::AskForNameAgain));
}

void cGameMainMenu::OnQuit(cGameObject* argument)
{
    if (argument)
        AskToQuit(MenuText("exit_title"), MenuText("quit_game"), MakeDelegate(this, &cGameMainMenu::OnQuit));
    else
        QuitApplication();
}

cGameObject* cGameMainMenu::FindMoreGamesBadge()
{
    cGameObject* button = FindDescendant("more_games");
    return button ? button->FindChild("mark") : nullptr;
}

void cGameMainMenu::OnConsoleWord(cGameObject* sender)
{
    const WideString typed = Utf8ToWide(sender->GetPropertyByName("text"));
    // An empty entry has no first character to drop.
    const WideString rest = typed.empty() ? typed : typed.substr(1);
    // "xlanterns" matches through rest and "lanterns" through typed. The log below prints rest, so
    // the latter appears there as "anterns". The box closes whether or not the word matched.
    if (rest == m_consoleWord || typed == m_consoleWord) {
        cProfileManager::Instance()->SetCheatMode(true);
        if (cWin32Application::Exists())
            cWin32Application::Instance()->SetTitle("Cheat mode");
    }
    LOG_MESSAGE("Word: %s\n", WideToUtf8(rest).c_str());
    sender->SetVisible(false);
}

void cGameMainMenu::OnOptions(cGameObject*)
{
    if (cGameForm* options = m_options.GetForm())
        Present(options);
    // Fired even when no options window is held, so the owner hears of the click in either case;
    // OnProfile, by contrast, stays silent without its window.
    FireEvent("on_options", this);
    Track(kOptionsButtonPressed);
}

void cGameMainMenu::OnProfile(cGameObject*)
{
    cGameForm* profiles = m_profileMenu.GetForm();
    if (!profiles)
        return;
    Present(profiles);
    // Set on each opening, so a window rebuilt by the holder is covered too. Going back re-reads
    // the rated state for the button.
    profiles->SetEventHandler("on_back", MakeDelegate(this, &cGameMainMenu::UpdateRatingButton));
    FireEvent("on_profile", this);
    Track(kChangeProfileButtonPressed);
}

void cGameMainMenu::OnJump(cGameObject*)
{
    if (cGameForm* slots = m_saveSlots.GetForm())
        Present(slots);
}

void cGameMainMenu::OnRating(cGameObject*)
{
    // The holder forgets a window the scene has deleted, so a new one is built from the name and
    // parent that BuildRatingWindow stored.
    if (!m_rating.GetForm()) {
        m_rating.Open<cRatingForm>(false);
        if (auto* form = m_rating.Get<cRatingForm>())
            form->SetResultCallback(MakeDelegate(this, &cGameMainMenu::OnRatingResult));
    }
    if (cGameForm* form = m_rating.GetForm())
        form->Show();
    Track(kRateMyAppShown);
}

void cGameMainMenu::OnRatingResult(int32_t result)
{
    if (m_ratingButton)
        m_ratingButton->SetVisible(result == cRateController::kCancel);
}

void cGameMainMenu::UpdateRatingButton(cGameObject*)
{
    if (m_ratingButton)
        m_ratingButton->SetVisible(!cRateController::Instance()->IsRated());
}

void cGameMainMenu::OnMoreGames(cGameObject*)
{
    // The base menu only records the click; a derived menu overrides this to do more.
    Track(kMoreGamesPressed);
}

void cGameMainMenu::OnHighScore(cGameObject*)
{
    FireEvent("on_high_score", this);
    Track(kHighscoreButtonPressed);
}

void cGameMainMenu::OnHelp(cGameObject*)
{
    FireEvent("on_help", this);
    Track(kHelpButtonPressed);
}
