// What the shell drives every frame: update and render of the game.
#pragma once

#include "app/Application.h"
#include "graphics/DirectXVertexBuffer.h"

class cGameClient : public cApplicationClient
{
public:
    cGameClient();
    ~cGameClient() override;

    // The graphics device exists by now.
    bool Init();
    bool IsReady() override;
    bool Update(float dt) override;
    void Idle() override;
    int Render() override;

private:
    void DrawTestPattern();

    cDirectXVertexBuffer m_pattern;
};
