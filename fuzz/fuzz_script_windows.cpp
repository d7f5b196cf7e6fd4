// The windows scripts open: any compiled-scene bytes as the layout of each kind of window,
// shown, pressed (first with every object hit, then with nothing hit) and updated on a fake
// clock, with its skip button clicked half-way. Missing objects must never crash: a window
// that closes calls back exactly once and leaves the on-screen flag clear, and CloseAll
// always empties the list.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "app/Win32Application.h"
#include "framework/CustomShape.h"
#include "framework/SceneManager.h"
#include "framework/SceneResource.h"
#include "input/InputManager.h"
#include "io/MemoryStream.h"
#include "screens/CardGame.h"
#include "screens/DialogManager.h"
#include "screens/DocumentForm.h"
#include "screens/HiddenObjectGame.h"
#include "script/ScriptArgs.h"
#include "script/ScriptInterface.h"
#include "script/ScriptServer.h"
#include "support/MouseButtonInput.h"

#include <algorithm>
#include <string>

namespace fuzz_script_windows {

namespace {

const char* const kLayout = "fuzz_layout";
constexpr int kFrames = 48;

// Hit by every ray while the fuzzer says so.
bool g_hitAll = true;

class cEverywhereShape : public cCustomShape
{
public:
    cBoundingBox GetBounds() const override { return {{-1, -1, -1}, {1, 1, 1}}; }
    bool HitTest(const cRay&) const override { return g_hitAll; }
    bool Intersect(const cRay& ray, cVector3& point) const override
    {
        point = ray.origin;
        return g_hitAll;
    }
};

cEverywhereShape g_shape;
int g_callbacks = 0;

void CountCallback(cScriptArgs*)
{
    ++g_callbacks;
}

// Each kind of window, opened through the dialog manager as its command opens it.
struct sFuzzWindow
{
    const char* kind;
    cScriptWindow* (*open)(cDialogManager& manager, const cScriptInterface* caller);
};
const sFuzzWindow kWindows[] = {
    {"document", [](cDialogManager& m, const cScriptInterface* c) -> cScriptWindow* { return m.ShowDocument(kLayout, c, "done"); }},
    {"hidden-object game",
     [](cDialogManager& m, const cScriptInterface* c) -> cScriptWindow* { return m.ShowHiddenObjectGame(kLayout, c, "done"); }},
    {"card game", [](cDialogManager& m, const cScriptInterface* c) -> cScriptWindow* { return m.ShowCardGame(kLayout, c, "done"); }},
};

struct sWindowWorld
{
    sWindowWorld()
    {
        cWin32Application::Instance();
        cInputManager::Instance();
        new cSceneManager(sSceneSetup{false});
        manager = new cDialogManager();
        cScriptServer::Instance()->RegisterCommand("called", MakeDelegate(&CountCallback));
        script = cScriptServer::Instance()->NewInterface();
        const std::string chunk = "function done() called() end";
        script->RunChunk(chunk.data(), chunk.size());
    }

    cDialogManager* manager = nullptr;
    cScriptInterface* script = nullptr;
};

void GiveShapes(cGameObject& object)
{
    object.Transform().CollisionShape().SetCustom(&g_shape);
    for (cGameObject* child : object.GetChildren())
        GiveShapes(*child);
}

bool IsListed(const cDialogManager& manager, const cScriptWindow* window)
{
    const auto& open = manager.OpenWindows();
    return std::find(open.begin(), open.end(), window) != open.end();
}

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Plays the shown window until it closes, goes through "menu", or the frames run out.
void Drive(sWindowWorld& world, cScriptWindow* window)
{
    cSceneManager* scene = cSceneManager::Instance();
    cInputManager* input = cInputManager::Instance();
    GiveShapes(*window);
    bool closed = false;
    for (int frame = 0; frame < kFrames && IsListed(*world.manager, window); ++frame) {
        // The second half presses beside everything, so that a document can be put away.
        g_hitAll = frame < kFrames / 2;
        if (frame == kFrames / 2)
            if (cGameObject* skip = window->FindByPath("back/interface/skip"))
                skip->FireEvent("on_click", skip);
        SetLeftMouseButton(*input, frame % 2 == 0);
        input->Update(0.0f);
        scene->ProcessInput();
        scene->Update(0.25f);
        closed = closed || (IsListed(*world.manager, window) && window->GetState() == cGameForm::STATE_CLOSED);
    }
    // A document calls back as it starts to hide, the others once closed.
    if (closed)
        Require(g_callbacks == 1 && !world.manager->IsDialogOnScreen());
    else
        Require(g_callbacks <= 1);
}

} // namespace

static int TestOneInput(const uint8_t* data, size_t size)
{
    static sWindowWorld* const world = new sWindowWorld();
    cMemoryStream bytes;
    FillFuzzStream(bytes, data, size);
    cSceneResource layout(kLayout, cResourceSource(cCountedRef<cStream>(new cMemoryStream(bytes)), "", "", false));
    if (!layout.Load())
        return 0;
    layout.Register();
    for (const sFuzzWindow& kind : kWindows) {
        g_callbacks = 0;
        if (cScriptWindow* window = kind.open(*world->manager, world->script))
            Drive(*world, window);
        world->manager->CloseAll();
        Require(world->manager->OpenWindows().empty() && !world->manager->IsDialogOnScreen());
        cSceneManager::Instance()->Update(0.0f);
    }
    SetLeftMouseButton(*cInputManager::Instance(), false);
    layout.Unregister();
    return 0;
}

static const cFuzzTarget kTarget("fuzz_script_windows", &TestOneInput, nullptr);

}  // namespace fuzz_script_windows
