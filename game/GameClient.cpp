#include "GameClient.h"

#include "DemoLoader.h"
#include "LocationDemo.h"

#include "core/Logger.h"
#include "framework/CursorManager.h"
#include "framework/SceneManager.h"
#include "graphics/DirectXGraphics.h"
#include "input/InputManager.h"
#include "platform/Process.h"
#include "sim/BuildingCatalogue.h"
#include "sim/LevelEvent.h"
#include "sim/LevelScript.h"
#include "sim/QuestManager.h"
#include "sound/SoundPlayer.h"

#include <cstdio>

namespace {

// The scene descriptions the loading screen builds; the first location is built on this
// thread once they are shown.
const std::vector<std::string> kDemoScenes = {};
// Shown last first: the studio, then the title.
const std::vector<LogoDescriptor> kLogos = {{"tessaly_logo_splash", ""}, {"quillmoors_logo", "logo_emblem"}};

} // namespace

cGameClient::cGameClient(std::chrono::steady_clock::time_point started) : m_started(started) {}
cGameClient::~cGameClient() = default;

void cGameClient::Start()
{
    cSceneManager* scene = cSceneManager::Instance();
    // Read here, before the loading thread starts: buildings are made from its tables on this thread.
    cBuildingCatalogue::Instance();
    // Level descriptions name their event kinds.
    cLevelEventTypes::Instance()->AddStandardKinds();
    // Their commands exist before any Lua state that may call them is made.
    cQuestManager::Instance();
    cLevelScript::Instance();
    auto* loader = new cDemoLoader(scene->GetRoot(), kDemoScenes);
    loader->SetEventHandler("on_complete", MakeDelegate(this, &cGameClient::OnDemoShown));
    loader->Start(true, kLogos);
    loader->Resume();
}

void cGameClient::OnDemoShown(cGameObject*)
{
    cLocationDemo::Start(*cSceneManager::Instance()->GetRoot());
    m_demoShown = true;
}

bool cGameClient::IsReady()
{
    return cDirectXGraphics::Instance()->IsDeviceReady();
}

bool cGameClient::Update(float dt)
{
    cInputManager::Instance()->Update(dt);
    cSceneManager* scene = cSceneManager::Instance();
    scene->ProcessInput();
    scene->Update(dt);
    cCursorManager::Instance()->Update(dt);
    cSoundPlayer::Instance()->Update();
    return true;
}

void cGameClient::Idle()
{
    cSoundPlayer::Instance()->Update();
}

int cGameClient::Render()
{
    cDirectXGraphics* graphics = cDirectXGraphics::Instance();
    // Nothing is drawn while the device is lost.
    if (!graphics->BeginFrame())
        return 0;
    graphics->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF2A6F97, 1.0f, 0);
    cSceneManager::Instance()->Render();
    cCursorManager::Instance()->Draw();
    graphics->EndFrame();
    if (m_demoShown && !m_reported)
        ReportFirstDemoFrame();
    return 0;
}

void cGameClient::ReportFirstDemoFrame()
{
    m_reported = true;
    const auto elapsed = std::chrono::steady_clock::now() - m_started;
    const long long milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    const double megabytes = double(PeakResidentBytes()) / (1024.0 * 1024.0);
    char line[128];
    std::snprintf(line, sizeof(line), "First demo frame after %lld ms; peak resident memory %.1f MB", milliseconds,
                  megabytes);
    // In the log, and on standard output for whoever started the game.
    LOG_MESSAGE("%s", line);
    std::puts(line);
    std::fflush(stdout);
}
