// GIM files: the block tree, then the texture of frame 0 with every decoding path.
#include "FuzzDevice.h"
#include "FuzzSupport.h"
#include "graphics/texture/GimReader.h"

void PrepareOwnFuzzSetUp()
{
    RequireFuzzDevice();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GimPicture picture;
    if (!ReadGimPicture(data, size, picture))
        return 0;
    if (cGfxTexture* texture = CreateGimTexture(picture, GetGraphicsDevice()))
        texture->Release();
    return 0;
}
