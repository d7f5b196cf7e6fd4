// The owner of the story dialogs: reads them from "strings" at start-up, answers the
// script commands "show_dialog", "show_document", "show_ispy" and "show_game" with their
// windows under the default camera, keeps the windows scripts opened (the scene tree owns
// them) and tells other screens whether one of them is on screen.
#pragma once

#include "core/Singleton.h"
#include "screens/DialogTable.h"

#include <string>
#include <vector>

class cCardGame;
class cDialogForm;
class cDocumentForm;
class cHiddenObjectGame;
class cScriptArgs;
class cScriptInterface;
class cScriptWindow;

class cDialogManager : public SingletoneBase
{
public:
    // Creates the manager on first use.
    static cDialogManager* Instance();
    // The manager, or none before it is made and once it is destroyed.
    static cDialogManager* Get() { return s_instance; }

    // Reads the dialogs and registers the commands.
    cDialogManager();
    ~cDialogManager() override;
    cDialogManager(const cDialogManager&) = delete;
    cDialogManager& operator=(const cDialogManager&) = delete;

    // The dialog's window, shown and listed; null, with a log line, for an unknown dialog
    // or one without a scene.
    cDialogForm* ShowDialog(const std::string& dialog, const cScriptInterface* caller, const std::string& callback);
    // The window of that layout, shown and listed; null, with a log line, for a layout
    // without a scene.
    cDocumentForm* ShowDocument(const std::string& layout, const cScriptInterface* caller,
                                const std::string& callback);
    cHiddenObjectGame* ShowHiddenObjectGame(const std::string& layout, const cScriptInterface* caller,
                                            const std::string& callback);
    cCardGame* ShowCardGame(const std::string& layout, const cScriptInterface* caller, const std::string& callback);
    // Every listed window deleted later, without hiding and without callbacks.
    void CloseAll();
    // While any listed window is on screen.
    bool IsDialogOnScreen() const;
    // While a listed document or minigame is on screen.
    bool IsLevelCovered() const;
    // While any listed window is drawn, its disappearing included.
    bool IsAnyWindowDrawn() const;

    // A window a script opened, in opening order.
    void AddOpenWindow(cScriptWindow* window);
    // Called by a window that goes.
    void ForgetWindow(cScriptWindow* window);
    const std::vector<cScriptWindow*>& OpenWindows() const { return m_open; }
    const DialogTable& Dialogs() const { return m_dialogs; }

private:
    void RegisterCommands(bool on);
    void CmdShowDialog(cScriptArgs* args);
    void CmdShowDocument(cScriptArgs* args);
    void CmdShowIspy(cScriptArgs* args);
    void CmdShowGame(cScriptArgs* args);
    template <class Window>
    Window* ShowLayout(const char* command, const std::string& layout, const cScriptInterface* caller,
                       const std::string& callback);

    static inline cDialogManager* s_instance = nullptr;

    DialogTable m_dialogs;
    std::vector<cScriptWindow*> m_open;
};
