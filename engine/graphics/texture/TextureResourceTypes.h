// The concrete texture resource types and their file extensions: "texture" (whatever
// the image layer, the PVR or the GIM reader reads), "jpg_texture", "jimg_texture" and
// "alpha_texture".
#pragma once

#include "graphics/TextureResource.h"

class cResourceManager;

class cResourceTexture : public cTextureResource
{
public:
    using cTextureResource::cTextureResource;
    bool Load() override;
    const char* TypeName() const override { return "texture"; }
    // PNG and JPEG files are compressed already.
    bool IsCompressible() const override;
};

class cResourceJpgTexture : public cTextureResource
{
public:
    using cTextureResource::cTextureResource;
    bool Load() override;
    const char* TypeName() const override { return "jpg_texture"; }
    bool IsCompressible() const override { return false; }
};

class cResourceJIMGTexture : public cTextureResource
{
public:
    using cTextureResource::cTextureResource;
    bool Load() override;
    const char* TypeName() const override { return "jimg_texture"; }
    bool IsCompressible() const override { return false; }
};

class cResourceAlphaTexture : public cTextureResource
{
public:
    using cTextureResource::cTextureResource;
    // An image that yields no texture ends the program.
    bool Load() override;
    const char* TypeName() const override { return "alpha_texture"; }
};

void RegisterTextureTypes(cResourceManager& resources);
