/*
 * Turns a mouse position on a track into a whole value and shows it by a button's place and the
 * phase of a fill. Loading measures the track; HandleInput then maps the mouse to a value, and
 * SetValue clamps it, moves the button and reports it. The button is moved relative to the last
 * applied offset, so loading has to come before dragging.
 */
#include "framework/GameSlider.h"

#include "core/Logger.h"
#include "core/NameRegistry.h"
#include "framework/PropertyBinding.h"
#include "input/InputManager.h"

#include <algorithm>
#include <cmath>

namespace {

const std::string kFill = "fill";

} // namespace

cGameSlider::cGameSlider(const std::string& name, cGameObject* parent)
    : cGameObject(name, parent), m_onChange(cNameRegistry::Instance()->GetId("on_change"))
{
    // A cur is clamped as soon as it is set, so one above the starting max of 100 holds only if
    // max was raised first.
    BindNamedProperty(this, "vertical", &m_vertical);
    BindIntProperty(this, "min", this, nullptr, &cGameSlider::SetMin);
    BindIntProperty(this, "max", this, nullptr, &cGameSlider::SetMax);
    BindIntProperty(this, "cur", this, &cGameSlider::GetValue, &cGameSlider::SetValue);
}

void cGameSlider::OnLoaded()
{
    Restore();
    m_button = FindChildByProperty("object", "button");
    m_tracker = FindChildByProperty("object", "tracker");
    if (m_tracker) {
        m_trackerBox = m_tracker->Transform().GetLocalBounds();
    } else {
        LOG_MESSAGE("cGameSlider: Tracker object not found, check the model");
        m_trackerBox = Transform().GetLocalBounds();
    }
    cBoundingBox buttonBox;
    if (m_button) {
        buttonBox = m_button->Transform().GetLocalBounds();
    } else {
        LOG_MESSAGE("cGameSlider: Button object not found, check the model");
        buttonBox = m_trackerBox;
    }
    const cBoundingBox& t = m_trackerBox;
    const cBoundingBox& b = buttonBox;
    // A tracker from 0 to 100 and a button from -10 to 10 give origin 10 and travel 90.
    m_origin = t.min + b.max;
    m_travel.x = (t.max.x - t.min.x) - 0.5f * (b.max.x - b.min.x);
    m_travel.y = (t.max.y - t.min.y) - 0.5f * (b.max.y - b.min.y);
    m_travel.z = t.max.z - t.min.z;
    Motion().PlayMotion(kFill);
    Motion().StopMotion();
    VisualTree().PlayAnimation(kFill);
    VisualTree().PauseAnimation();
}

float cGameSlider::Fraction() const
{
    if (m_max <= m_min)
        return 0.0f;
    return float(int64_t(m_cur) - m_min) / float(int64_t(m_max) - m_min);
}

int32_t cGameSlider::ValueAt(float steps) const
{
    // Not a number (a track of no length) means the start.
    if (std::isnan(steps))
        return m_min;
    // Works in double and clamps before the cast, which is undefined outside the int range; min 10
    // and 2.9 steps give 12.
    const double value = double(m_min) + std::trunc(double(steps));
    return int32_t(std::clamp(value, double(INT32_MIN), double(INT32_MAX)));
}

void cGameSlider::SetValue(int32_t value)
{
    m_cur = m_max < m_min ? m_min : std::clamp(value, m_min, m_max);
    const float f = Fraction();
    const cVector3 offset = m_vertical ? cVector3{0.0f, -m_travel.y * f, 0.0f} : cVector3{m_travel.x * f, 0.0f, 0.0f};
    if (m_button) {
        cMatrix4 step = cMatrix4::Identity;
        // Only the difference from the last offset is applied: with travel 90, going from 25 to 50
        // of 100 moves the button by 22.5.
        step.SetTranslation(offset - m_offset);
        cMatrix4 local = m_button->Transform().GetLocalMatrix();
        local.Multiply(step);
        m_button->Transform().SetLocalMatrix(local);
    }
    // Stored before the event, because a handler that calls SetValue measures from it.
    m_offset = offset;
    if (!m_inChange) {
        m_inChange = true;
        FireEventById(m_onChange);
        m_inChange = false;
    }
    Motion().SetMotionTime(kFill, f);
    VisualTree().SetNamedAnimationPhase(kFill, f);
}

void cGameSlider::SetMin(int32_t value)
{
    m_min = value;
    SetValue(m_cur);
}

void cGameSlider::SetMax(int32_t value)
{
    m_max = value;
    SetValue(m_cur);
}

void cGameSlider::SetHovered(bool hovered)
{
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    SetInputCapture(hovered);
}

bool cGameSlider::HandleInput()
{
    const sInputRecord& mouse = cInputManager::Instance()->GetMouse();
    // While the mouse button is held during a hover the hit test is skipped, so the drag goes on
    // off the slider's button.
    if (!mouse.IsDown(0) || !m_hovered) {
        bool hit = false;
        if (m_button)
            hit = m_button->Transform().GetLocalBounds().IntersectsSegment(m_button->GetLocalMouseRay());
        SetHovered(hit);
        return false;
    }
    const cVector3 at = GetLocalMouseRay().origin;
    const float span = float(int64_t(m_max) - m_min);
    const float travel = m_vertical ? m_travel.y : m_travel.x;
    int32_t value = m_min;
    // A track of no length gives the minimum.
    if (travel > 0.0f) {
        if (m_vertical) {
            // Vertically the value grows towards smaller y: d 0 gives the full span, and d equal
            // to travel gives min.
            const float d = std::clamp(at.y - m_origin.y, 0.0f, travel);
            value = ValueAt((1.0f - d / travel) * span);
        } else {
            const float d = std::clamp(at.x - m_origin.x, 0.0f, travel);
            // With origin 10, travel 90 and a span of 100, x 55 gives d 45 and so 50 steps.
            value = ValueAt(d * span / travel);
        }
    }
    if (value != m_cur)
        SetValue(value);
    return false;
}

void cGameSlider::OnEnabledChanged()
{
    if (!IsEnabled())
        SetHovered(false);
}

void cGameSlider::OnParentChanged()
{
    // Moving to another parent leaves the hover as it is.
    if (!GetParent())
        SetHovered(false);
}
