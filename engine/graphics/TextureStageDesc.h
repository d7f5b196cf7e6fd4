// Colour and alpha set-up of one fixed-function texture stage.
#pragma once

#include "platform/gfx/GfxTypes.h"

#include <cstdint>

class cTextureStageDesc
{
public:
    uint32_t colorOp = D3DTOP_DISABLE;
    uint32_t alphaOp = D3DTOP_DISABLE;
    uint32_t colorArg1 = D3DTA_TEXTURE;
    uint32_t colorArg2 = D3DTA_CURRENT;
    uint32_t alphaArg1 = D3DTA_TEXTURE;
    uint32_t alphaArg2 = D3DTA_CURRENT;
    uint32_t texCoordFlags = 0;  // generation flags ORed into the coordinate index
    int32_t texCoordIndex = -1;  // -1: the stage's own number

    bool UsesFactor() const
    {
        return colorArg1 == D3DTA_TFACTOR || colorArg2 == D3DTA_TFACTOR || alphaArg1 == D3DTA_TFACTOR ||
               alphaArg2 == D3DTA_TFACTOR;
    }
};

// The texture times the second argument (the current colour, the vertex colour, ...),
// for colour and alpha.
inline cTextureStageDesc TextureTimes(uint32_t argument)
{
    cTextureStageDesc stage;
    stage.colorOp = stage.alphaOp = D3DTOP_MODULATE;
    stage.colorArg1 = stage.alphaArg1 = D3DTA_TEXTURE;
    stage.colorArg2 = stage.alphaArg2 = argument;
    return stage;
}
