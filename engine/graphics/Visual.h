// The drawing component of a scene object. The scene objects implement
// cVisualOwner; their visuals derive from cVisual, whose operations default to
// "nothing to do, nothing to report" so that each visual overrides only what it has.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct cBoundingBox;
struct cMatrix4;
class cEmitterInstance;
class cMeshInstance;
class cModelInstance;
class cParticleSystem;
class cTextBuffer;

class cVisualOwner
{
public:
    virtual ~cVisualOwner() = default;
    // The alpha of the owner's world colour: its opacity as drawn.
    virtual float GetWorldAlpha() const = 0;
    // From now on, setting the owner's property of that name calls the setter with the text.
    virtual void BindProperty(const std::string& name, std::function<void(const std::string&)> setter) = 0;
};

class cVisual
{
public:
    cVisual() = default;
    virtual ~cVisual() = default;
    cVisual(const cVisual&) = delete;
    cVisual& operator=(const cVisual&) = delete;

    // Properties the owner passes on by id; false when the visual does not handle the id.
    virtual bool SetProperty(int32_t id, const std::string& text) { return false; }
    virtual bool GetProperty(int32_t id, std::string& text) const { return false; }

    virtual float GetAnimationLength() const { return 0.0f; }
    virtual float GetAnimationTime() const { return 0.0f; }
    virtual void PlayAnimation(const std::string& name) {}
    // Continues the current animation.
    virtual void ResumeAnimation() {}
    // The loop flag of the named animation.
    virtual void SetAnimationOption(const std::string& name, int32_t value) {}
    virtual void SetPlayForward(bool forward) {}
    virtual void SetAnimationTime(float time) {}
    virtual void SetAnimationPhase(float fraction) {}
    // Stops playing, keeping the time.
    virtual void PauseAnimation() {}
    virtual bool IsPlaying() const { return false; }
    virtual bool IsAnimationPlaying(const std::string& name) const { return false; }
    virtual bool IsCurrentAnimation(const std::string& name) const { return false; }
    virtual void SetOwner(cVisualOwner* owner) { m_owner = owner; }
    virtual bool NeedsRestore() const { return false; }
    virtual const std::string& GetAnimationName() const;
    virtual bool IsLooping() const { return false; }
    virtual bool IsPlayingForward() const { return true; }

    virtual cModelInstance* GetModel() const { return nullptr; }
    virtual cMeshInstance* GetMeshInstance() const { return nullptr; }
    virtual cParticleSystem* GetParticleSystem() const { return nullptr; }
    virtual cTextBuffer* GetTextBuffer() const { return nullptr; }
    virtual cEmitterInstance* GetEmitter() const { return nullptr; }
    // A shared identity matrix unless the visual places itself.
    virtual const cMatrix4& GetLocalTransform() const;
    // A shared empty box unless the visual has bounds of its own.
    virtual const cBoundingBox& GetBounds() const;

    virtual void Render() {}
    virtual void Update(float dt) {}
    virtual void UpdateBounds() {}
    virtual void SetModel(const std::string& name) {}
    virtual void SetAnimSpeed(const std::string& name, float speed) {}
    virtual void SetTextureOffset(float u, float v) {}
    virtual void Restore() {}

    cVisualOwner* GetOwner() const { return m_owner; }

private:
    cVisualOwner* m_owner = nullptr;
};
