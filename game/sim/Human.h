// A passer-by: strolls from one of the level's work cells over the roads to a
// far random cell, turning the figure of the way it walks, stopping now and
// then on horizontal stretches, and fading out once it has arrived.
#pragma once

#include "sim/Walker.h"

#include <array>
#include <cstdint>

class cHuman : public cWalker
{
public:
    enum eDirection : int32_t
    {
        DIRECTION_UP = 0,
        DIRECTION_LEFT = 1,
        DIRECTION_RIGHT = 2,
        DIRECTION_DOWN = 3,
        DIRECTION_STAND = 4,
    };
    static constexpr float kWalkSpeed = 20.0f;

    // The live passers-by.
    static inline int32_t sCount = 0;

    // Built from one of the scenes "human_1" to "human_5" with a route from the
    // running level's work cells; without a route it hides and goes at its
    // parent's next update.
    cHuman(const std::string& name, cGameObject* parent);
    ~cHuman() override;

    // Shows the direction's figure alone and starts its step unless it moves
    // already.
    void SetDirection(int32_t direction);
    // The figure for a normalised vector pointing back along the way.
    static int32_t DirectionIndex(const cVector3& v);

    // Only waypoints on road cells are kept.
    void AddPoint(const cVector3& point) override;
    void OnArrived() override { m_fading = true; }
    void Update(float dt) override;

    int32_t Direction() const { return m_direction; }
    bool IsFading() const { return m_fading; }

private:
    void ChooseRoute();
    void StepFigureOffset(float dt);

    cGameObject* m_figure = nullptr;
    std::array<cGameObject*, 5> m_directionFigures{};
    int32_t m_direction = DIRECTION_LEFT;
    int32_t m_previousDirection = DIRECTION_LEFT;
    cVector3 m_figureOffset;
    bool m_fading = false;
};
