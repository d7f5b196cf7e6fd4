/*
 * Owns the texture behind a resource and replaces it on load, unload and change of format.
 * LoadTexture is the common path: the caller supplies the functions that build or check the
 * picture. The registry lets a format change reach the textures already in use.
 */
#include "graphics/TextureResource.h"

#include "core/Logger.h"
#include "graphics/DirectXTexture.h"
#include "graphics/GraphicsDevice.h"
#include "graphics/TextureFormatMode.h"
#include "io/MemoryStream.h"
#include "resource/ResourceManager.h"
#include "resource/ResourceRegistry.h"

namespace {
}

cTextureResource::~cTextureResource()
{
    delete m_texture;
}

cResourceRegistry& cTextureResource::TypeRegistry()
{
    // Created on first use, so it exists before anything can register in it, whatever the order of
    // static initialisation.
    static cResourceRegistry registry;
    return registry;
}

bool cTextureResource::Unload()
{
    delete m_texture;
    m_texture = nullptr;
    return true;
}

void cTextureResource::Describe(sResourceDescription& description)
{
    description.name = Name();
    const cDirectXTexture* texture = GetTexture();
    description.size = texture ? texture->GetMemorySize() : 0;
}

bool cTextureResource::LoadTexture(TextureBuilder build, PictureCheck check, const char* failureFormat)
{
    cMemoryStream stream;
    if (!Source().ReadInto(stream))
        return false;
    // The old texture goes only after the source was read, so a failed read leaves it usable.
    delete m_texture;
    m_texture = nullptr;
    // Fonts reference their glyph textures while the pack builder writes them, with no
    // device to upload to.
    if (!GetGraphicsDevice()) {
        if (!check(stream))
            LOG_ERROR(failureFormat, Name().c_str());
        return true;
    }
    m_texture = build(stream);
    if (!m_texture || m_texture->IsEmpty())
        LOG_ERROR(failureFormat, Name().c_str());
    return true;
}

void ReloadAllTextures()
{
    cResourceRegistry& registry = cTextureResource::TypeRegistry();
    LOG_MESSAGE("res tex %d", int(registry.Count()));
    for (cResource* resource : registry.All()) {
        // The count is saved because the loop below drops it to zero: with 3 references, Release
        // returns 2, 1, 0 and AddRef then runs three times.
        const int32_t references = resource->RefCount();
        if (references <= 0)
            continue;
        int32_t left;
        do {
            left = cResourceManager::Release(resource);
        } while (left > 0);
        // Without a resource manager nothing was released.
        if (left < 0)
            continue;
        for (int32_t i = 0; i < references; ++i)
            resource->AddRef();
    }
}

void ChangeTextureFormatMode(int32_t mode)
{
    if (GetTextureFormatMode() == mode)
        return;
    // The mode must change before the reload, since loaders read it while rebuilding.
    SetTextureFormatMode(mode);
    ReloadAllTextures();
}
