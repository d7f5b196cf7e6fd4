// The slider ("slider"): a value between min and max shown by a button child that
// moves along a tracker child (children found by their property "object") and by
// the phase of a "fill" animation and motion; dragged with the left mouse button.
// While its button is hovered the slider holds the scene's input capture, so a
// drag keeps the input wherever the mouse goes.
#pragma once

#include "framework/EmbeddedModelVisual.h"
#include "framework/GameObject.h"
#include "math/BoundingBox.h"
#include "math/Vector3.h"

#include <cstdint>
#include <string>

class cGameSlider : public cGameObject
{
public:
    cGameSlider(const std::string& name, cGameObject* parent);

    // Finds the button and the tracker and measures the track.
    void OnLoaded() override;
    // Never consumes input.
    bool HandleInput() override;
    // Disabled or detached, it gives up the capture its hover took (hidden, the input
    // pass drops it).
    void OnEnabledChanged() override;
    void OnParentChanged() override;
    const char* TypeName() const override { return "slider"; }

    // Clamps, moves the button, fires "on_change" (not again from inside its handler)
    // and sets the "fill" phase; on every call, changed or not.
    void SetValue(int32_t value);
    int32_t GetValue() const { return m_cur; }
    void SetMin(int32_t value);
    void SetMax(int32_t value);

    bool IsHovered() const { return m_hovered; }
    const cVector3& GetOrigin() const { return m_origin; }
    const cVector3& GetTravel() const { return m_travel; }

private:
    cEmbeddedModelVisual m_model{*this};
    // Where cur lies between min and max; 0 when the range is empty.
    float Fraction() const;
    // min plus the whole steps, within the int range.
    int32_t ValueAt(float steps) const;
    void SetHovered(bool hovered);

    int32_t m_onChange;
    cGameObject* m_tracker = nullptr;
    cGameObject* m_button = nullptr;
    cVector3 m_origin{0, 0, 0};
    cVector3 m_travel{0, 0, 0};
    cVector3 m_offset{0, 0, 0};
    bool m_inChange = false;
    int32_t m_cur = 0;
    int32_t m_min = 0;
    int32_t m_max = 100;
    cBoundingBox m_trackerBox;
    bool m_vertical = false;
    bool m_hovered = false;
};
