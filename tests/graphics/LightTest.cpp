/*
 * Checks how lights share the device's four light indices and how a light's record reaches the
 * device. Enabling a light claims the lowest free index and sends its record, disabling or
 * destroying it gives the index back, and the tests compare what cLight reports with what the
 * device reports for that index. The count of enabled lights and the effect arrays are static, so
 * they carry over between tests: the lights are locals, whose destruction frees their indices
 * before the next test counts from zero.
 */
#include "GraphicsTestDevice.h"

#include "graphics/camera/Light.h"
#include "math/Matrix4.h"

#include <array>

namespace {

class LightTest : public cGraphicsTestDevice
{
protected:
    bool DeviceEnabled(uint32_t index)
    {
        bool enabled = false;
        m_device->GetLightEnable(index, &enabled);
        return enabled;
    }
    float DeviceDiffuseRed(uint32_t index)
    {
        sGfxLight light;
        m_device->GetLight(index, light);
        return light.Diffuse.r;
    }
};

TEST_F(LightTest, EnabledLightsTakeTheLowestFreeIndex)
{
    std::array<cLight, 5> lights;
    for (size_t i = 0; i < lights.size(); ++i) {
        // Red i / 10 marks each light, so the device can show whose record sits at an index: light
        // 4 reads back as 0.4.
        lights[i].SetDiffuse(float(i) / 10.0f, 0, 0, 1);
        lights[i].Enable();
    }
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(lights[i].GetIndex(), i);
    EXPECT_EQ(lights[4].GetIndex(), -1);  // a fifth light stays off
    EXPECT_EQ(cLight::GetEnabledCount(), 4);

    // Out of order: the freed index goes to the next light, never a used one.
    lights[1].Disable();
    EXPECT_EQ(lights[1].GetIndex(), -1);
    EXPECT_FALSE(DeviceEnabled(1));
    lights[4].Enable();
    EXPECT_EQ(lights[4].GetIndex(), 1);
    EXPECT_TRUE(DeviceEnabled(1));
    EXPECT_FLOAT_EQ(DeviceDiffuseRed(1), 0.4f);
    // Indices 0 to 3 are held by lights 0, 4, 2 and 3, so light 1 finds none free.
    lights[1].Enable();
    EXPECT_EQ(lights[1].GetIndex(), -1);

    lights[0].Disable();
    lights[2].Disable();
    // With 0 and 2 free, light 2 moves to 0 instead of returning to 2, which leaves 2 as the only
    // gap for the scoped light below.
    lights[2].Enable();
    EXPECT_EQ(lights[2].GetIndex(), 0);
    EXPECT_EQ(cLight::GetEnabledCount(), 3);
    EXPECT_FALSE(DeviceEnabled(2));
    EXPECT_TRUE(DeviceEnabled(3));
    {
        cLight scoped;
        scoped.Enable();
        EXPECT_EQ(scoped.GetIndex(), 2);
        EXPECT_TRUE(DeviceEnabled(2));
    }
    // Destruction disables.
    EXPECT_FALSE(DeviceEnabled(2));
    EXPECT_EQ(cLight::GetEnabledCount(), 3);
}

TEST_F(LightTest, EffectArraysListTheEnabledLightsFirst)
{
    cLight a, b, c;
    cMatrix4 place = cMatrix4::Identity;
    for (cLight* light : {&a, &b, &c}) {
        // x runs 1, 2, 3 and is also the red value, so one number tells the lights apart in both
        // arrays.
        place.m[3][0] += 1.0f;
        light->SetTransform(place);
        light->SetDiffuse(place.m[3][0], 0.5f, 0.25f, 1.0f);
        light->Enable();
    }
    // The arrays close the gap that b leaves, so entry 1 is c with x = 3.
    b.Disable();
    ASSERT_EQ(cLight::GetEnabledCount(), 2);
    const cVector4* positions = cLight::GetEffectPositions();
    const cVector4* colors = cLight::GetEffectColors();
    EXPECT_EQ(positions[0].x, 1.0f);
    EXPECT_EQ(positions[1].x, 3.0f);
    EXPECT_EQ(positions[1].w, 1.0f);
    EXPECT_EQ(colors[1].x, 3.0f);
    EXPECT_EQ(colors[1].y, 0.5f);
}

TEST_F(LightTest, RecordDefaultsSettersAndResend)
{
    cLight light;
    const sGfxLight& record = light.GetRecord();
    EXPECT_EQ(record.Type, uint32_t(D3DLIGHT_POINT));
    EXPECT_EQ(record.Range, 1000.0f);
    EXPECT_EQ(record.Attenuation0, 1.0f);
    EXPECT_EQ(record.Diffuse.g, 1.0f);
    EXPECT_EQ(record.Ambient.a, 1.0f);

    struct
    {
        int type;
        uint32_t expected;
    } types[] = {{0, D3DLIGHT_POINT}, {1, D3DLIGHT_SPOT}, {2, D3DLIGHT_DIRECTIONAL}, {-1, D3DLIGHT_DIRECTIONAL}};
    for (const auto& t : types) {
        light.SetType(t.type);
        EXPECT_EQ(record.Type, t.expected) << t.type;
    }

    cMatrix4 transform = cMatrix4::Identity;
    transform.SetRotationAxis({1, 0, 0}, float(M_PI / 2));  // local z turns to -y
    transform.m[3][0] = 7.0f;
    transform.m[3][2] = -2.0f;
    light.SetTransform(transform);
    EXPECT_EQ(record.Position.x, 7.0f);
    EXPECT_EQ(record.Position.z, -2.0f);
    EXPECT_NEAR(record.Direction.y, -1.0f, 1e-6f);
    EXPECT_NEAR(record.Direction.z, 0.0f, 1e-6f);

    // Setters touch the record only; enabling again re-sends it.
    light.Enable();
    const uint32_t index = uint32_t(light.GetIndex());
    light.SetDiffuse(0.25f, 0, 0, 1);
    // 1.0 is the default red, sent by the first Enable.
    EXPECT_FLOAT_EQ(DeviceDiffuseRed(index), 1.0f);
    light.Enable();
    EXPECT_EQ(light.GetIndex(), int32_t(index));
    EXPECT_FLOAT_EQ(DeviceDiffuseRed(index), 0.25f);
    EXPECT_EQ(cLight::GetEnabledCount(), 1);
}

} // namespace
