// A set of texts of the same shape as the text store: the "text_resource" type. Described
// resources are filled from their description element; pack entries hold the binary form.
#pragma once

#include "resource/Resource.h"
#include "text/TextMap.h"

class cTextResource : public cResource
{
public:
    using cResource::cResource;
    ~cTextResource() override;
    static cResourceRegistry& TypeRegistry();

    // Reads the binary form from the source unless the texts came from a description. Always
    // true: an unreadable source leaves no texts, damaged data keeps what was read before it.
    bool Load() override;
    bool Unload() override;
    cResourceRegistry& Registry() override { return TypeRegistry(); }
    bool WriteData(cStream& output) override;
    // "chapter" elements holding "section" elements holding "phrase" elements.
    void LoadFromXml(XmlNode* element) override;
    const char* TypeName() const override { return "text_resource"; }

    const TextChapterMap& Chapters() const { return m_chapters; }

private:
    TextChapterMap m_chapters;
};
