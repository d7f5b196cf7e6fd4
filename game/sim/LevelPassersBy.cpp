/*
 * Runs a countdown that restarts at each expiry, adding a walker only below the cap.
 */
#include "sim/LevelPassersBy.h"

#include "sim/Human.h"

void cLevelPassersBy::Update(float dt, cGameObject& level, bool hasWorkCell)
{
    m_countdown -= dt;
    if (m_countdown >= 0.0f)
        return;
    m_countdown = kPeriod;
    if (cHuman::sCount < kMaxPassersBy && hasWorkCell)
        new cHuman("walker", &level);
}
