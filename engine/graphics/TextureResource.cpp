#include "graphics/TextureResource.h"

#include "resource/ResourceRegistry.h"

cResourceRegistry& cTextureResource::TypeRegistry()
{
    static cResourceRegistry registry;
    return registry;
}
