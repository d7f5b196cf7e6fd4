// What the shell drives every frame: input, update and render of the scene.
#pragma once

#include "app/Application.h"
#include "framework/SceneResource.h"

#include <string>

class cGameClient : public cApplicationClient
{
public:
    // The scene manager exists by now.
    cGameClient();
    ~cGameClient() override;

    // Attaches the description's objects under the scene's root; false (logged) when
    // the description is missing or makes nothing.
    bool ShowScene(const std::string& name);
    bool IsReady() override;
    bool Update(float dt) override;
    void Idle() override;
    int Render() override;

private:
    cSceneResourceHandle m_scene;
};
