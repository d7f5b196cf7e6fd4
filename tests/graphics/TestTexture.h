// A texture resource made in memory for tests.
#pragma once

#include "graphics/DirectXTexture.h"
#include "graphics/TextureResource.h"

#include <memory>
#include <string>

// A texture resource whose every load makes a new texture of the given size.
class cTestTexture : public cTextureResource
{
public:
    cTestTexture(const std::string& name, uint32_t width = 4, uint32_t height = 4)
        : cTextureResource(name, cResourceSource()), m_width(width), m_height(height)
    {
    }
    ~cTestTexture() override { Unregister(); }
    bool Load() override
    {
        m_texture = std::make_unique<cDirectXTexture>(m_width, m_height, ENGINE_FORMAT_A8R8G8B8, D3DPOOL_MANAGED);
        return true;
    }
    bool Unload() override
    {
        m_texture.reset();
        return true;
    }
    const char* TypeName() const override { return "texture"; }
    cDirectXTexture* GetTexture() const override { return m_texture.get(); }
    // What the reload of every texture does: a new texture object.
    void Reload()
    {
        Unload();
        Load();
    }

private:
    uint32_t m_width, m_height;
    std::unique_ptr<cDirectXTexture> m_texture;
};
