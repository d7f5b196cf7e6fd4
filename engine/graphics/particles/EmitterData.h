// The content of an emitter file: descriptions, the texture they show, the
// sequence name and the loop flag.
#pragma once

#include "graphics/TextureResource.h"
#include "graphics/particles/EmitterDesc.h"
#include "resource/ResourceHandle.h"

#include <memory>
#include <string>
#include <vector>

class cStream;

class cEmitterData
{
public:
    // False, with a log line, when the file is damaged.
    bool Read(cStream& stream);
    // Null when no texture of the file's name is registered.
    cTextureResource* GetTexture() const { return texture.Get(); }

    std::vector<std::unique_ptr<cEmitterDesc>> descriptions;
    cResourceHandleOf<cTextureResource> texture;
    std::string sequenceName;
    bool loop = false;
};
