// What the shell drives every frame: input, update and render of the scene and the
// cursor. Until the game's own screens exist it starts with the logos and the loading
// screen, then starts the first location.
#pragma once

#include "app/Application.h"

#include <chrono>

class cGameObject;

class cGameClient : public cApplicationClient
{
public:
    // The scene manager exists by now; the time the program started.
    explicit cGameClient(std::chrono::steady_clock::time_point started);
    ~cGameClient() override;

    // The logos, then the loading screen whose thread builds the demo.
    void Start();
    bool IsReady() override;
    bool Update(float dt) override;
    void Idle() override;
    int Render() override;

private:
    void OnDemoShown(cGameObject*);
    // Once: how long the start took and the most memory it held.
    void ReportFirstDemoFrame();

    std::chrono::steady_clock::time_point m_started;
    bool m_demoShown = false;
    bool m_reported = false;
};
