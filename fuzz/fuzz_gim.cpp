// GIM files: the block tree, then the texture of frame 0 with every decoding path.
#include "FuzzDevice.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "graphics/texture/GimReader.h"

namespace fuzz_gim {

static void SetUpTarget()
{
    RequireFuzzDevice();
}

static int TestOneInput(const uint8_t* data, size_t size)
{
    GimPicture picture;
    if (!ReadGimPicture(data, size, picture))
        return 0;
    if (cGfxTexture* texture = CreateGimTexture(picture, GetGraphicsDevice()))
        texture->Release();
    return 0;
}

static const cFuzzTarget kTarget("fuzz_gim", &TestOneInput, &SetUpTarget);

}  // namespace fuzz_gim
