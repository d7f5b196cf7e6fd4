/*
 * Turns the bytes of a texture resource into a cDirectXTexture and tells the resource manager
 * which class serves which file extension. Three of the types hand LoadTexture a builder, a header
 * check and a failure message, so their loading differs in those arguments alone. The alpha type
 * carries out its steps itself: read the source, drop the old texture, then check or build. The
 * small builder functions bring the loaders to the one-argument form that LoadTexture is given.
 */
#include "graphics/texture/TextureResourceTypes.h"

#include "core/Logger.h"
#include "graphics/DirectXTexture.h"
#include "graphics/GraphicsDevice.h"
#include "graphics/texture/TextureLoaders.h"
#include "io/MemoryStream.h"
#include "resource/ResourceManager.h"

namespace {

cDirectXTexture* BuildTexture(cMemoryStream& stream)
{
    return new cDirectXTexture(stream, ENGINE_FORMAT_NONE, true);
}

cDirectXTexture* BuildJpeg(cMemoryStream& stream)
{
    return LoadJpegTexture(stream, true);
}

cDirectXTexture* BuildJimg(cMemoryStream& stream)
{
    return LoadJimgTexture(stream, true);
}

}  // namespace

bool cResourceTexture::Load()
{
    return LoadTexture(BuildTexture, IsTexturePicture, "cResourceTexture Texture ['%s'] loading failed.\n");
}

bool cResourceTexture::IsCompressible() const
{
    // The last three characters decide: "ui/a.png" gives "png" and false, "ui/a.dds" gives "dds"
    // and true. A path under four characters has no room for a name, a dot and such an extension,
    // and counts as compressible.
    const std::string& path = Source().Path();
    if (path.size() < 4)
        return true;
    const std::string extension = path.substr(path.size() - 3);
    return extension != "jpg" && extension != "png";
}

bool cResourceJpgTexture::Load()
{
    return LoadTexture(BuildJpeg, IsJpegPicture, "Texture ['%s'] loading failed.\n");
}

bool cResourceJIMGTexture::Load()
{
    return LoadTexture(BuildJimg, IsJimgPicture, "Texture ['%s'] loading failed.\n");
}

bool cResourceAlphaTexture::Load()
{
    cMemoryStream stream;
    if (!Source().ReadInto(stream))
        return false;
    if (stream.Size() == 0)
        LOG_ERROR("Texture ['%s' ] empty.\n", Name().c_str());
    // The old texture goes only after the source has been read, so a failed read leaves it in
    // place. The pointer is cleared at once because the branch without a device returns without
    // setting it.
    delete m_texture;
    m_texture = nullptr;
    // Without a device (the pack builder) the picture is only checked.
    if (!GetGraphicsDevice()) {
        // An empty stream was logged above and is not reported a second time as damaged. Neither
        // case makes the load fail here.
        if (stream.Size() != 0 && !IsAlphaPicture(stream))
            LOG_ERROR("Texture ['%s' ] damaged.\n", Name().c_str());
        return true;
    }
    m_texture = LoadAlphaImageTexture(stream);
    if (!m_texture)
        LOG_FATAL("Texture ['%s' ] empty.\n", Name().c_str());
    return true;
}

void RegisterTextureTypes(cResourceManager& resources)
{
    resources.RegisterType("texture", &CreateResourceOf<cResourceTexture>);
    resources.RegisterType("alpha_texture", &CreateResourceOf<cResourceAlphaTexture>);
    resources.RegisterType("jimg_texture", &CreateResourceOf<cResourceJIMGTexture>);
    resources.RegisterType("jpg_texture", &CreateResourceOf<cResourceJpgTexture>);
    // The second argument has to repeat a type name registered above, letter for letter.
    for (const char* extension : {"png", "pvr", "tga", "dds", "bmp", "gtf", "gim"})
        resources.MapExtension(extension, "texture");
    resources.MapExtension("aimg", "alpha_texture");
    resources.MapExtension("jimg", "jimg_texture");
    resources.MapExtension("jpg", "jpg_texture");
}
