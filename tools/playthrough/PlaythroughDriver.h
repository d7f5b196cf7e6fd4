// A scripted player of the real game: frames of a fixed step driven one at a time, the
// mouse and keys put into the window's own event queue, clicks aimed at objects by their
// box projected through the default camera, and waits on states with a frame limit. The
// first failure is kept with a message naming what was waited for; later calls then do
// nothing.
#pragma once

#include "common/PictureComparison.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class cGameApplication;
class cCamera;
class cGameObject;
struct cVector3;

class cPlaythroughDriver
{
public:
    static constexpr float kStep = 1.0f / 30.0f;

    explicit cPlaythroughDriver(cGameApplication& application) : m_application(application) {}

    // One frame; false once the game has ended or a failure is kept.
    bool Frame(bool draw = false);
    // Of the last frame, the seconds its update took (the rest was events and drawing).
    double LastUpdateSeconds() const;
    // Frames until the state holds, at most the seconds given (of frames).
    bool WaitFor(const std::string& state, float seconds, const std::function<bool()>& holds);
    // Frames for the seconds given, whatever happens.
    void Pass(float seconds);

    // A press and release in the middle of the object's box on screen; a failure for
    // an object that is missing or off screen.
    bool Click(cGameObject* object, const std::string& what);
    void ClickAt(int x, int y);
    // The mouse moved to the point without a click, and one frame.
    void MoveTo(int x, int y);
    // Each letter as a key going down with its text, then up (a to z only).
    bool Type(const std::string& letters);
    void PressKey(uint8_t scanCode);

    // Pictures of the stages are compared in this folder; none without one.
    void SetGoldenFolder(const std::string& folder) { m_goldenFolder = folder; }
    // The run stops in its level once it has set its first hotel down, until a termination
    // signal arrives: the level cannot be won first, however fast the frames go.
    void SetHoldForSignal(bool hold) { m_holdForSignal = hold; }
    bool HoldsForSignal() const { return m_holdForSignal; }
    // A frame drawn and compared with the stage's golden picture; a failure when it differs.
    // Inside the room's areas (in picture pixels), what changes from run to run, it is held
    // to the room's tolerance.
    void Checkpoint(const std::string& stage, const sPictureRoom& room = {});
    const std::vector<std::string>& Rewritten() const { return m_rewritten; }

    // Where the object's box has its middle on screen, in picture pixels, through the
    // camera that draws it; false off screen.
    static bool ScreenPointOf(cGameObject& object, int& x, int& y);
    // The world point on screen through the camera that draws the object (the nearest
    // camera before it in the tree, else the default camera).
    static bool ScreenPointOf(const cVector3& point, cGameObject& drawnUnder, int& x, int& y);

    // The game has ended (a quit, a termination signal): frames drive nothing any more.
    bool Ended() const { return m_ended; }
    bool Failed() const { return !m_failure.empty(); }
    const std::string& Failure() const { return m_failure; }
    void Fail(const std::string& message);
    int Frames() const { return m_frames; }

private:
    static bool Project(const cCamera& camera, const cVector3& point, int& x, int& y);

    cGameApplication& m_application;
    std::string m_failure;
    std::string m_goldenFolder;
    bool m_holdForSignal = false;
    std::vector<std::string> m_rewritten;
    int m_frames = 0;
    bool m_ended = false;
};
