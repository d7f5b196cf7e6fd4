/*
 * Opens the windows that scripts ask for and keeps a list of the open ones. A script command first
 * takes a window from the script allowance, then reads the name and callback from its arguments
 * and calls the matching Show function, which builds the window, drops it if it has no scene, and
 * otherwise shows and lists it. The list serves the questions about what is on screen and the
 * closing of everything at once. It holds plain pointers, so a window must be taken off it before
 * it is destroyed.
 */
#include "screens/DialogManager.h"

#include "core/Logger.h"
#include "framework/GameCamera.h"
#include "framework/SceneManager.h"
#include "resource/ResourceHandle.h"
#include "resource/XmlResource.h"
#include "screens/CardGame.h"
#include "screens/DialogForm.h"
#include "screens/DocumentForm.h"
#include "screens/HiddenObjectGame.h"
#include "script/ScriptArgs.h"
#include "script/ScriptServer.h"
#include "sim/ScriptObjectAllowance.h"

#include <algorithm>

namespace {

std::string ArgText(const cScriptArgs* args, int index)
{
    std::string text;
    args->GetString(index, text);
    return text;
}

const cScriptInterface* CallerOf(const cScriptArgs* args)
{
    // Null when the server is gone; the window is then made without a caller.
    return cScriptServer::IsAlive() ? cScriptServer::Instance()->FindInterface(args->GetState()) : nullptr;
}

} // namespace

cDialogManager* cDialogManager::Instance()
{
    // A new one once the last was destroyed, never a pointer to that one.
    return s_instance ? s_instance : new cDialogManager();
}

cDialogManager::cDialogManager()
{
    // Set first, so that an Instance() call during the construction finds this manager instead of
    // making another.
    s_instance = this;
    cResourceHandleOf<cXmlResource> strings;
    if (strings.SetByName("strings"))
        ReadDialogTable(strings->Document().GetRoot(), m_dialogs);
    else
        LOG_WARNING("The resource \"strings\" is missing: there are no story dialogs");
    strings.Release();
    // Done even without the string table: the other three commands need no dialog entries, and
    // "show_dialog" then only warns.
    RegisterCommands(true);
}

cDialogManager::~cDialogManager()
{
    s_instance = nullptr;
    // No script may reach the manager once it is gone.
    if (cScriptServer::IsAlive())
        RegisterCommands(false);
}

// The same names are used for both directions, so a command added here is also taken back by the
// destructor.
void cDialogManager::RegisterCommands(bool on)
{
    cScriptServer* server = cScriptServer::Instance();
    server->RegisterCommand("show_dialog", on ? MakeDelegate(this, &cDialogManager::CmdShowDialog) : cDelegateRef());
    server->RegisterCommand("show_document",
                            on ? MakeDelegate(this, &cDialogManager::CmdShowDocument) : cDelegateRef());
    server->RegisterCommand("show_ispy", on ? MakeDelegate(this, &cDialogManager::CmdShowIspy) : cDelegateRef());
    server->RegisterCommand("show_game", on ? MakeDelegate(this, &cDialogManager::CmdShowGame) : cDelegateRef());
}

// The order of the two conditions counts: a refused allowance builds no window and gives nothing
// back, while one that was taken is returned only if no window came of it. The other three
// commands work the same way.
void cDialogManager::CmdShowDialog(cScriptArgs* args)
{
    if (cScriptObjectAllowance::Take(*args, eScriptObject::Window) &&
        !ShowDialog(ArgText(args, 1), CallerOf(args), ArgText(args, 2)))
        cScriptObjectAllowance::GiveBack(eScriptObject::Window);
}

void cDialogManager::CmdShowDocument(cScriptArgs* args)
{
    if (cScriptObjectAllowance::Take(*args, eScriptObject::Window) &&
        !ShowDocument(ArgText(args, 1), CallerOf(args), ArgText(args, 2)))
        cScriptObjectAllowance::GiveBack(eScriptObject::Window);
}

void cDialogManager::CmdShowIspy(cScriptArgs* args)
{
    if (cScriptObjectAllowance::Take(*args, eScriptObject::Window) &&
        !ShowHiddenObjectGame(ArgText(args, 1), CallerOf(args), ArgText(args, 2)))
        cScriptObjectAllowance::GiveBack(eScriptObject::Window);
}

void cDialogManager::CmdShowGame(cScriptArgs* args)
{
    if (cScriptObjectAllowance::Take(*args, eScriptObject::Window) &&
        !ShowCardGame(ArgText(args, 1), CallerOf(args), ArgText(args, 2)))
        cScriptObjectAllowance::GiveBack(eScriptObject::Window);
}

cDialogForm* cDialogManager::ShowDialog(const std::string& dialog, const cScriptInterface* caller,
                                        const std::string& callback)
{
    const auto found = m_dialogs.find(dialog);
    if (found == m_dialogs.end()) {
        LOG_WARNING("show_dialog: there is no story dialog \"%s\"", dialog.c_str());
        return nullptr;
    }
    cSceneManager* scene = cSceneManager::Instance();
    // The form shares ownership of the entries, so they live as long as it does.
    auto* form = new cDialogForm(dialog, caller, callback, found->second, scene->GetDefaultCamera());
    // Only the built form can tell whether its scene was found. It is deleted before being shown
    // or listed, so no callback is due and the list never sees it.
    if (!form->HasScene()) {
        LOG_WARNING("show_dialog: the story dialog \"%s\" has no scene of that name", dialog.c_str());
        delete form;
        return nullptr;
    }
    form->Show();
    AddOpenWindow(form);
    return form;
}

// Works for any window class with this four-argument constructor and HasScene(). The command name
// is used for the log alone.
template <class Window>
Window* cDialogManager::ShowLayout(const char* command, const std::string& layout, const cScriptInterface* caller,
                                   const std::string& callback)
{
    auto* window = new Window(layout, caller, callback, cSceneManager::Instance()->GetDefaultCamera());
    if (!window->HasScene()) {
        LOG_WARNING("%s: there is no layout \"%s\"", command, layout.c_str());
        delete window;
        return nullptr;
    }
    window->Show();
    AddOpenWindow(window);
    return window;
}

cDocumentForm* cDialogManager::ShowDocument(const std::string& layout, const cScriptInterface* caller,
                                            const std::string& callback)
{
    return ShowLayout<cDocumentForm>("show_document", layout, caller, callback);
}

cHiddenObjectGame* cDialogManager::ShowHiddenObjectGame(const std::string& layout, const cScriptInterface* caller,
                                                        const std::string& callback)
{
    return ShowLayout<cHiddenObjectGame>("show_ispy", layout, caller, callback);
}

cCardGame* cDialogManager::ShowCardGame(const std::string& layout, const cScriptInterface* caller,
                                        const std::string& callback)
{
    return ShowLayout<cCardGame>("show_game", layout, caller, callback);
}

void cDialogManager::AddOpenWindow(cScriptWindow* window)
{
    m_open.push_back(window);
}

// Deletes nothing, and a window that is not listed changes nothing.
void cDialogManager::ForgetWindow(cScriptWindow* window)
{
    m_open.erase(std::remove(m_open.begin(), m_open.end(), window), m_open.end());
}

void cDialogManager::CloseAll()
{
    // Dismiss() must not add to or erase from m_open, as that would invalidate the iterators of
    // this loop; the list is emptied afterwards in one go.
    for (cScriptWindow* window : m_open)
        window->Dismiss();
    m_open.clear();
}

bool cDialogManager::IsDialogOnScreen() const
{
    return std::any_of(m_open.begin(), m_open.end(), [](const cScriptWindow* window) { return window->IsOnScreen(); });
}

bool cDialogManager::IsLevelCovered() const
{
    // A story dialog never counts here, since its CoversLevel() is false.
    return std::any_of(m_open.begin(), m_open.end(),
                       [](const cScriptWindow* window) { return window->IsOnScreen() && window->CoversLevel(); });
}

bool cDialogManager::IsAnyWindowDrawn() const
{
    // Asks for visibility instead of the on-screen mark: a dialog drops that mark as soon as
    // Hide() is called, even if it is still being drawn.
    return std::any_of(m_open.begin(), m_open.end(), [](const cScriptWindow* window) { return window->IsVisible(); });
}
