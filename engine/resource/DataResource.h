// Raw bytes: the "data" type, and the type of everything whose type has no factory.
#pragma once

#include "io/MemoryStream.h"
#include "resource/Resource.h"

class cDataResource : public cResource
{
public:
    using cResource::cResource;
    static cResourceRegistry& TypeRegistry();

    bool Load() override;
    bool Unload() override;
    const char* TypeName() const override { return "data"; }
    cResourceRegistry& Registry() override { return TypeRegistry(); }

    // The bytes while loaded.
    cMemoryStream& Data() { return m_data; }

private:
    cMemoryStream m_data;
};
