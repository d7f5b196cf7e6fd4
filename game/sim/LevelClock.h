// A level's clock and the countdowns that run on its play step: the clock the timed
// events and start_random_at read, the drown timer and the periods of the drown, break
// and refill events, and the countdown of the script's OnTimer.
#pragma once

#include <optional>

class cLevelClock
{
public:
    // Seconds on the clock at every start and restart.
    static constexpr float kStartTime = 14.0f;

    // The clock back at its start; the drown timer empty, OnTimer due at once.
    void Start();
    // The clock back at its start only.
    void Restart() { m_time = kStartTime; }

    float Time() const { return m_time; }
    // play_time, and the start of play unless the screen is frozen.
    void SetTime(float seconds) { m_time = seconds; }
    void Advance(float playStep) { m_time += playStep; }

    // start_random_at: past that time the random events run even while a medal can
    // still be won. Off while at or below 0.
    float RandomStart() const { return m_randomStart; }
    void SetRandomStart(float seconds) { m_randomStart = seconds; }
    bool IsPastRandomStart() const { return m_randomStart > 0.0f && m_randomStart < m_time; }

    // The drown timer runs on the play step; once it has reached drown_check a drowning
    // may start and the timer begins again.
    void AdvanceDrownTimer(float playStep) { m_drownTimer += playStep; }
    bool IsDrownDue() const { return m_drownTimer >= m_drownCheck; }
    void RestartDrownTimer() { m_drownTimer = 0.0f; }
    float DrownTimer() const { return m_drownTimer; }
    // Puts the timer where a test starts from.
    void SetDrownTimer(float seconds) { m_drownTimer = seconds; }

    // The level's named variables of the same names.
    float DrownCheck() const { return m_drownCheck; }
    void SetDrownCheck(float seconds) { m_drownCheck = seconds; }
    float DrownProbability() const { return m_drownProbability; }
    void SetDrownProbability(float percent) { m_drownProbability = percent; }
    float RepairCheck() const { return m_repairCheck; }
    void SetRepairCheck(float seconds) { m_repairCheck = seconds; }
    float RefillCheck() const { return m_refillCheck; }
    void SetRefillCheck(float seconds) { m_refillCheck = seconds; }

    // The seconds since OnTimer's last call, when the call is due and may be made; the
    // countdown starts again then. While the call may not be made the countdown keeps
    // falling, so the next call gets the whole time.
    std::optional<float> StepOnTimer(float playStep, bool callable);
    float OnTimerCountdown() const { return m_onTimerCountdown; }
    // Puts the countdown where a test starts from.
    void SetOnTimerCountdown(float seconds) { m_onTimerCountdown = seconds; }

private:
    float m_time = 0.0f;
    float m_randomStart = -1.0f;
    float m_drownCheck = 10.0f;
    float m_drownProbability = 0.0f; // percent
    float m_drownTimer = 0.0f;
    float m_repairCheck = 20.0f;
    float m_refillCheck = 10.0f;
    float m_onTimerCountdown = -1.0f;
};
