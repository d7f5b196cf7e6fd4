// Story dialogs: any text as "strings", then every dialog read from it opened and stepped
// with a fake clock and a click every other frame. Every window must close within a bound
// of frames, call back at most once, and leave the on-screen flag clear.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "app/Win32Application.h"
#include "framework/SceneManager.h"
#include "framework/SceneResource.h"
#include "input/InputManager.h"
#include "resource/XmlResource.h"
#include "screens/DialogForm.h"
#include "screens/DialogManager.h"
#include "script/ScriptArgs.h"
#include "script/ScriptInterface.h"
#include "script/ScriptServer.h"
#include "support/MouseButtonInput.h"
#include "support/SceneFixtures.h"

#include <memory>
#include <string>
#include <vector>

namespace fuzz_dialogs {

namespace {

// The dialogs the seeds name have scenes with two speakers; other names have none.
const char* const kFuzzDialogScenes[] = {
    R"(<resource type="scene_resource" name="dlg_a"><object name="host"><object name="text"/></object>
         <object name="guest"><object name="text"/></object></resource>)",
    R"(<resource type="scene_resource" name="dlg_b"><object name="host"/></resource>)",
};

int g_callbacks = 0;

void CountCallback(cScriptArgs*)
{
    ++g_callbacks;
}

struct sDialogWorld
{
    sDialogWorld()
    {
        cWin32Application::Instance();
        cInputManager::Instance();
        new cSceneManager(sSceneSetup{false});
        for (const char* xml : kFuzzDialogScenes) {
            scenes.push_back(CompileSceneXml(xml));
            scenes.back()->Register();
        }
        strings.Register();
        cScriptServer::Instance()->RegisterCommand("called", MakeDelegate(&CountCallback));
        script = cScriptServer::Instance()->NewInterface();
        const std::string chunk = "function done() called() end";
        script->RunChunk(chunk.data(), chunk.size());
    }

    const std::string path = std::string(std::getenv("XDG_DATA_HOME")) + "/strings.xml";
    cXmlResource strings{"strings", cResourceSource(cCountedRef<cStream>(), path, "", false)};
    std::vector<std::unique_ptr<cSceneResource>> scenes;
    cScriptInterface* script = nullptr;
};

// Frames enough for every entry to pass on its timer, with room for the window's states.
int FrameBound(size_t entries)
{
    return int(entries) * 3 + 8;
}

} // namespace

static int TestOneInput(const uint8_t* data, size_t size)
{
    static sDialogWorld* const world = new sDialogWorld();
    if (!WriteFuzzFile(world->path, data, size))
        return 0;
    auto* manager = new cDialogManager();
    cSceneManager* scene = cSceneManager::Instance();
    cInputManager* input = cInputManager::Instance();
    for (const auto& [name, entries] : manager->Dialogs()) {
        g_callbacks = 0;
        cDialogForm* form = manager->ShowDialog(name, world->script, "done");
        if (!form)
            continue;
        const int bound = FrameBound(entries->size());
        int frame = 0;
        for (; frame < bound && form->GetState() != cGameForm::STATE_CLOSED; ++frame) {
            SetLeftMouseButton(*input, frame % 2 == 0);
            input->Update(0.0f);
            scene->ProcessInput();
            scene->Update(10.5f);
        }
        if (form->GetState() != cGameForm::STATE_CLOSED || g_callbacks != 1 || manager->IsDialogOnScreen())
            __builtin_trap();
        manager->CloseAll();
        scene->Update(0.0f);
    }
    SetLeftMouseButton(*input, false);
    DestroySingleton(manager);
    return 0;
}

static const cFuzzTarget kTarget("fuzz_dialogs", &TestOneInput, nullptr);

}  // namespace fuzz_dialogs
