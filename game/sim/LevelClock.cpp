/*
 * Resets the level's running timers and spaces OnTimer calls over a second of play apart.
 */
#include "sim/LevelClock.h"

namespace {

constexpr float kOnTimerPeriod = 1.0f; // seconds

} // namespace

void cLevelClock::Start()
{
    m_time = kStartTime;
    m_drownTimer = 0.0f;
    m_onTimerCountdown = -1.0f;
}

std::optional<float> cLevelClock::StepOnTimer(float playStep, bool callable)
{
    m_onTimerCountdown -= playStep;
    if (m_onTimerCountdown >= 0.0f || !callable)
        return std::nullopt;
    // Counted down from 1 to -0.25, this gives 1.25 seconds.
    const float elapsed = kOnTimerPeriod - m_onTimerCountdown;
    m_onTimerCountdown = kOnTimerPeriod;
    return elapsed;
}
