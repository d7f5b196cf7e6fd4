// Frame-rate and draw statistics of the debug overlay: frames per second,
// the slowest and fastest frame of the last second, triangles and draw calls.
#pragma once

#include "graphics/camera/Camera.h"
#include "platform/gfx/GfxTypes.h"

#include <cfloat>
#include <string>

class cStatisticsOverlay
{
public:
    cStatisticsOverlay(float width, float height, float zNear, float zFar, float x, float y, float z);

    // Every frame, with the frame time in seconds.
    void Update(float dt);
    // Every frame drawn while the overlay is on: the counters in font 0, white, through
    // the overlay's own camera, with depth test and lighting off meanwhile.
    void Draw();
    // The overlay's line for the frame drawn last.
    std::string GetText() const;

    float GetFramesPerSecond() const { return m_framesPerSecond; }
    float GetLastShortestFrame() const { return m_lastShortest; }
    float GetLastLongestFrame() const { return m_lastLongest; }
    const sGfxRect& GetTextRect() const { return m_textRect; }

    const cCamera& GetCamera() const { return m_camera; }

private:
    cCamera m_camera;
    float m_x, m_y, m_z;
    float m_zNear, m_zFar;
    int m_frames = 0;
    float m_lastShortest = 0.0f;
    float m_lastLongest = 0.0f;
    float m_shortest = FLT_MAX;
    float m_longest = FLT_MIN;
    float m_frameTime = 0.0f;
    float m_seconds = 0.0f;
    float m_framesPerSecond = 0.0f;
    int m_fontId = 0;
    sGfxRect m_textRect;
};
