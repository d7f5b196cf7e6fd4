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
    // The last load found the file damaged (cut short, not XML, a broken binary form): the
    // tree holds what could be read of it, maybe nothing.
    bool IsDamaged() const { return m_damaged; }

private:
    XmlDocument m_document;
    bool m_damaged = false;
};
