// The drowning tourist and the helicopter that saves it. A figure per tourist kind
// swims at a water cell until it goes under; a click on it sends the helicopter, which
// pays the kind's reward at the pickup and flies off the screen.
#pragma once

#include <array>
#include <cstdint>

class cField;
class cGameObject;

class cLevelRescue
{
public:
    // What the helicopter does.
    enum : int32_t {
        HELICOPTER_IDLE = 0,
        HELICOPTER_FLYING_IN = 1,
        HELICOPTER_HOVERING = 2,
        HELICOPTER_CLIMBING = 3,
        HELICOPTER_LEAVING = 4,
    };
    static constexpr std::array<int32_t, 4> kRewards{1500, 2000, 2500, 3000};

    // Makes the helicopter, the income display and the figures as children of the level,
    // hidden, in that order.
    explicit cLevelRescue(cGameObject& level);
    cLevelRescue(const cLevelRescue&) = delete;
    cLevelRescue& operator=(const cLevelRescue&) = delete;

    // Everything hidden, nobody drowning: no rescue outlives the run it began in.
    void Reset();
    // Hides the swimmers while the level goes.
    void HideSwimmer();
    // The figure of the kind starts its struggle at the cell, at the surface. A rescue
    // under way goes on with its own figure and kind: set idle, its helicopter would hang
    // in the sky for good. The figure is none when its scene is missing.
    cGameObject* Drown(const cField& field, int32_t cell, int32_t kind);
    // False while the kind's one figure hangs from the rope of a rescue on its way.
    bool IsFigureFree(int32_t kind) const;
    // The direct start of a drowning by the random events: from below the surface, no
    // sound, no script. The caller makes sure no swimmer is in the water.
    void Surface(const cField& field, int32_t cell);
    // True while the current kind's figure is in the water.
    bool IsSwimmerVisible() const;
    // The struggle, the flight in, the pickup and its reward, the flight away. Paused,
    // only a helicopter already climbing off goes on.
    void Update(float playStep, bool paused);
    // The player's click: on the swimmer's click area while the helicopter is free, it
    // sends the helicopter. True when it did.
    bool TryClick();
    // The swimmer's struggle stands or goes on with the level.
    void PauseSwimmer(bool stop);

    cGameObject* Figure(int32_t kind) const
    {
        return kind >= 0 && size_t(kind) < m_figures.size() ? m_figures[size_t(kind)] : nullptr;
    }
    int32_t Kind() const { return m_kind; }
    int32_t Column() const { return m_column; }
    int32_t Row() const { return m_row; }
    cGameObject* Helicopter() const { return m_helicopter; }
    cGameObject* IncomeDisplay() const { return m_incomeDisplay; }
    int32_t State() const { return m_state; }
    bool GoneUnder() const { return m_goneUnder; }
    // Puts the rescue in the middle of its course, as tests start from there.
    void SetState(int32_t state, bool goneUnder);

private:
    void PlaceSwimmer(const cField& field, int32_t cell, float z);
    void FlyToTourist(cGameObject& figure, float playStep);
    void FlyAway(float playStep);
    // The figure the helicopter is fetching; none before it is sent and once it is aboard.
    cGameObject* RescuedFigure() const;

    std::array<cGameObject*, 4> m_figures{};
    cGameObject* m_helicopter = nullptr;
    cGameObject* m_incomeDisplay = nullptr;
    int32_t m_kind = 0;
    int32_t m_rescueKind = 0;
    int32_t m_column = 0;
    int32_t m_row = 0;
    int32_t m_state = HELICOPTER_IDLE;
    bool m_goneUnder = false;
};
