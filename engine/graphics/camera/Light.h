// One device light. At most four are enabled at a time; each enabled light
// holds the lowest free device index 0 to 3, and the enabled lights are also
// listed, in index order, for the shader effects.
#pragma once

#include "graphics/DeviceResource.h"
#include "math/Vector4.h"
#include "platform/gfx/GfxTypes.h"

#include <cstdint>

struct cMatrix4;

constexpr int32_t LIGHT_MAX_ENABLED = 4;

class cLight : public cDeviceResource
{
public:
    cLight();
    // Disables.
    ~cLight() override;

    void SetDiffuse(float r, float g, float b, float a);
    void SetAmbient(float r, float g, float b, float a);
    void SetSpecular(float r, float g, float b, float a);
    // Position from the translation row, direction from the third row (local z).
    void SetTransform(const cMatrix4& matrix);
    // 0 point, 1 spot, anything else directional.
    void SetType(int type);
    void SetRange(float range) { m_light.Range = range; }

    // Takes the lowest free index and hands the record to the device; an enabled
    // light re-sends its record; with four lights enabled, nothing happens.
    void Enable();
    void Disable();

    int32_t GetIndex() const { return m_index; }
    const sGfxLight& GetRecord() const { return m_light; }

    static int32_t GetEnabledCount();
    // The first GetEnabledCount entries describe the enabled lights: positions
    // (x, y, z, 1) and diffuse colours.
    static const cVector4* GetEffectPositions();
    static const cVector4* GetEffectColors();

private:
    static void UpdateEffectArrays();

    int32_t m_index = -1;
    sGfxLight m_light;
};
