// Draws one mesh part of a "gscene" model, named "model.part", with its
// animation controller, and takes the object properties "shader", "filter",
// "model", "intensive" and "alpha_blend". Picking of the owner follows the
// drawn mesh. Objects that draw models hold one as a member.
#pragma once

#include "graphics/Visual.h"
#include "graphics/model/MeshInstance.h"

class cGameObject;

class cModelVisual : public cVisual
{
public:
    // With loadMaterialsOnBind the textures load when a model is bound, else at the
    // first restore or draw.
    explicit cModelVisual(bool loadMaterialsOnBind);
    ~cModelVisual() override;

    bool SetProperty(int32_t id, const std::string& text) override;
    void SetOwner(cVisualOwner* owner) override;

    float GetAnimationLength() const override;
    float GetAnimationTime() const override;
    void PlayAnimation(const std::string& name) override;
    void ResumeAnimation() override;
    void SetAnimationOption(const std::string& name, int32_t value) override;
    void SetPlayForward(bool forward) override;
    void SetAnimationTime(float time) override;
    void SetAnimationPhase(float fraction) override;
    void PauseAnimation() override;
    bool IsPlaying() const override;
    bool IsAnimationPlaying(const std::string& name) const override;
    bool IsCurrentAnimation(const std::string& name) const override;
    const std::string& GetAnimationName() const override;
    bool IsLooping() const override;
    bool IsPlayingForward() const override;
    // The speed of a clip is its length in seconds, used from its next play on.
    void SetAnimSpeed(const std::string& name, float speed) override;

    bool NeedsRestore() const override;
    cMeshInstance* GetMeshInstance() const override { return &m_mesh; }
    void Render() override;
    void Update(float dt) override;
    void UpdateBounds() override;
    void SetModel(const std::string& name) override;
    void SetTextureOffset(float u, float v) override;
    void Restore() override;

    void SetShader(const std::string& name);
    // "true" or "linear" 1, "anisotropic" 2, anything else 0; on the first slot only.
    void SetFilter(const std::string& text);
    // Blending on the slots from "alpha_blend" and "intensive" (additive).
    void UpdateBlend();

    int32_t GetFilterMode() const { return m_filterMode; }

private:
    cAnimationController* Controller() const { return m_mesh.GetController(); }

    mutable cMeshInstance m_mesh;
    cGameObject* m_object = nullptr;
    bool m_loadMaterialsOnBind;
    bool m_alphaBlend = true;
    bool m_intensive = false;
    int32_t m_filterMode = 0;
};
