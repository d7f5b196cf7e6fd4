// The image layer's readers (PNG, JPEG, TGA, BMP, DDS) through texture creation, in
// both sizings and the formats the engine asks for.
#include "FuzzDevice.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "platform/image/GfxImage.h"

namespace fuzz_image {

static void SetUpTarget()
{
    RequireFuzzDevice();
}

static int TestOneInput(const uint8_t* data, size_t size)
{
    sGfxImageInfo info;
    if (!GfxSucceeded(GfxGetImageInfoFromFileInMemory(data, size, info)))
        return 0;
    for (uint32_t format : {uint32_t(D3DFMT_UNKNOWN), uint32_t(D3DFMT_A8R8G8B8), uint32_t(D3DFMT_DXT3)}) {
        cGfxTexture* texture = nullptr;
        const uint32_t sizing = format == D3DFMT_DXT3 ? D3DX_DEFAULT : D3DX_DEFAULT_NONPOW2;
        if (GfxSucceeded(GfxCreateTextureFromFileInMemory(GetGraphicsDevice(), data, size, sizing, format,
                                                          D3DPOOL_SYSTEMMEM, &texture)))
            texture->Release();
    }
    return 0;
}

static const cFuzzTarget kTarget("fuzz_image", &TestOneInput, &SetUpTarget);

}  // namespace fuzz_image
