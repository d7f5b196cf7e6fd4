// Story dialogs driven as the game drives them: a "strings" resource of the test's, the
// dialog scenes compiled from XML, a script state that opens them and reports its callbacks
// through the command "check", and frames of input pass then update.
#pragma once

#include "framework/WidgetFixture.h"

#include "resource/XmlResource.h"
#include "screens/DialogForm.h"
#include "screens/DialogManager.h"
#include "script/ScriptCheckLog.h"
#include "script/ScriptInterface.h"
#include "script/ScriptServer.h"
#include "support/SceneFixtures.h"
#include "support/TempFolder.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// Two speakers, each with its "text" child; the scene of every test dialog.
inline std::string TwoSpeakerSceneXml(const std::string& name)
{
    return "<resource type=\"scene_resource\" name=\"" + name +
           "\"><object name=\"host\"><object name=\"text\"/></object>"
           "<object name=\"guest\"><object name=\"text\"/></object></resource>";
}

class cDialogFixture : public cWidgetFixture
{
protected:
    void TearDown() override
    {
        for (cScriptInterface* script : m_scripts)
            cScriptServer::DestroyInterface(script);
        if (m_dialogs)
            DestroySingleton(m_dialogs);
        cScriptServer::Instance()->RegisterCommand("check", cDelegateRef());
        cWidgetFixture::TearDown();
        for (auto& scene : m_scenes)
            scene->Unregister();
        if (m_strings)
            m_strings->Unregister();
    }

    // The manager made from "strings" holding these dialog elements (with a scene each
    // when asked), and the "check" command registered before any script state.
    cDialogManager* Start(const std::string& dialogs, const std::vector<std::string>& scenes)
    {
        m_strings = std::make_unique<cXmlResource>(
            "strings", cResourceSource(cCountedRef<cStream>(),
                                       m_folder.WriteFile("strings.xml", "<group><group name=\"dialogs\">" + dialogs +
                                                                             "</group></group>"),
                                       "", false));
        m_strings->Register();
        for (const std::string& scene : scenes) {
            m_scenes.push_back(CompileSceneXml(TwoSpeakerSceneXml(scene)));
            m_scenes.back()->Register();
        }
        cScriptServer::Instance()->RegisterCommand("check", MakeDelegate(&checks, &cScriptCheckLog::Check));
        m_dialogs = new cDialogManager();
        return m_dialogs;
    }
    // A script state whose "name_done" functions report "name done".
    cScriptInterface* NewScript(const std::string& name)
    {
        cScriptInterface* script = cScriptServer::Instance()->NewInterface();
        m_scripts.push_back(script);
        Run(script, "function done() check('" + name + " done') end");
        return script;
    }
    void EndScript(cScriptInterface* script)
    {
        std::erase(m_scripts, script);
        cScriptServer::DestroyInterface(script);
    }
    static void Run(cScriptInterface* script, const std::string& chunk) { script->RunChunk(chunk.data(), chunk.size()); }
    // The last window opened, as a dialog.
    cDialogForm* Last() const
    {
        return m_dialogs->OpenWindows().empty() ? nullptr
                                                : dynamic_cast<cDialogForm*>(m_dialogs->OpenWindows().back());
    }
    // One frame: the input pass (with a press when asked), then the update.
    void Step(float dt, bool click = false)
    {
        if (click)
            SetLeftButton(true);
        Frame();
        Update(dt);
        if (click)
            SetLeftButton(false);
    }
    std::vector<std::string> Checks() { return std::exchange(checks.lines, {}); }

    cScriptCheckLog checks;
    cDialogManager* m_dialogs = nullptr;

private:
    cTempFolder m_folder;
    std::unique_ptr<cXmlResource> m_strings;
    std::vector<std::unique_ptr<cSceneResource>> m_scenes;
    std::vector<cScriptInterface*> m_scripts;
};
