// The resource type "particle" (extension "psys"): one particle-system
// description, kept in memory until the resource is destroyed.
#pragma once

#include "graphics/particles/ParticleDesc.h"
#include "resource/Resource.h"
#include "resource/ResourceHandle.h"

#include <string>

class cParticleResource : public cResource
{
public:
    using cResource::cResource;
    static cResourceRegistry& TypeRegistry();

    // A damaged file leaves the description as it was.
    bool Load() override;
    bool Unload() override { return true; }
    const char* TypeName() const override { return "particle"; }
    cResourceRegistry& Registry() override { return TypeRegistry(); }

    const cParticleDesc& GetDesc() const { return m_desc; }

private:
    cParticleDesc m_desc;
};

cResourceRegistry& GetParticleSystemRegistry();
// The resource of that name with one reference added; none for an empty or unknown name.
cParticleResource* FindParticleSystem(const std::string& name);
using cParticleHandle = cResourceHandleOf<cParticleResource>;
void RegisterParticleResourceType();
