/*
 * Runs the title screen's logo and its fades in step with the application's transition shade. The
 * constructor finds the logo pair, and HandleInput swaps the two by a ray test. On the way out
 * SelectState raises the shade, and the two finish checks then poll its state. The research lab
 * uses the same shade, so its state is read afresh each time rather than kept here.
 */
#include "screens/MainMenu.h"

#include "screens/GameApplication.h"

#include "app/Shell.h"
#include "framework/CollisionShape.h"
#include "graphics/TextureResource.h"
#include "framework/SceneManager.h"
#include "input/InputManager.h"
#include "resource/ResourceRegistry.h"
#include "script/ScriptInterface.h"
#include "script/ScriptResource.h"
#include "sim/ProductInfo.h"
#include "sim/QuestManager.h"

namespace {

constexpr int kLeftButton = 0;

bool TextureExists(const char* name)
{
    return cTextureResource::TypeRegistry().Find(name) != nullptr;
}

cGameForm* TransitionForm()
{
    return gameApplication ? gameApplication->TransitionForm() : nullptr;
}

// A missing application or shade reads as hidden, so the finish checks neither wait for it nor
// call through a null pointer.
int32_t TransitionState()
{
    const cGameForm* shade = TransitionForm();
    return shade ? shade->GetState() : cGameForm::STATE_HIDDEN;
}

} // namespace

cMainMenu::cMainMenu() : cGameMainMenu(kFormName, false)
{
    cProductInfo::Instance()->HookMainMenu(this);
    // The two members are set together or both stay null; with either missing, HandleInput does
    // nothing.
    if (TextureExists("logo_a") && TextureExists("logo_na")) {
        cGameObject* logoA = FindDescendant("logo_a");
        cGameObject* logoNa = FindDescendant("logo_na");
        if (logoA && logoNa) {
            m_logoA = logoA;
            m_logoNa = logoNa;
            m_logoA->SetVisible(false);
            m_logoNa->SetVisible(true);
        }
    }
    if (cGameObject* copyright = FindDescendant("copyright_kzt"))
        copyright->SetVisible(true);
    // Complete now: the main thread may attach it.
    cSceneManager* scenes = cSceneManager::Instance();
    if (cGameObject* camera = scenes->GetDefaultCamera())
        scenes->QueueReparent(this, camera, {});
}

cMainMenu::~cMainMenu() = default;

bool cMainMenu::HandleInput()
{
    if (!m_logoA || !m_logoNa)
        return false;
    const bool hit = m_logoA->Transform().CollisionShape().HitTest(m_logoA->GetLocalMouseRay());
    m_logoA->SetVisible(hit);
    m_logoNa->SetVisible(!hit);
    // Without an input manager the logo still lights up, but no click is read.
    const cInputManager* input = cInputManager::Exists() ? cInputManager::Instance() : nullptr;
    if (hit && input && input->GetMouse().WasPressed(kLeftButton))
        OpenLinkFile(kLinkFile);
    return false;
}

void cMainMenu::SelectState(uint32_t state)
{
    cGameMainMenu::SelectState(state);
    if (state == STATE_DISAPPEARING)
        if (cGameForm* shade = TransitionForm())
            shade->Show();
}

bool cMainMenu::IsAppearFinished(float dt)
{
    // The base check runs first and its result is kept, so it receives each dt even while the
    // shade holds the menu back.
    const bool finished = cGameMainMenu::IsAppearFinished(dt);
    // Set before the shade test, so the early return leaves the menu transparent; once the shade
    // is past appearing, the same call turns it opaque again.
    if (gameApplication && gameApplication->ReturnedFromGame())
        Transform().SetLocalColor(cColor(1, 1, 1, 0));
    const int32_t shade = TransitionState();
    if (shade == STATE_APPEARING)
        return false;
    if (shade == STATE_WORKING)
        TransitionForm()->Hide();
    Transform().SetLocalColor(cColor(1, 1, 1, 1));
    return finished;
}

bool cMainMenu::IsDisappearFinished(float dt)
{
    // The short circuit keeps the base check from running until the shade has appeared, unlike in
    // IsAppearFinished.
    if (TransitionState() == STATE_APPEARING || !cGameMainMenu::IsDisappearFinished(dt))
        return false;
    if (TransitionState() == STATE_WORKING)
        TransitionForm()->Hide();
    // The script call comes before the quest reload, and the reload happens even when there is no
    // script to call.
    if (cScriptResource* script = gameApplication ? gameApplication->MainScript() : nullptr)
        if (cScriptInterface* lua = script->GetInterface())
            lua->CallFunction("main");
    cQuestManager::Instance()->ReloadQuests();
    return true;
}
