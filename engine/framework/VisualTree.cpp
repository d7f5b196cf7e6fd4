#include "framework/VisualTree.h"

#include "framework/GameObject.h"

#include <algorithm>

namespace {

// Calls the action on every visual of the subtree, owner first.
template <class Action>
void ForEachVisual(cGameObject* object, const Action& action)
{
    if (cVisual* visual = object->GetVisual())
        action(*visual);
    for (cGameObject* child : object->GetChildren())
        ForEachVisual(child, action);
}

// True at the first visual of the owner or its visible descendants that answers true.
template <class Question>
bool AnyVisibleVisual(const cGameObject* object, const Question& question)
{
    if (const cVisual* visual = object->GetVisual(); visual && question(*visual))
        return true;
    for (const cGameObject* child : object->GetChildren())
        if (child->IsVisible() && AnyVisibleVisual(child, question))
            return true;
    return false;
}

template <class Value>
float MaxOverVisuals(const cGameObject* object, const Value& value)
{
    float result = 0.0f;
    if (const cVisual* visual = object->GetVisual())
        result = value(*visual);
    for (const cGameObject* child : object->GetChildren())
        result = std::max(result, MaxOverVisuals(child, value));
    return result;
}

} // namespace

const std::string& cVisualTree::GetAnimationName() const
{
    static const std::string empty;
    const cVisual* visual = m_owner->GetVisual();
    return visual ? visual->GetAnimationName() : empty;
}

bool cVisualTree::IsAnimationPlaying(const std::string& name) const
{
    return AnyVisibleVisual(m_owner, [&](const cVisual& v) { return v.IsAnimationPlaying(name); });
}

bool cVisualTree::IsAnyAnimationPlaying() const
{
    return AnyVisibleVisual(m_owner, [](const cVisual& v) { return v.IsPlaying(); });
}

float cVisualTree::GetMaxAnimationLength() const
{
    return MaxOverVisuals(m_owner, [](const cVisual& v) { return v.IsPlaying() ? v.GetAnimationLength() : 0.0f; });
}

float cVisualTree::GetMaxCurrentAnimationLength(const std::string& name) const
{
    return MaxOverVisuals(m_owner,
                          [&](const cVisual& v) { return v.IsCurrentAnimation(name) ? v.GetAnimationLength() : 0.0f; });
}

float cVisualTree::GetMaxAnimationTime() const
{
    return MaxOverVisuals(m_owner, [](const cVisual& v) { return v.IsPlaying() ? v.GetAnimationTime() : 0.0f; });
}

void cVisualTree::PlayAnimation(const std::string& name)
{
    ForEachVisual(m_owner, [&](cVisual& v) { v.PlayAnimation(name); });
}

void cVisualTree::SetAnimationOption(const std::string& name, int32_t value)
{
    ForEachVisual(m_owner, [&](cVisual& v) { v.SetAnimationOption(name, value); });
}

void cVisualTree::SetAnimationSpeed(const std::string& name, float speed)
{
    ForEachVisual(m_owner, [&](cVisual& v) { v.SetAnimSpeed(name, speed); });
}

void cVisualTree::PauseAnimation()
{
    ForEachVisual(m_owner, [](cVisual& v) { v.PauseAnimation(); });
}

void cVisualTree::ResumeAnimation()
{
    ForEachVisual(m_owner, [](cVisual& v) { v.ResumeAnimation(); });
}

void cVisualTree::PauseNamedAnimation(const std::string& name)
{
    ForEachVisual(m_owner, [&](cVisual& v) {
        if (v.IsCurrentAnimation(name))
            v.PauseAnimation();
    });
}

void cVisualTree::ResumeNamedAnimation(const std::string& name)
{
    ForEachVisual(m_owner, [&](cVisual& v) {
        if (v.IsCurrentAnimation(name))
            v.ResumeAnimation();
    });
}

void cVisualTree::SetAnimationPhase(float fraction)
{
    ForEachVisual(m_owner, [&](cVisual& v) { v.SetAnimationPhase(fraction); });
}

void cVisualTree::SetNamedAnimationPhase(const std::string& name, float fraction)
{
    ForEachVisual(m_owner, [&](cVisual& v) {
        if (v.IsCurrentAnimation(name))
            v.SetAnimationPhase(fraction);
    });
}
