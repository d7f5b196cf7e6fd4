/*
 * Starts the game, hands its application to a caller's body through a driver, and supplies the
 * tests and steps such a body is built from. The tests read the live scene tree, forms and dialogs
 * without changing them, so they can serve as wait conditions polled by the driver. The steps
 * click what those tests find and let frames pass. They follow the game's own order: main menu,
 * name prompt where there is one, then the map.
 */
#include "PlaythroughSteps.h"

#include "PlaythroughDriver.h"

#include "GameMain.h"
#include "screens/DialogManager.h"
#include "screens/GameApplication.h"
#include "screens/IslandMap.h"
#include "screens/MainMenu.h"
#include "screens/ScriptWindow.h"

#include "framework/GameForm.h"
#include "framework/MessageBoxes.h"
#include "framework/SceneManager.h"

#include <cstdio>

// The seed overrides the one in a copy of the launch parameters, so the caller's stay untouched.
// EndGame is paired with a successful StartGame only; a failed start returns before the body runs.
bool DriveGame(const cLaunchParams& launch, uint32_t seed, const DrivenGameBody& body, int& exitCode)
{
    cLaunchParams params = launch;
    params.randomSeed = seed;
    exitCode = 0;
    if (!StartGame(params, exitCode))
        return false;
    {
        // The inner block makes the driver and then the application go out of scope before EndGame
        // runs.
        cGameApplication application;
        PrepareGameRun();
        cWin32Application* shell = cWin32Application::Instance();
        shell->BeginDriven(&application);
        cPlaythroughDriver driver(application);
        body(driver, application);
        shell->EndDriven();
        FinishGameRun();
    }
    EndGame();
    return true;
}

// A null form counts as not working, so a wait may begin before the form exists.
bool IsWorking(const cGameForm* form)
{
    return form && form->IsVisible() && form->GetState() == cGameForm::STATE_WORKING;
}

bool IsShown(const cGameObject* object)
{
    return object && object->IsVisible();
}

bool IsOnScreen(const cGameObject* object)
{
    // Unlike IsShown, this looks at the parents too; a null object skips the loop and yields true.
    for (; object; object = object->GetParent())
        if (!object->IsVisible())
            return false;
    return true;
}

cGameObject* LastVisibleNamed(cGameObject& object, const std::string& name)
{
    if (!object.IsVisible())
        return nullptr;
    // A later match replaces an earlier one: of two visible siblings that each hold an "ok", the
    // second one's is returned. A hidden object cuts off its whole subtree, but the parents of the
    // starting object are not looked at.
    cGameObject* found = object.GetName() == name ? &object : nullptr;
    for (cGameObject* child : object.GetChildren())
        if (cGameObject* deeper = LastVisibleNamed(*child, name))
            found = deeper;
    return found;
}

namespace {

// The form the object belongs to: its nearest form among itself and its parents.
const cGameForm* OwningForm(const cGameObject* object)
{
    for (; object; object = object->GetParent())
        if (const auto* form = dynamic_cast<const cGameForm*>(object))
            return form;
    return nullptr;
}

} // namespace

cGameObject* VisibleOk()
{
    cSceneManager* scene = cSceneManager::Get();
    cGameObject* ok = scene ? LastVisibleNamed(*scene->GetRoot(), "ok") : nullptr;
    const cGameForm* form = OwningForm(ok);
    // An ok outside any form is returned as it is. When the last ok belongs to a form that is not
    // working the result is null, and no earlier ok is tried.
    return !form || form->GetState() == cGameForm::STATE_WORKING ? ok : nullptr;
}

bool IsDialogUp()
{
    const cDialogManager* dialogs = cDialogManager::Get();
    return dialogs && dialogs->IsDialogOnScreen();
}

// Reaching the limit simply returns, without marking the driver as failed.
void CloseWindowsUntilQuiet(cPlaythroughDriver& driver, float quietSeconds, float limitSeconds)
{
    float quiet = 0.0f;
    for (float waited = 0.0f; waited < limitSeconds && !driver.Failed(); waited += cPlaythroughDriver::kStep) {
        if (IsDialogUp()) {
            // The last open window is served first: its ok, else its skip, else a click at a fixed
            // point. Get() is not null here, since IsDialogUp has just been true.
            cScriptWindow* window = cDialogManager::Get()->OpenWindows().back();
            if (cGameObject* ok = LastVisibleNamed(*window, "ok"))
                driver.Click(ok, window->GetName() + "'s ok");
            else if (cGameObject* skip = LastVisibleNamed(*window, "skip"))
                driver.Click(skip, window->GetName() + "'s skip");
            else
                driver.ClickAt(512, 384);
            // Each click restarts the count, so the quiet seconds must be unbroken.
            quiet = 0.0f;
        } else if (cGameObject* ok = VisibleOk()) {
            driver.Click(ok, "ok of " + (ok->GetParent() ? ok->GetParent()->GetName() : std::string()));
            quiet = 0.0f;
        } else if ((quiet += cPlaythroughDriver::kStep) >= quietSeconds) {
            return;
        }
        if (!driver.Frame()) {
            driver.Fail("the game ended while its windows were closed");
            return;
        }
    }
}

void ReachMainMenu(cPlaythroughDriver& driver, cGameApplication& application, const std::string& run)
{
    driver.Pass(1.0f);
    driver.Checkpoint(run + "_logo");
    // The main menu is waited for separately, as the end of loading does not mean that its form is
    // already working.
    driver.WaitFor("the loader's end", 90.0f, [&] { return application.IsLoaded(); });
    std::printf("loaded after %d frames\n", driver.Frames());
    driver.WaitFor("the main menu", 30.0f, [&] { return IsWorking(application.MainMenu()); });
    std::printf("main menu after %d frames\n", driver.Frames());
    driver.Pass(1.0f);
    driver.Checkpoint(run + "_main_menu");
}

void AnswerNamePrompt(cPlaythroughDriver& driver, const std::string& name, const std::string& run)
{
    // The sound box is optional: when it is not showing, the step goes straight on to the prompt.
    if (IsShown(cMessageBoxes::Ok()))
        driver.Click(cMessageBoxes::Ok()->FindByPath(cOkMessageBox::kOk), "the sound box's ok");
    driver.WaitFor("the name prompt", 10.0f, [] { return IsWorking(cMessageBoxes::Edit()); });
    driver.Type(name);
    driver.Checkpoint(run + "_name");
    driver.Click(cMessageBoxes::Edit() ? cMessageBoxes::Edit()->FindByPath(cEditMessageBox::kOk) : nullptr,
                 "the name prompt's ok");
    // A prompt that no longer exists counts as closed too, because IsShown is false for null.
    driver.WaitFor("the name prompt to close", 10.0f, [] { return !IsShown(cMessageBoxes::Edit()); });
}

void EnterTheMap(cPlaythroughDriver& driver, cGameApplication& application)
{
    cMainMenu* menu = application.MainMenu();
    driver.Click(menu ? menu->FindDescendant("start") : nullptr, "the main menu's start");
    driver.WaitFor("the island map", 20.0f, [&] { return IsWorking(application.IslandMap()); });
}
