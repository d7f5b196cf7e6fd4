// AIMG files (a colour image and an alpha image) merged in both texture format modes.
#include "FuzzDevice.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "graphics/DirectXTexture.h"
#include "graphics/TextureFormatMode.h"
#include "graphics/texture/TextureLoaders.h"
#include "io/MemoryStream.h"

namespace fuzz_aimg {

static void SetUpTarget()
{
    RequireFuzzDevice();
}

static int TestOneInput(const uint8_t* data, size_t size)
{
    for (int32_t mode : {TEXTURE_FORMAT_TRUE_COLOR, TEXTURE_FORMAT_DXT3}) {
        SetTextureFormatMode(mode);
        cMemoryStream stream;
        stream.Write(data, uint32_t(size));
        stream.Seek(0, STREAM_SEEK_BEGIN);
        delete LoadAlphaImageTexture(stream);
    }
    return 0;
}

static const cFuzzTarget kTarget("fuzz_aimg", &TestOneInput, &SetUpTarget);

}  // namespace fuzz_aimg
