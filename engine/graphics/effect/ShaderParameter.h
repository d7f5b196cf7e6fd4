// One named parameter of a shader effect: the effect and the parameter's handle.
// A parameter the effect lacks has no handle, and setting it does nothing.
#pragma once

#include "platform/gfx/GfxEffect.h"

#include <cstdint>

struct cMatrix4;
struct cVector4;

class cShaderParameter
{
public:
    cShaderParameter() = default;
    cShaderParameter(cGfxEffect* effect, GfxHandle handle) : m_effect(effect), m_handle(handle) {}

    bool IsValid() const { return m_handle != nullptr; }
    cGfxEffect* GetEffect() const { return m_effect; }

    void SetFloat(float value) const;
    void SetFloatArray(const float* values, uint32_t count) const;
    void SetVector(const cVector4& vector) const;
    void SetVectorArray(const cVector4* vectors, uint32_t count) const;
    void SetMatrix(const cMatrix4& matrix) const;
    void SetMatrixArray(const cMatrix4* matrices, uint32_t count) const;

private:
    cGfxEffect* m_effect = nullptr;
    GfxHandle m_handle = nullptr;
};
