// The resource type "emitter" (extension "emitter"): the data of one emitter
// file, entered by name in the emitter registry.
#pragma once

#include "graphics/particles/EmitterData.h"
#include "resource/Resource.h"
#include "resource/ResourceHandle.h"

#include <memory>
#include <string>

class cEmitterResource : public cResource
{
public:
    using cResource::cResource;
    static cResourceRegistry& TypeRegistry();

    // A damaged file leaves the resource without data.
    bool Load() override;
    bool Unload() override;
    const char* TypeName() const override { return "emitter"; }
    cResourceRegistry& Registry() override { return TypeRegistry(); }

    // Null while unloaded or when the file was damaged.
    cEmitterData* GetData() const { return m_data.get(); }

private:
    std::unique_ptr<cEmitterData> m_data;
};

cResourceRegistry& GetEmitterRegistry();
// The resource of that name with one reference added; none for an empty or unknown name.
cEmitterResource* FindEmitter(const std::string& name);
using cEmitterHandle = cResourceHandleOf<cEmitterResource>;
void RegisterEmitterResourceType();
