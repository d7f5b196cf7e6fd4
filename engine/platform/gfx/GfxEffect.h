// Effects, shaped as D3DX's: an effect file (EffectFormat.md) read into
// parameters and techniques of GLSL passes. Parameter values wait on the
// processor until a pass draws; each pass's program is compiled at its first
// BeginPass, on the render thread, so a loading thread may create effects.
// Passes of the same code share one program (the device keeps it).
#pragma once

#include "platform/gfx/GfxEffectSource.h"
#include "platform/gfx/GfxObject.h"
#include "platform/gfx/GfxProgramPass.h"
#include "platform/gfx/GfxTypes.h"

#include <memory>
#include <string>
#include <vector>

class cGfxDevice;

struct sGfxVector4
{
    float x = 0, y = 0, z = 0, w = 0;
};

// A parameter or technique of one effect; null names nothing.
using GfxHandle = const void*;

constexpr uint32_t GFX_EFFECT_DONOTSAVESTATE = 1;

class cGfxEffect : public cGfxObject
{
public:
    // Parameters are the top-level uniforms (parent must be null).
    GfxHandle GetParameterByName(GfxHandle parent, const char* name) const;
    GfxHandle GetTechniqueByName(const char* name) const;
    // The first technique until another is set.
    GfxHandle GetCurrentTechnique() const { return m_technique; }
    GfxResult SetTechnique(GfxHandle technique);

    // Values are kept as the declaration's floats, matrices as the engine's rows:
    // GLSL's "M * v" gives the original's v x M.
    GfxResult SetFloat(GfxHandle parameter, float value);
    GfxResult SetFloatArray(GfxHandle parameter, const float* values, uint32_t count);
    GfxResult SetVector(GfxHandle parameter, const sGfxVector4& vector);
    GfxResult SetVectorArray(GfxHandle parameter, const sGfxVector4* vectors, uint32_t count);
    GfxResult SetMatrix(GfxHandle parameter, const sGfxMatrix& matrix);
    GfxResult SetMatrixArray(GfxHandle parameter, const sGfxMatrix* matrices, uint32_t count);

    // Render thread: compiles the technique's passes now; fails when one does not
    // compile (logged once), so that a caller can draw another way instead.
    GfxResult ValidateTechnique(GfxHandle technique);

    // Render thread. Begin gives the current technique's pass count; BeginPass
    // compiles the pass on first use and makes it draw (a pass already open is
    // replaced); End closes an open pass.
    GfxResult Begin(uint32_t* passes, uint32_t flags);
    GfxResult BeginPass(uint32_t pass);
    GfxResult EndPass();
    GfxResult End();

    // Programs survive a reset here: nothing to give up or take back.
    GfxResult OnLostDevice() { return D3D_OK; }
    GfxResult OnResetDevice() { return D3D_OK; }

    const std::string& GetName() const { return m_name; }

private:
    friend GfxResult GfxCreateEffect(cGfxDevice*, const void*, uint32_t, cGfxInclude*, const char*, cGfxEffect**,
                                     std::string*);
    class cPass;
    struct sParameter
    {
        sGfxParameterDesc desc;
        std::vector<float> values;
        uint32_t version = 0;
    };
    struct sTechnique
    {
        sGfxTechniqueDesc desc;
        std::vector<std::unique_ptr<cPass>> passes;
    };

    cGfxEffect(const GfxSharedRef& shared, std::string name, sGfxEffectSource source);
    ~cGfxEffect() override;
    sParameter* FindParameter(GfxHandle handle);
    // Copies floats into the parameter, at most what it holds.
    GfxResult Store(GfxHandle handle, const float* values, size_t count, bool matrices);

    GfxSharedRef m_shared;
    std::string m_name;
    sGfxEffectSource m_source;
    std::vector<sParameter> m_parameters;
    std::vector<sTechnique> m_techniques;
    const sTechnique* m_technique = nullptr;
    const sTechnique* m_begun = nullptr;
    cGfxProgramPass* m_openPass = nullptr;
    // Counts every value change, so that a pass sees at a glance whether it must look.
    uint32_t m_changes = 0;
};

// D3DXCreateEffect's counterpart. The name heads error lines. On a fault in the
// file no effect is made and the errors hold one line about it.
GfxResult GfxCreateEffect(cGfxDevice* device, const void* data, uint32_t size, cGfxInclude* include, const char* name,
                          cGfxEffect** effect, std::string* errors);
