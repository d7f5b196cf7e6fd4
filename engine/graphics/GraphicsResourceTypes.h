// The resource types the graphics device registers when it is made: the
// texture types, particle systems and emitters, then placeholders. A
// placeholder stands in for a type whose real class does not exist yet: it
// keeps its name and source, loads nothing, and packs its raw bytes under its
// own type name, so packs written now read back as that type later.
#pragma once

#include "resource/Resource.h"
#include "resource/ResourceManager.h"

#include <span>

class cPlaceholderResource : public cResource
{
public:
    cPlaceholderResource(const std::string& name, const cResourceSource& source, const char* typeName)
        : cResource(name, source), m_typeName(typeName)
    {
    }

    bool Load() override { return true; }
    bool Unload() override { return true; }
    const char* TypeName() const override { return m_typeName; }

private:
    const char* m_typeName;
};

struct sGraphicsResourceType
{
    const char* typeName;
    ResourceFactory factory;
    // The file extensions mapped to the type; up to two, unused ones null.
    const char* extensions[2];
};

// The placeholder types with their extensions, in the order of registration.
std::span<const sGraphicsResourceType> GraphicsPlaceholderTypes();
void RegisterGraphicsResourceTypes();
