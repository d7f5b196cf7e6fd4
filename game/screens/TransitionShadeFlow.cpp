/*
 * Sends the level's shade calls to the shade form when there is one and to the fallback otherwise,
 * while results and level records go to the fallback either way.
 */
#include "screens/TransitionShadeFlow.h"

#include "framework/GameForm.h"
#include "sim/LevelInfo.h"

void cTransitionShadeFlow::ShowResults(const cLevelInfo& info, const cDelegateRef& onClose)
{
    m_fallback.ShowResults(info, onClose);
}

int32_t cTransitionShadeFlow::ShadeState() const
{
    // The form's state goes out as its bare number.
    return m_shade ? int32_t(m_shade->GetState()) : m_fallback.ShadeState();
}

void cTransitionShadeFlow::ShowShade()
{
    if (m_shade)
        m_shade->Show();
    else
        m_fallback.ShowShade();
}

void cTransitionShadeFlow::HideShade()
{
    if (m_shade)
        m_shade->Hide();
    else
        m_fallback.HideShade();
}

cLevelInfo cTransitionShadeFlow::LevelInfoFor(const std::string& name) const
{
    return m_fallback.LevelInfoFor(name);
}
