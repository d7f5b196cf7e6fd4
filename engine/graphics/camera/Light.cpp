/*
 * Assigns enabled lights to a fixed set of device indices and mirrors them in arrays for effects.
 * Enable takes the first free slot and uploads the record; Disable gives the slot back. The
 * setters change only the light's own record, so an enabled light needs another Enable to pass
 * changes on. Slots, count and arrays are shared by all lights, without locking.
 */
#include "graphics/camera/Light.h"

#include "graphics/GraphicsDevice.h"
#include "math/Matrix4.h"
#include "platform/gfx/GfxDevice.h"

namespace {

// Which light holds each device index.
cLight* g_slots[LIGHT_MAX_ENABLED] = {};
int32_t g_enabledCount = 0;
cVector4 g_positions[LIGHT_MAX_ENABLED];
cVector4 g_colors[LIGHT_MAX_ENABLED];

}  // namespace

cLight::cLight()
{
    m_light.Type = D3DLIGHT_POINT;
    m_light.Diffuse = m_light.Specular = m_light.Ambient = sGfxColorValue{1.0f, 1.0f, 1.0f, 1.0f};
    m_light.Range = 1000.0f;
    m_light.Attenuation0 = 1.0f;
}

cLight::~cLight()
{
    Disable();
}

void cLight::SetDiffuse(float r, float g, float b, float a)
{
    m_light.Diffuse = {r, g, b, a};
}

void cLight::SetAmbient(float r, float g, float b, float a)
{
    m_light.Ambient = {r, g, b, a};
}

void cLight::SetSpecular(float r, float g, float b, float a)
{
    m_light.Specular = {r, g, b, a};
}

void cLight::SetTransform(const cMatrix4& matrix)
{
    // Row 3 of the matrix holds the translation and row 2 its z axis, which becomes the direction.
    m_light.Position = {matrix.m[3][0], matrix.m[3][1], matrix.m[3][2]};
    m_light.Direction = {matrix.m[2][0], matrix.m[2][1], matrix.m[2][2]};
}

void cLight::SetType(int type)
{
    // Any value other than 0 or 1 gives a directional light.
    m_light.Type = type == 0 ? D3DLIGHT_POINT : type == 1 ? D3DLIGHT_SPOT : D3DLIGHT_DIRECTIONAL;
}

void cLight::Enable()
{
    // A light that already has a slot keeps it and is only uploaded again.
    if (m_index < 0) {
        for (int32_t slot = 0; slot < LIGHT_MAX_ENABLED && m_index < 0; ++slot) {
            if (!g_slots[slot]) {
                g_slots[slot] = this;
                m_index = slot;
                ++g_enabledCount;
            }
        }
        // With every slot taken the light stays off, and the caller is not told.
        if (m_index < 0)
            return;
    }
    UpdateEffectArrays();
    if (cGfxDevice* device = GetGraphicsDevice()) {
        device->SetLight(uint32_t(m_index), m_light);
        device->LightEnable(uint32_t(m_index), true);
    }
}

void cLight::Disable()
{
    if (m_index < 0)
        return;
    if (cGfxDevice* device = GetGraphicsDevice())
        device->LightEnable(uint32_t(m_index), false);
    // The slot must be emptied before the arrays are rebuilt, or this light would be packed again.
    // This happens even without a device.
    g_slots[m_index] = nullptr;
    m_index = -1;
    --g_enabledCount;
    UpdateEffectArrays();
}

void cLight::UpdateEffectArrays()
{
    // Effects read the first entries only, so the enabled lights are packed to the front.
    int32_t entry = 0;
    // Lights in slots 0 and 2 land in entries 0 and 1. Entries past the enabled count keep old
    // values, so readers need GetEnabledCount.
    for (const cLight* light : g_slots) {
        if (!light)
            continue;
        const sGfxLight& record = light->m_light;
        g_positions[entry] = {record.Position.x, record.Position.y, record.Position.z, 1.0f};
        g_colors[entry] = {record.Diffuse.r, record.Diffuse.g, record.Diffuse.b, record.Diffuse.a};
        ++entry;
    }
}

int32_t cLight::GetEnabledCount()
{
    return g_enabledCount;
}

const cVector4* cLight::GetEffectPositions()
{
    return g_positions;
}

const cVector4* cLight::GetEffectColors()
{
    return g_colors;
}
