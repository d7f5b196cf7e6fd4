// Texture resources as the game loads them, in both texture format modes: "texture"
// (the image layer's formats, then the PVR and the GIM fallbacks), "jpg_texture" and
// "jimg_texture".
#include "FuzzDevice.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "graphics/TextureFormatMode.h"
#include "graphics/texture/TextureResourceTypes.h"
#include "io/MemoryStream.h"

namespace fuzz_texture {

static void SetUpTarget()
{
    RequireFuzzDevice();
}

namespace {

template <class Texture>
void LoadAs(const cMemoryStream& input)
{
    Texture texture("fuzz", cResourceSource(cCountedRef<cStream>(new cMemoryStream(input)), "", "", false));
    texture.Load();
    texture.Unload();
}

} // namespace

static int TestOneInput(const uint8_t* data, size_t size)
{
    cMemoryStream input;
    FillFuzzStream(input, data, size);
    for (int32_t mode : {TEXTURE_FORMAT_TRUE_COLOR, TEXTURE_FORMAT_DXT3}) {
        SetTextureFormatMode(mode);
        LoadAs<cResourceTexture>(input);
    }
    LoadAs<cResourceJpgTexture>(input);
    LoadAs<cResourceJIMGTexture>(input);
    return 0;
}

static const cFuzzTarget kTarget("fuzz_texture", &TestOneInput, &SetUpTarget);

}  // namespace fuzz_texture
