/*
 * Blinks a model with a countdown: Update flips the shown state when the timer drops below zero,
 * and ShowModel forces a showing. Hiding sets the alpha to zero and not the visible flag, because
 * the parent's update walk skips invisible children and the timer would stop.
 */
#include "framework/GameFlash.h"

#include "core/Random.h"
#include "framework/PropertyBinding.h"

cGameFlash::cGameFlash(const std::string& name, cGameObject* parent) : cGameObject(name, parent)
{
    Properties().BindBool("manual", &m_manual);
    Properties().BindFloat("visible_time", &m_visibleTime);
    Properties().BindFloat("random_min", &m_randomMin);
    Properties().BindFloat("random_max", &m_randomMax);
    // The value written does not matter.
    BindPropertyCallbacks(this, "show_model", nullptr, [this](const std::string&) { ShowModel(); });
}

void cGameFlash::Show(bool shown)
{
    m_shown = shown;
    Transform().SetLocalColor({1, 1, 1, shown ? 1.0f : 0.0f});
}

void cGameFlash::Update(float dt)
{
    m_timer -= dt;
    if (m_timer < 0.0f) {
        // The timer starts at zero with the model shown, so the first step hides it. A random draw
        // of 0.5 between 5 and 10 waits 7.5 seconds.
        const bool shown = m_manual ? false : !m_shown;
        if (shown)
            m_timer = m_visibleTime;
        else if (m_randomMin < m_randomMax)
            m_timer = m_randomMin + RandomUnit() * (m_randomMax - m_randomMin);
        else
            m_timer = m_randomMin;
        Show(shown);
    }
    cGameObject::Update(dt);
}

void cGameFlash::ShowModel()
{
    m_timer = m_visibleTime;
    Show(true);
}
