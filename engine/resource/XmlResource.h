// A parsed XML document: the "xml" type. Folders hold XML text; packs hold the binary
// node form, which gives the same tree.
#pragma once

#include "resource/Resource.h"
#include "xml/XmlDocument.h"

class cXmlResource : public cResource
{
public:
    using cResource::cResource;
    static cResourceRegistry& TypeRegistry();

    bool Load() override;
    bool Unload() override;
    const char* TypeName() const override { return "xml"; }
    cResourceRegistry& Registry() override { return TypeRegistry(); }
    // The binary node form of the loaded tree.
    bool WriteData(cStream& output) override;
    bool CanWriteUnloaded() const override { return false; }

    XmlDocument& Document() { return m_document; }

private:
    XmlDocument m_document;
};
