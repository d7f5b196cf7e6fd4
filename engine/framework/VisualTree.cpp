/*
 * Passes animation commands and questions from one object to the visuals of its whole subtree.
 * Three small helpers wrap the subtree walks and deal with objects that have no visual, so the
 * methods only state what to do with a visual or what to ask it. Nothing is cached: each call
 * walks the tree again. Only the "is it playing" questions use the walk limited to visible
 * objects, so their answer need not agree with the maxima.
 */
#include "framework/VisualTree.h"

#include "framework/SubtreeWalk.h"

namespace {

// The broadcasts skip objects without a visual and still visit their children.
template <class Action>
void ForEachVisual(cGameObject* object, const Action& action)
{
    ForEachInSubtree(object, [&](cGameObject& o) {
        if (cVisual* visual = o.GetVisual())
            action(*visual);
    });
}

template <class Question>
bool AnyVisibleVisual(cGameObject* object, const Question& question)
{
    return AnyInVisibleSubtree(object, [&](cGameObject& o) { return o.GetVisual() && question(*o.GetVisual()); });
}

template <class Value>
float MaxOverVisuals(cGameObject* object, const Value& value)
{
    // An object without a visual counts as 0, so a subtree with nothing to measure gives 0 rather
    // than a negative marker.
    return MaxOverSubtree(object, [&](cGameObject& o) { return o.GetVisual() ? value(*o.GetVisual()) : 0.0f; });
}

} // namespace

const std::string& cVisualTree::GetAnimationName() const
{
    // The result is a reference, so the empty name has to outlive the call.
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
    // Visuals that are not playing count as 0: with playing clips of 1.5 and 0.8 and a stopped one
    // of 4.0 the result is 1.5.
    return MaxOverVisuals(m_owner, [](const cVisual& v) { return v.IsPlaying() ? v.GetAnimationLength() : 0.0f; });
}

float cVisualTree::GetMaxCurrentAnimationLength(const std::string& name) const
{
    // Asks only whether the animation is the current one, not whether it is playing, unlike the
    // maximum above.
    return MaxOverVisuals(m_owner,
                          [&](const cVisual& v) { return v.IsCurrentAnimation(name) ? v.GetAnimationLength() : 0.0f; });
}

float cVisualTree::GetMaxAnimationTime() const
{
    // The largest time may come from another visual than the largest length. With one clip at 0.1
    // of 2.0 and another at 0.9 of 1.0, the two maxima are 0.9 and 2.0, so their difference is not
    // the time remaining.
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
    // The name is tested per visual, so those currently on another animation carry on undisturbed.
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
