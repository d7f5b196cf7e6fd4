/*
 * Passes engine values to an effect parameter, converting vectors and matrices to the device's
 * types first. Each setter tests just the handle: a default parameter has neither handle nor
 * effect, so the test also guards the effect pointer.
 */
#include "graphics/effect/ShaderParameter.h"

#include "graphics/GraphicsBase.h"
#include "math/Matrix4.h"
#include "math/Vector4.h"

#include <vector>

namespace {

sGfxVector4 ToDeviceVector(const cVector4& vector)
{
    return {vector.x, vector.y, vector.z, vector.w};
}

}  // namespace

void cShaderParameter::SetFloat(float value) const
{
    if (m_handle)
        m_effect->SetFloat(m_handle, value);
}

// The count is in floats, not vectors: one RGBA colour is 4.
void cShaderParameter::SetFloatArray(const float* values, uint32_t count) const
{
    if (m_handle)
        m_effect->SetFloatArray(m_handle, values, count);
}

void cShaderParameter::SetVector(const cVector4& vector) const
{
    if (m_handle)
        m_effect->SetVector(m_handle, ToDeviceVector(vector));
}

// The count is in vectors, and the source must hold at least that many. The converted copy lives
// only until the call returns.
void cShaderParameter::SetVectorArray(const cVector4* vectors, uint32_t count) const
{
    if (!m_handle)
        return;
    std::vector<sGfxVector4> converted(count);
    for (uint32_t i = 0; i < count; ++i)
        converted[i] = ToDeviceVector(vectors[i]);
    m_effect->SetVectorArray(m_handle, converted.data(), count);
}

void cShaderParameter::SetMatrix(const cMatrix4& matrix) const
{
    if (m_handle)
        m_effect->SetMatrix(m_handle, ToDeviceMatrix(matrix));
}

void cShaderParameter::SetMatrixArray(const cMatrix4* matrices, uint32_t count) const
{
    if (!m_handle)
        return;
    // Allocated on each call, after the handle check, so a parameter the effect lacks costs no
    // conversion.
    std::vector<sGfxMatrix> converted(count);
    for (uint32_t i = 0; i < count; ++i)
        converted[i] = ToDeviceMatrix(matrices[i]);
    m_effect->SetMatrixArray(m_handle, converted.data(), count);
}
