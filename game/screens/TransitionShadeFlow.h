// The level's way to the game around it with the application's transition shade: the
// shade's state, showing and hiding are the application's "effect" form, so that a
// level fades in and out as every other screen does; the results and the location
// records stay with the fallback. Without a shade form the fallback answers all.
#pragma once

#include "sim/ScreenServices.h"

class cGameForm;

class cTransitionShadeFlow final : public iGameFlowService
{
public:
    // Both outlive the flow; the shade may be null.
    cTransitionShadeFlow(iGameFlowService& fallback, cGameForm* shade) : m_fallback(fallback), m_shade(shade) {}

    void ShowResults(const cLevelInfo& info, const cDelegateRef& onClose) override;
    int32_t ShadeState() const override;
    void ShowShade() override;
    void HideShade() override;
    cLevelInfo LevelInfoFor(const std::string& name) const override;

private:
    iGameFlowService& m_fallback;
    cGameForm* m_shade;
};
