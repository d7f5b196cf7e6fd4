// "flash": a model that shows itself briefly from time to time (a glint on a
// button or a sign): hidden for random_min to random_max seconds, then shown for
// visible_time. In manual mode it only hides, and shows when "show_model" is set.
#pragma once

#include "framework/EmbeddedModelVisual.h"
#include "framework/GameObject.h"

class cGameFlash : public cGameObject
{
public:
    cGameFlash(const std::string& name, cGameObject* parent);

    const char* TypeName() const override { return "flash"; }
    void Update(float dt) override;
    // Shows the model for visible_time from now.
    void ShowModel();

    bool IsShown() const { return m_shown; }
    float GetTimer() const { return m_timer; }

private:
    void Show(bool shown);

    cEmbeddedModelVisual m_model{*this};
    float m_timer = 0.0f;
    float m_visibleTime = 0.3f;
    float m_randomMin = 5.0f;
    float m_randomMax = 10.0f;
    bool m_shown = true;
    bool m_manual = false;
};
