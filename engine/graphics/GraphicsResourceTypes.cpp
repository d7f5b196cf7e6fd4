#include "graphics/GraphicsResourceTypes.h"

#include "graphics/model/GSceneResource.h"
#include "graphics/texture/TextureResourceTypes.h"

namespace {

constexpr char kFx[] = "fx";
constexpr char kGlsl[] = "glsl";
constexpr char kPs3Shader[] = "ps3shader";
constexpr char kParticle[] = "particle";
constexpr char kEmitter[] = "emitter";

template <const char* TypeName>
cResource* CreatePlaceholder(const std::string& name, const cResourceSource& source)
{
    return new cPlaceholderResource(name, source, TypeName);
}

// Effects become real once the shader check passes; particles and emitters
// once their readers exist.
constexpr sGraphicsResourceType kTypes[] = {
    {kFx, &CreatePlaceholder<kFx>, {"fx", "fxo"}},
    {kGlsl, &CreatePlaceholder<kGlsl>, {"glsl", nullptr}},
    {kPs3Shader, &CreatePlaceholder<kPs3Shader>, {"ps3shader", nullptr}},
    {kParticle, &CreatePlaceholder<kParticle>, {"psys", nullptr}},
    {kEmitter, &CreatePlaceholder<kEmitter>, {"emitter", nullptr}},
};

}  // namespace

std::span<const sGraphicsResourceType> GraphicsPlaceholderTypes()
{
    return kTypes;
}

void RegisterGraphicsResourceTypes()
{
    cResourceManager* resources = cResourceManager::Instance();
    RegisterTextureTypes(*resources);
    RegisterGSceneType(*resources);
    for (const sGraphicsResourceType& type : kTypes) {
        resources->RegisterType(type.typeName, type.factory);
        for (const char* extension : type.extensions) {
            if (extension)
                resources->MapExtension(extension, type.typeName);
        }
    }
}
