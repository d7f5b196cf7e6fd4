/*
 * Holds a light entry of the scene manager for the life of the object: the constructor takes it,
 * collecting places it at the object's world matrix, and the destructor gives it back.
 */
#include "framework/GameLight.h"

#include "framework/PropertyBinding.h"
#include "framework/SceneManager.h"

cGameLight::cGameLight(const std::string& name, cGameObject* parent) : cGameObject(name, parent)
{
    BindVector3Property(this, "diffuse", nullptr, [this](float r, float g, float b) { SetDiffuse(r, g, b); });
    cSceneManager* manager = cSceneManager::Get();
    // Without a manager m_entry stays null, and the other methods leave the light alone.
    if (!manager)
        return;
    m_entry = manager->AddSceneLight();
    cLight& light = m_entry->light;
    light.SetType(0);
    cMatrix4 placement = cMatrix4::Identity;
    placement.SetTranslation({512.0f, 384.0f, -600.0f});
    light.SetTransform(placement);
    light.SetDiffuse(1, 1, 1, 0);
    light.SetAmbient(0.1f, 0.1f, 0.1f, 0);
    light.SetSpecular(1, 1, 1, 0);
    light.SetRange(1000.0f);
}

cGameLight::~cGameLight()
{
    if (cSceneManager* manager = cSceneManager::Get(); manager && m_entry)
        manager->RemoveSceneLight(m_entry);
}

void cGameLight::SetDiffuse(float r, float g, float b)
{
    if (m_entry)
        m_entry->light.SetDiffuse(r, g, b, 1.0f);
}

void cGameLight::CollectRenderItems(cRenderList& list, const cCamera*& camera)
{
    if (m_entry) {
        m_entry->light.SetTransform(Transform().GetWorldMatrix());
        // Marked before the base call and its alpha test, so a light on a fully transparent object
        // still counts as collected.
        m_entry->collected = true;
    }
    cGameObject::CollectRenderItems(list, camera);
}
