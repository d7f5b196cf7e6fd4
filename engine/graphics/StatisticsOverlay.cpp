/*
 * Measures frame times and prints them as one line of text. Update adds up time and closes the
 * measuring period after a second; Draw counts the frame and records its duration. Both are needed
 * each frame, because Draw resets the frame time that Update accumulates.
 */
#include "graphics/StatisticsOverlay.h"

#include "core/TextConversion.h"
#include "graphics/GraphicsBase.h"
#include "graphics/GraphicsSwitchScope.h"
#include "graphics/text/DirectXGraphicsText.h"

#include <algorithm>
#include <cstdio>

cStatisticsOverlay::cStatisticsOverlay(float width, float height, float zNear, float zFar, float x, float y, float z)
    : m_x(x), m_y(y), m_z(z), m_zNear(zNear), m_zFar(zFar)
{
    cMatrix4 placement = cMatrix4::Identity;
    placement.SetTranslation({0.0f, 0.0f, -1000.0f});
    m_camera.SetTransform(placement);
    m_camera.SetOrthoOffCenter(0.0f, 0.0f, width, height, zNear, zFar);
    m_textRect = {0, 0, int32_t(width), int32_t(height)};
}

void cStatisticsOverlay::Update(float dt)
{
    m_seconds += dt;
    m_frameTime += dt;
    if (m_seconds >= 1.0f) {
        // Divides by the real elapsed time, then carries the excess over: 60 frames in 1.02 s give
        // 58.8, and 0.02 s stays in the next period.
        m_framesPerSecond = float(m_frames) / m_seconds;
        m_frames = 0;
        m_seconds -= 1.0f;
        m_lastLongest = m_longest;
        m_lastShortest = m_shortest;
        // The extremes restart at opposite ends of the positive range, so the first frame drawn
        // replaces both.
        m_longest = FLT_MIN;
        m_shortest = FLT_MAX;
    }
}

void cStatisticsOverlay::Draw()
{
    // Counting comes before the graphics check, so frames are measured even when nothing can be
    // printed.
    ++m_frames;
    m_longest = std::max(m_longest, m_frameTime);
    m_shortest = std::min(m_shortest, m_frameTime);
    m_frameTime = 0.0f;

    cGraphicsBase* graphics = GetGraphics();
    if (!graphics)
        return;
    m_camera.Apply();
    cDirectXGraphicsText* text = cDirectXGraphicsText::Instance();
    text->SelectFont(m_fontId);
    cMatrix4 world = cMatrix4::Identity;
    world.SetTranslation({m_x, m_y, m_z});
    graphics->SetWorldTransform(world);
    const cDepthTestScope noDepthTest(*graphics, false);
    const cLightingScope noLighting(*graphics, false);
    // The text object is shared, so its layout rectangle is put back after printing.
    const sGfxRect rect = text->GetLayoutRect();
    text->SetLayoutRect(m_textRect);
    text->PrintText(TEXT_ALIGN_BOTTOM, cColor{1.0f, 1.0f, 1.0f, 1.0f}, Utf8ToWide(GetText()));
    text->SetLayoutRect(rect);
}

std::string cStatisticsOverlay::GetText() const
{
    // The slowest frame gives the lowest rate.
    char text[160];
    std::snprintf(text, sizeof(text), "FPS=%3.2f (%3.2f - %3.2f), tri: %i, dip: %i", double(m_framesPerSecond),
                  double(1.0f / m_lastLongest), double(1.0f / m_lastShortest), int(cGraphicsBase::GetTriangleCount()),
                  int(cGraphicsBase::GetDrawCallCount()));
    return text;
}
