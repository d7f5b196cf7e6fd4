/*
 * Fills the resource manager with a factory for each type name, and for the placeholder types with
 * file extensions too. One table feeds both the registration loop and the span handed to callers,
 * so a row added there reaches both.
 */
#include "graphics/GraphicsResourceTypes.h"

#include "graphics/font/FontResource.h"
#include "graphics/model/GSceneResource.h"
#include "graphics/particles/EmitterResource.h"
#include "graphics/particles/ParticleResource.h"
#include "graphics/texture/TextureResourceTypes.h"

namespace {

// Named arrays, because a string literal cannot be a template argument. Each name gives its own
// factory function, whose signature has no parameter for the type name.
constexpr char kFx[] = "fx";
constexpr char kGlsl[] = "glsl";
constexpr char kPs3Shader[] = "ps3shader";

template <const char* TypeName>
cResource* CreatePlaceholder(const std::string& name, const cResourceSource& source)
{
    return new cPlaceholderResource(name, source, TypeName);
}

// Effects become real once the shader check passes.
constexpr sGraphicsResourceType kTypes[] = {
    {kFx, &CreatePlaceholder<kFx>, {"fx", "fxo"}},
    {kGlsl, &CreatePlaceholder<kGlsl>, {"glsl", nullptr}},
    {kPs3Shader, &CreatePlaceholder<kPs3Shader>, {"ps3shader", nullptr}},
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
    // Fonts are described in resource files or packed; no file extension maps to them.
    resources->RegisterType("font", &CreateResourceOf<cFontResource>);
    RegisterParticleResourceType();
    RegisterEmitterResourceType();
    for (const sGraphicsResourceType& type : kTypes) {
        resources->RegisterType(type.typeName, type.factory);
        for (const char* extension : type.extensions) {
            // The fx row maps two extensions to one type; the other rows leave the second slot
            // null.
            if (extension)
                resources->MapExtension(extension, type.typeName);
        }
    }
}
