// Resolves an effect's #include among the effect resources: the folder and the
// extension of the file name are ignored, its base name is the resource's name.
#pragma once

#include "platform/gfx/GfxEffectSource.h"

class cEffectInclude : public cGfxInclude
{
public:
    GfxResult Open(uint32_t includeType, const char* fileName, const void* parentData, const void** data,
                   uint32_t* bytes) override;
    GfxResult Close(const void* data) override;
};
