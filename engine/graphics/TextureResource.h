// The abstract texture resource ("itexture"): every texture type owns one
// cDirectXTexture and is entered by name in the texture registry, through which
// ReloadAllTextures rebuilds every loaded texture when the texture format mode changes.
#pragma once

#include "resource/Resource.h"

class cDirectXTexture;
class cMemoryStream;

class cTextureResource : public cResource
{
public:
    using cResource::cResource;
    // Deletes the texture.
    ~cTextureResource() override;
    static cResourceRegistry& TypeRegistry();

    const char* TypeName() const override { return "itexture"; }
    cResourceRegistry& Registry() override { return TypeRegistry(); }
    bool Unload() override;
    // The name and the texture's memory size.
    void Describe(sResourceDescription& description) override;

    // The owned texture; null while unloaded or when loading failed. A reload
    // replaces it, so users ask again instead of keeping the pointer.
    virtual cDirectXTexture* GetTexture() const { return m_texture; }

protected:
    using TextureBuilder = cDirectXTexture* (*)(cMemoryStream& stream);
    using PictureCheck = bool (*)(cMemoryStream& stream);
    // Reads the source and builds the new texture in place of the old one; a missing or
    // empty result logs the failure text with the name and still counts as loaded.
    // Without a device (the pack builder) nothing is built: bytes the check refuses are
    // logged the same way. False only when the source cannot be read.
    bool LoadTexture(TextureBuilder build, PictureCheck check, const char* failureFormat);

    cDirectXTexture* m_texture = nullptr;
};

// Rebuilds every registered texture that has references: released until unloaded, then
// referenced as often as before.
void ReloadAllTextures();
// Sets the texture format mode and reloads every texture when it changed.
void ChangeTextureFormatMode(int32_t mode);
