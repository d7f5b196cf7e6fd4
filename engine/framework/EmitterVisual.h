// Shows an emitter resource: the runtime follows its owner (or, simulating over a
// parent, moves in that ancestor's space and is drawn with its matrix), and the
// visual animation operations start, pause, loop and stretch it under the
// resource's name.
#pragma once

#include "graphics/Visual.h"
#include "graphics/particles/EmitterInstance.h"
#include "graphics/particles/EmitterResource.h"
#include "math/Matrix4.h"

#include <cstdint>
#include <memory>
#include <string>

class cGameObject;

class cEmitterVisual : public cVisual
{
public:
    explicit cEmitterVisual(cGameObject& owner);
    ~cEmitterVisual() override;

    // A new runtime of the named emitter; an unknown name leaves none.
    void SetEmitter(const std::string& name);
    // The name of the effect the runtime draws with, now and for later emitters.
    void SetShader(const std::string& name);
    // Positions become relative to the ancestor that many generations up (0: the owner).
    void SetSimOverParent(int32_t levels);

    float GetAnimationLength() const override;
    float GetAnimationTime() const override;
    void PlayAnimation(const std::string& name) override;
    void SetAnimationOption(const std::string& name, int32_t value) override;
    void PauseAnimation() override;
    // Plays on what a pause stopped.
    void ResumeAnimation() override;
    bool IsPlaying() const override;
    bool IsAnimationPlaying(const std::string& name) const override;
    bool IsCurrentAnimation(const std::string& name) const override;
    const std::string& GetAnimationName() const override;
    bool IsLooping() const override;
    cEmitterInstance* GetEmitter() const override { return m_runtime.get(); }
    void Render() override;
    void Update(float dt) override;
    // The length becomes the value.
    void SetAnimSpeed(const std::string& name, float length) override;

private:
    bool IsEmitterName(const std::string& name) const;
    // The ancestor the simulation runs over; above the topmost one it stops there.
    cGameObject& ReferenceObject() const;

    cGameObject& m_owner;
    std::unique_ptr<cEmitterInstance> m_runtime;
    cEmitterHandle m_resource;
    // The first update only marks the effect placed, so that one made during a scene
    // load starts from its owner's final place.
    bool m_skipUpdate = true;
    cMatrix4 m_drawMatrix = cMatrix4::Identity;
    std::string m_shader = "default_color_attr";
    bool m_simOverParent = false;
    bool m_pausedActive = false;
    int32_t m_levels = 0;
};
