// One texture of one mip level: the device texture, the part of it that holds
// the picture and the texture-coordinate scale that maps the picture onto it.
#pragma once

#include "graphics/DeviceResource.h"

#include <cstdint>

class cGfxTexture;

// Engine pixel formats (0 none).
enum EnginePixelFormat : int
{
    ENGINE_FORMAT_NONE = 0,
    ENGINE_FORMAT_R8G8B8 = 1,
    ENGINE_FORMAT_A8R8G8B8 = 2,
    ENGINE_FORMAT_X8R8G8B8 = 3,
    ENGINE_FORMAT_R5G6B5 = 4,
    ENGINE_FORMAT_A1R5G5B5 = 5,
    ENGINE_FORMAT_A4R4G4B4 = 6,
    ENGINE_FORMAT_V8U8 = 11,
    ENGINE_FORMAT_YUY2 = 12,
    ENGINE_FORMAT_DXT5 = 13,
    ENGINE_FORMAT_DXT3 = 14,
    ENGINE_FORMAT_DXT1 = 15,
};

// Both ways; unknown values map to none.
uint32_t EngineFormatToDevice(int format);
int DeviceFormatToEngine(uint32_t format);

class cDirectXTexture : public cDeviceResource
{
public:
    // An empty texture.
    cDirectXTexture() = default;
    // A texture of that size, the picture covering all of it; empty when creation fails.
    cDirectXTexture(uint32_t width, uint32_t height, int format, uint32_t pool);
    ~cDirectXTexture() override;

    bool IsEmpty() const { return m_texture == nullptr; }
    cGfxTexture* GetD3DTexture() const { return m_texture; }
    int GetFormat() const { return m_format; }
    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }
    // The picture occupies (0, 0, width, height); returns the engine format.
    int SetContentSize(uint32_t width, uint32_t height);
    float GetScaleU() const { return m_scaleU; }
    float GetScaleV() const { return m_scaleV; }
    float GetScaleW() const { return m_scaleW; }

private:
    cGfxTexture* m_texture = nullptr;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    int32_t m_contentRight = 0;
    int32_t m_contentBottom = 0;
    int m_format = ENGINE_FORMAT_NONE;
    float m_scaleU = 1.0f;
    float m_scaleV = 1.0f;
    float m_scaleW = 1.0f;
};
