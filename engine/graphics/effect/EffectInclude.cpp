/*
 * Gives the effect compiler its own copy of an included resource's bytes, made in Open and freed
 * in Close.
 */
#include "graphics/effect/EffectInclude.h"

#include "graphics/effect/ShaderEffectResource.h"
#include "io/MemoryStream.h"
#include "io/PathInfo.h"

#include <cstring>
#include <string>

GfxResult cEffectInclude::Open(uint32_t, const char* fileName, const void*, const void** data, uint32_t* bytes)
{
    if (!fileName || !data || !bytes)
        return D3DERR_INVALIDCALL;
    std::string name = fileName;
    // Without a separator, npos + 1 is 0 and the whole name stays; "inc/light.fxh" becomes
    // "light.fxh" and is looked up as "light".
    name = name.substr(name.find_last_of('\\') + 1);
    name = name.substr(name.find_last_of('/') + 1);
    cResource* resource = GetEffectRegistry().Find(cPathInfo(name).BaseName());
    if (!resource)
        return D3DERR_INVALIDCALL;
    cMemoryStream stream;
    if (!resource->Source().ReadInto(stream))
        return D3DERR_INVALIDCALL;
    // An empty source still gets a one-byte block, with *bytes 0. Close frees it, so both must
    // keep the uint8_t array form.
    auto* copy = new uint8_t[stream.Size() ? stream.Size() : 1];
    if (stream.Size())
        std::memcpy(copy, stream.Data(), stream.Size());
    *data = copy;
    *bytes = stream.Size();
    return D3D_OK;
}

GfxResult cEffectInclude::Close(const void* data)
{
    delete[] static_cast<const uint8_t*>(data);
    return D3D_OK;
}
