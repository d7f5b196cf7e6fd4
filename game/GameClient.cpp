#include "GameClient.h"

#include "core/Logger.h"
#include "framework/SceneManager.h"
#include "graphics/DirectXGraphics.h"
#include "input/InputManager.h"
#include "sound/SoundPlayer.h"

cGameClient::cGameClient() = default;
cGameClient::~cGameClient() = default;

bool cGameClient::ShowScene(const std::string& name)
{
    m_scene.SetByName(name);
    if (!m_scene.Get() || !m_scene.Get()->Data()) {
        LOG_ERROR("Scene %s is missing or cannot be read", name.c_str());
        return false;
    }
    cSceneManager* scene = cSceneManager::Instance();
    return scene->CreateObject(m_scene.Get()->Root(), scene->GetRoot()) != nullptr;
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
    graphics->EndFrame();
    return 0;
}
