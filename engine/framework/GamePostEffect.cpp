/*
 * Starts a blender's capture while render items are collected, and for motion blur derives a
 * velocity to feed the effect. Update samples the position and keeps a raw velocity, which
 * switches the blender, and a smoothed one, which the next collection hands to the shader.
 */
#include "framework/GamePostEffect.h"

#include "framework/GameCamera.h"
#include "framework/SceneManager.h"
#include "graphics/effect/DirectXShaderEffect.h"

#include <cmath>

namespace {

constexpr float kHiddenEffectAlpha = 0.0001f;

} // namespace

cGamePostEffect::cGamePostEffect(const std::string& name, cGameObject* parent) : cGameObject(name, parent) {}

void cGamePostEffect::CollectRenderItems(cRenderList& list, const cCamera*& camera)
{
    // An object faded out to almost nothing starts no capture.
    if (Transform().GetWorldColor().a > kHiddenEffectAlpha)
        Blender().BeginCapture();
    // Drawn for the scene's default camera, whatever camera governs the collection.
    const cCamera* sceneCamera = camera;
    if (cSceneManager* manager = cSceneManager::Get(); manager && manager->GetDefaultCamera())
        sceneCamera = &manager->GetDefaultCamera()->Camera();
    // A local pointer is passed by reference, so the caller's camera stays as it was.
    cGameObject::CollectRenderItems(list, sceneCamera);
}

cGameMotionBlur::cGameMotionBlur(const std::string& name, cGameObject* parent) : cGamePostEffect(name, parent)
{
    m_motionEffect.SetByName("pe_motionblur");
    if (m_motionEffect && m_motionEffect->GetEffect() && m_motionEffect->GetEffect()->HasEffect())
        m_velocityParameter = m_motionEffect->GetEffect()->GetParameter("g_velocity");
    Blender().SetEffects("pe_motionblur");
}

void cGameMotionBlur::Update(float dt)
{
    const cVector3& v = m_velocity;
    // Uses the velocity of the last sample, so the blender switches one update after a sample
    // changes it.
    Blender().SetEnabled(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z) > 0.0f);
    cGameObject::Update(dt);
    m_sampleTimer -= dt;
    if (m_sampleTimer >= 0.0f)
        return;
    const cVector3 position = Transform().GetWorldMatrix().GetTranslation();
    if (m_hasPrevious) {
        // The overshoot below zero is added to the interval: a timer of 0.01 less a dt of 0.02
        // gives -0.01, so 0.04 s have passed.
        const float elapsed = std::fabs(m_sampleTimer) + kSampleInterval;
        // Previous minus current, so the velocity points against the movement.
        m_velocity = (m_previousPosition - position) * (1.0f / elapsed);
        m_smoothedVelocity = (m_velocity + m_smoothedVelocity) * 0.5f;
    } else {
        m_velocity = {0, 0, 0};
    }
    const cMotionPlayer* player = Motion().GetPlayer();
    // Latched once a sample finds the player playing; until then the velocity stays zero.
    m_hasPrevious = m_hasPrevious || (player && player->IsPlaying());
    m_previousPosition = position;
    m_sampleTimer = kSampleInterval;
}

void cGameMotionBlur::CollectRenderItems(cRenderList& list, const cCamera*& camera)
{
    if (m_velocityParameter.IsValid())
        m_velocityParameter.SetVector({m_smoothedVelocity.x * kVelocityScale, m_smoothedVelocity.y * kVelocityScale,
                                       m_smoothedVelocity.z * kVelocityScale, 1.0f});
    cGamePostEffect::CollectRenderItems(list, camera);
}
