// Animation calls broadcast over an object's subtree: the owner's visual first,
// then the children (all of them, or only the visible ones for the questions
// "is anything playing"). Objects without a visual are skipped, their children
// still visited; maxima start from the owner's own value.
#pragma once

#include <string>

class cGameObject;

class cVisualTree
{
public:
    explicit cVisualTree(cGameObject* owner) : m_owner(owner) {}

    // The owner's own animation name only; empty without a visual.
    const std::string& GetAnimationName() const;
    bool IsAnimationPlaying(const std::string& name) const;
    bool IsAnyAnimationPlaying() const;
    float GetMaxAnimationLength() const;
    float GetMaxCurrentAnimationLength(const std::string& name) const;
    float GetMaxAnimationTime() const;
    void PlayAnimation(const std::string& name);
    void SetAnimationOption(const std::string& name, int32_t value);
    void SetAnimationSpeed(const std::string& name, float speed);
    void PauseAnimation();
    void ResumeAnimation();
    void PauseNamedAnimation(const std::string& name);
    void ResumeNamedAnimation(const std::string& name);
    void SetAnimationPhase(float fraction);
    void SetNamedAnimationPhase(const std::string& name, float fraction);

private:
    cGameObject* m_owner;
};
