// What the device needs of an effect pass that draws instead of the
// fixed-function pipeline, and the vertex inputs every program reads.
#pragma once

#include <cstdint>

// Attribute locations: position 0, normal 1, colours 2-3, texture coordinates
// 4-11 (set n at 4 + n), then the blend weights and indices.
constexpr unsigned GFX_ATTRIBUTE_BLEND_WEIGHT = 12;
constexpr unsigned GFX_ATTRIBUTE_BLEND_INDICES = 13;
constexpr unsigned GFX_ATTRIBUTE_COUNT = 14;

class cGfxProgramPass
{
public:
    // Render thread, at each draw: makes the program current with the values it
    // lacks; false when it cannot draw.
    virtual bool Use(float viewportWidth, float viewportHeight) = 0;
    // The sampler stages the program reads, one bit per stage.
    virtual uint32_t SamplerStages() const = 0;

protected:
    ~cGfxProgramPass() = default;
};
