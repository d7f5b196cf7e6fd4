// The passers-by of a level: every two seconds one more walks the roads from a work
// cell, up to fifteen, whether or not the level plays.
#pragma once

#include <cstdint>

class cGameObject;

class cLevelPassersBy
{
public:
    static constexpr int32_t kMaxPassersBy = 15;
    static constexpr float kPeriod = 2.0f; // seconds

    // A new passer-by under the level when one is due; none without a work cell to start from.
    void Update(float dt, cGameObject& level, bool hasWorkCell);

    float Countdown() const { return m_countdown; }
    // Puts the countdown where a test starts from.
    void SetCountdown(float seconds) { m_countdown = seconds; }

private:
    float m_countdown = 0.0f; // seconds
};
