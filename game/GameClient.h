// What the shell drives every frame: update and render of the game.
#pragma once

#include "app/Application.h"

#include <memory>

class cGlFrame;
class cWin32Application;

class cGameClient : public cApplicationClient
{
public:
    cGameClient();
    ~cGameClient() override;

    bool Init(cWin32Application& application);
    bool IsReady() override;
    bool Update(float dt) override;
    int Render() override;

private:
    std::unique_ptr<cGlFrame> m_frame;
};
