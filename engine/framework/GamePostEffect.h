// "posteffect" and "motionblur": objects whose texture blender captures what is
// drawn after them and runs it through post effects. The motion blur samples
// its world position every 0.03 s and hands the smoothed velocity to the
// "pe_motionblur" effect's "g_velocity"; it blurs only while it moves.
#pragma once

#include "framework/EmbeddedVisual.h"
#include "framework/GameObject.h"
#include "graphics/effect/ShaderEffectResource.h"
#include "graphics/effect/ShaderParameter.h"
#include "graphics/posteffect/TextureBlenderVisual.h"

class cGamePostEffect : public cGameObject
{
public:
    cGamePostEffect(const std::string& name, cGameObject* parent);

    const char* TypeName() const override { return "posteffect"; }
    void CollectRenderItems(cRenderList& list, const cCamera*& camera) override;

    cTextureBlenderVisual& Blender() { return m_blender.Visual(); }

private:
    cEmbeddedVisual<cTextureBlenderVisual> m_blender{*this};
};

class cGameMotionBlur : public cGamePostEffect
{
public:
    static constexpr float kSampleInterval = 0.03f;
    static constexpr float kVelocityScale = 0.00002f;

    cGameMotionBlur(const std::string& name, cGameObject* parent);

    const char* TypeName() const override { return "motionblur"; }
    void Update(float dt) override;
    void CollectRenderItems(cRenderList& list, const cCamera*& camera) override;

    const cVector3& GetVelocity() const { return m_velocity; }
    const cVector3& GetSmoothedVelocity() const { return m_smoothedVelocity; }
    float GetSampleTimer() const { return m_sampleTimer; }

private:
    cVector3 m_previousPosition{0, 0, 0};
    cEffectHandle m_motionEffect;
    cShaderParameter m_velocityParameter;
    bool m_hasPrevious = false;
    cVector3 m_smoothedVelocity{0, 0, 0};
    cVector3 m_velocity{0, 0, 0};
    float m_sampleTimer = 0.0f;
};
