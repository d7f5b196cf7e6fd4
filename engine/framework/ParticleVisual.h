// Shows a particle resource: the runtime is placed with its owner's world matrix,
// advanced in the scene update and drawn without depth test; in parent mode it
// launches from inside the mesh its owner's parent shows. Pausing lets a looping
// effect finish its cycle instead of cutting it off.
#pragma once

#include "framework/CollisionShape.h"
#include "graphics/Visual.h"
#include "graphics/particles/ParticleResource.h"
#include "graphics/particles/ParticleSystem.h"

#include <memory>
#include <string>

class cGameObject;

class cParticleVisual : public cVisual
{
public:
    explicit cParticleVisual(cGameObject& owner);
    ~cParticleVisual() override;

    void SetParentMode(bool on) { m_parentMode = on; }

    float GetAnimationLength() const override;
    // The time left of a sequence that does not loop.
    float GetAnimationTime() const override;
    void PlayAnimation(const std::string& name) override;
    void SetAnimationOption(const std::string& name, int32_t value) override;
    void PauseAnimation() override;
    // A looping sequence a pause let run out loops on (played again if it ended).
    void ResumeAnimation() override;
    bool IsPlaying() const override;
    bool IsLooping() const override;
    cParticleSystem* GetParticleSystem() const override { return m_runtime.get(); }
    void Render() override;
    void Update(float dt) override;
    // A new runtime of the named particle resource; an unknown name leaves none.
    void SetModel(const std::string& name) override;
    // Sets the duration and the time left.
    void SetAnimSpeed(const std::string& name, float duration) override;

private:
    cGameObject& m_owner;
    std::unique_ptr<cParticleSystem> m_runtime;
    cParticleHandle m_resource;
    // In parent mode, the mesh the parent shows, handed to the runtime to launch from.
    cCollisionShape m_launchShape;
    bool m_parentMode = false;
    // The sequence last played, and whether a pause stopped it looping.
    std::string m_sequence;
    bool m_pausedLooping = false;
    // The first update only marks the effect placed, so that one made during a scene
    // load starts from its owner's final place.
    bool m_skipUpdate = true;
};
