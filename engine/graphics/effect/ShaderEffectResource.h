// The resource type "fx": one shader effect made from the resource's bytes,
// entered by name in the effect registry (where includes are looked up too).
#pragma once

#include "graphics/material/MaterialEffect.h"
#include "resource/Resource.h"
#include "resource/ResourceHandle.h"

#include <memory>

class cDirectXShaderEffect;

class cShaderEffectResource : public cResource, public cMaterialEffect
{
public:
    cShaderEffectResource(const std::string& name, const cResourceSource& source);
    ~cShaderEffectResource() override;
    static cResourceRegistry& TypeRegistry();

    // Parses on the calling thread; the programs compile at their first draw.
    bool Load() override;
    bool Unload() override;
    const char* TypeName() const override { return "fx"; }
    cResourceRegistry& Registry() override { return TypeRegistry(); }

    // Null while unloaded.
    cDirectXShaderEffect* GetEffect() const { return m_effect.get(); }

    void SetTexture(uint32_t stage, cDirectXTexture* texture) override;
    bool Apply() override;
    void Unapply() override;

private:
    std::unique_ptr<cDirectXShaderEffect> m_effect;
};

// The registry of "fx" resources.
cResourceRegistry& GetEffectRegistry();

using cEffectHandle = cResourceHandleOf<cShaderEffectResource>;

// The real "fx" type (extension "fx"); called once the shader check has passed.
void RegisterEffectType();
