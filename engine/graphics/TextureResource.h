// The abstract texture resource: every texture type owns one cDirectXTexture and
// is entered by name in the texture registry.
#pragma once

#include "resource/Resource.h"

class cDirectXTexture;

class cTextureResource : public cResource
{
public:
    using cResource::cResource;
    static cResourceRegistry& TypeRegistry();

    const char* TypeName() const override { return "itexture"; }
    cResourceRegistry& Registry() override { return TypeRegistry(); }

    // The owned texture; null while unloaded or when loading failed. A reload
    // replaces it, so users ask again instead of keeping the pointer.
    virtual cDirectXTexture* GetTexture() const = 0;
};
